#pragma once
#include "metadata/service/Ref.h"
#include <chrono>
#include <memory>
#include <utility>

#include <QHash>
#include <QString>

#include "repository/SourceConfig.h"
#include "repository/UserRecord.h"

class HeaderBlock;
class RepositoryObject;
class SqliteDatabase;
class SqliteStatement;

// What every object of an open project shares: the connection, the project and the logged-in
// user. Objects keep it alive for their lazy reads (contents, components, comments, journal).
class ProjectContext : public std::enable_shared_from_this<ProjectContext> {
public:
    ProjectContext(std::unique_ptr<SqliteDatabase> db, SourceConfig source, qint64 projectId, QString projectName,
                   bool journalEnabled, UserRecord user);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    // Works out the user's rights on every object with an access list; call once after construction.
    void loadAccess();

    SqliteDatabase& db() const { return *m_db; }
    const SourceConfig& source() const { return m_source; }
    qint64 projectId() const { return m_projectId; }
    const QString& projectName() const { return m_projectName; }
    bool journalEnabled() const { return m_journalEnabled; }
    const UserRecord& user() const { return m_user; }
    bool isAdmin() const { return m_user.admin; }
    bool visible(qint32 access) const { return m_user.admin || access != 0; }

    // One header from the current row of a HeaderQuery statement.
    std::shared_ptr<RepositoryObject> header(const SqliteStatement& statement);
    // Every row of a HeaderQuery statement (stepped to its end here).
    std::shared_ptr<HeaderBlock> headers(SqliteStatement& statement);

    // An owner's ID and the name shown for it (the full name, else the user name); null texts
    // when the user is gone. Read once per listing, else at every ask.
    std::pair<QString, QString> owner(qint64 userId);

    // Visible objects of this project, or null. Inside a listing an object the listing has read
    // already is served again, without a statement.
    std::shared_ptr<RepositoryObject> findByGuid(const QString& guid);
    std::shared_ptr<RepositoryObject> findById(qint64 id);
    std::shared_ptr<RepositoryObject> rootFolder();

    // A hold on a listing's look-ups: inside it an object, an owner or a missing object read
    // once is served again; holds nest and the outermost one forgets it all. `known` adds the
    // objects of a block read before.
    std::shared_ptr<void> beginListing(const std::shared_ptr<HeaderBlock>& known = nullptr);

    // A number that moves on whenever another connection has committed a change to the
    // repository since it was last asked for (it looks at the file at most every 20 us, and not
    // at all inside a listing's read transaction): what was read under the same number still stands.
    quint64 generation();

    // Adds a block read before to the listing that runs, if one does.
    void keep(const std::shared_ptr<HeaderBlock>& block);

private:
    struct Listing;
    void endListing() noexcept;
    // The file's change counter looked at now.
    quint64 readGeneration();

    std::unique_ptr<SqliteDatabase> m_db;
    SourceConfig m_source;
    qint64 m_projectId;
    QString m_projectName;
    bool m_journalEnabled;
    UserRecord m_user;
    bool m_accessLoaded = false;
    std::unique_ptr<Listing> m_listing;
    quint64 m_generation = 0;
    quint32 m_counter = 0;
    bool m_counterKnown = false;
    std::chrono::steady_clock::time_point m_checked;
};
