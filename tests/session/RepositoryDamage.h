#pragma once
// Changes a repository file behind the library's back, through a SQLite connection of its own:
// another user deleting or re-creating objects while the windows show them, an administrator
// taking rights away, and a broken tool that wrote definitions without their parts.
#include <vector>

#include <QString>
#include <QStringList>

struct sqlite3;

namespace session {

class RepositoryDamage {
public:
    // Opens the file read-write; throws std::runtime_error when it cannot.
    explicit RepositoryDamage(const QString& file);
    ~RepositoryDamage();
    RepositoryDamage(const RepositoryDamage&) = delete;
    RepositoryDamage& operator=(const RepositoryDamage&) = delete;

    // 0 when the file has no such project.
    qint64 projectId(const QString& projectName);
    // 0 when the project has no root (or its root row is gone).
    qint64 rootFolder(qint64 project);
    // The project's objects other than its root, in row order; folders only when asked.
    std::vector<qint64> objects(qint64 project, bool foldersOnly);
    QString describe(qint64 object);

    // Another user deletes the object (a folder with everything below it when withContents),
    // with its components, access lists, comments and journal references.
    void deleteObject(qint64 object, bool withContents);
    // The object is deleted and made again under another ID.
    void giveNewId(qint64 object, const QString& guid);
    // The project's root row vanishes, or the project points at a root that does not exist.
    void dropRootRow(qint64 project);
    void pointRootNowhere(qint64 project);
    // Rights 0 on the root for one user (effective from that user's next log-in).
    void denyRoot(qint64 project, const QString& userName);

    // Definitions missing their parts, over every project of the file; returns what it did.
    QStringList damageDefinitions();

private:
    void exec(const char* sql);
    void execWith(const char* sql, qint64 a, qint64 b = 0);
    std::vector<qint64> ids(const char* sql, qint64 a);
    // A row number that no object has.
    qint64 missingRow();

    sqlite3* m_db = nullptr;
};

} // namespace session
