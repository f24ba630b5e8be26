#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "metadata/service/DataSource.h"

class SqliteDatabase;

// Lays out a platform prefix for tests, the demo and the benchmarks: the machine hive with the
// project sources, the user hive, and one repository file per source. Objects are written as
// they are added (in one transaction per file); finish() commits and writes the hives.
// Passwords go in only to be hashed: no password is stored.
class RepositoryBuilder {
public:
    // A user or a group of one source.
    struct Principal {
        int source = -1;
        qint64 id = 0;
        bool group = false;
    };
    // An object of one project.
    struct ObjectRef {
        int source = -1;
        int project = -1;
        qint64 row = 0;
        QString id;
        int type = 0;
        bool valid() const { return row != 0; }
    };

    struct SourceOptions {
        // Relative to the prefix; default: the source name made safe + ".db".
        QString file;
        QString metadataLogin;
        QString ldapUrl;
        // false: the hive names the file, but no file is written (a missing repository).
        bool createRepository = true;
    };
    struct UserOptions {
        QString password;
        bool admin = false;
        // A bit set of AuthMode values.
        int authModes = AuthMode::Standard;
        QString osAccount;
        QString ldapDn;
        QString fullName;
        QString id;
    };
    struct ProjectOptions {
        bool journalEnabled = true;
        QString id;
        QString description;
        // The root folder's name; default: the project's name.
        QString rootName;
    };
    struct ObjectSpec {
        QString name;
        // type * 256 + n; the type is subtype / 256.
        int subtype = 0;
        QString id;
        QString description;
        QDateTime created;
        // Default: the creation time.
        QDateTime modified;
        QString versionId;
        std::optional<Principal> owner;
        bool hidden = false;
        QStringList comments;
        // The typed definition as a JSON object text (see TypedDefinitionFormat.h); other
        // objects are named in it by their IDs. Empty: none.
        QString definition;
    };
    struct ChangeSpec {
        QString objectId;
        int objectType = 0;
        int changeType = 2;
        QStringList comments;
    };
    struct JournalEntrySpec {
        QString userName;
        QDateTime timeStamp;
        QString machine;
        int transactionType = 4;
        QList<ChangeSpec> changes;
        // The objects whose journal lists the entry; default: the changed objects of the project.
        QList<ObjectRef> journals;
    };
    enum class HashStrength {
        Fast,       // tests and benchmarks: the smallest libsodium limits
        Interactive // the demo: libsodium's interactive limits
    };

    explicit RepositoryBuilder(QString prefix, HashStrength strength = HashStrength::Fast);
    ~RepositoryBuilder();
    RepositoryBuilder(const RepositoryBuilder&) = delete;
    RepositoryBuilder& operator=(const RepositoryBuilder&) = delete;

    int addSource(const QString& name, const SourceOptions& options);
    int addSource(const QString& name) { return addSource(name, SourceOptions()); }
    // The user hive's remembered user name for a source (value "<source>\LOGIN").
    void setUserLogin(const QString& sourceName, const QString& login);

    Principal addUser(int source, const QString& name, const UserOptions& options);
    Principal addGroup(int source, const QString& name, const QList<Principal>& members = {});
    void addToGroup(Principal group, Principal user);

    int addProject(int source, const QString& name, const ProjectOptions& options);
    int addProject(int source, const QString& name) { return addProject(source, name, ProjectOptions()); }
    // Lets a user or a group open the project (administrators always may).
    void allowProject(int project, Principal principal);
    ObjectRef rootFolder(int project) const;

    // A folder (subtype 2048 unless the spec says otherwise).
    ObjectRef addFolder(const ObjectRef& parent, const QString& name, ObjectSpec spec);
    ObjectRef addFolder(const ObjectRef& parent, const QString& name) { return addFolder(parent, name, ObjectSpec()); }
    ObjectRef addObject(const ObjectRef& parent, ObjectSpec spec);
    // A shortcut (type 18); its name defaults to the target's.
    ObjectRef addShortcut(const ObjectRef& parent, const ObjectRef& target, ObjectSpec spec);
    ObjectRef addShortcut(const ObjectRef& parent, const ObjectRef& target)
    {
        return addShortcut(parent, target, ObjectSpec());
    }
    // Gives an object its typed definition (a JSON object text, see TypedDefinitionFormat.h)
    // once the objects it names exist; an empty text removes it. The objects it names as its
    // condition, its levels' targets, prompts and transformations, and its prompts become its
    // components (after those it has; links it has already are not repeated). The same holds
    // for an ObjectSpec's definition.
    void setDefinition(const ObjectRef& object, const QString& definition);
    // object uses component.
    void addComponent(const ObjectRef& object, const ObjectRef& component);
    // Gives the object an access list entry; an object without any grants everyone 255.
    void setAccess(const ObjectRef& object, Principal principal, int rights);
    void addJournalEntry(int project, const JournalEntrySpec& entry);
    static ChangeSpec change(const ObjectRef& object, int changeType, QStringList comments = {});

    // Commits every repository file and writes machine.reg and user.reg. Called by the destructor
    // when not called before.
    void finish();

    const QString& prefix() const { return m_prefix; }
    QString repositoryFile(int source) const;
    QString projectName(int project) const;

private:
    struct Source;
    struct Project;
    Source& source(int index);
    Project& project(int index);
    ObjectRef insertObject(const ObjectRef& parent, const ObjectSpec& spec, int type, qint64 targetRow);
    void addNamedComponents(const ObjectRef& object, const QJsonObject& definition);
    QString newId();
    QDateTime nextTime();

    QString m_prefix;
    HashStrength m_strength;
    std::vector<std::unique_ptr<Source>> m_sources;
    std::vector<std::unique_ptr<Project>> m_projects;
    QList<QPair<QString, QString>> m_userLogins;
    QDateTime m_clock;
    bool m_finished = false;
};
