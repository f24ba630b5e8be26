#pragma once
// The one way tests lay out a project: a temporary platform prefix written by the repository
// builder, described in a line per folder, object, user or source; log-ins as the login dialog
// makes them; and changes made afterwards as another client's connection would make them.
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "Login.h"
#include "repository/RepositoryBuilder.h"

namespace testsupport {

using ObjectRef = RepositoryBuilder::ObjectRef;
using Principal = RepositoryBuilder::Principal;

// What a test says of an object, in designated initializers: every part may be left out.
struct Item {
    QString name{};
    // type * 256 + n
    int subtype = 0;
    QString id{};
    QString description{};
    // Default: the builder's clock.
    QDateTime created{};
    // Default: the creation time.
    QDateTime modified{};
    QString versionId{};
    std::optional<Principal> owner{};
    bool hidden = false;
    QStringList comments{};
    // The typed definition; other objects are named in it by their IDs. Empty: none.
    QJsonObject definition{};
};

// A user of the standard mode with a password, unless the modes say otherwise.
struct User {
    QString password{};
    bool admin = false;
    // A bit set of AuthMode values.
    int authModes = AuthMode::Standard;
    QString osAccount{};
    QString ldapDn{};
    QString fullName{};
};

struct Source {
    QString metadataLogin{};
    QString ldapUrl{};
    // false: the hive names the file, but no file is written (a missing repository).
    bool repository = true;
};

enum class Journal { On, Off };

using JournalEntry = RepositoryBuilder::JournalEntrySpec;
using Change = RepositoryBuilder::ChangeSpec;

// A change of a journal entry to an object of the project.
inline Change change(const ObjectRef& object, int changeType, QStringList comments = {})
{
    return RepositoryBuilder::change(object, changeType, std::move(comments));
}

// A typed definition as the builder takes it: one JSON object text.
QString json(const QJsonObject& object);

// Who logs in. Left out: the first user of the project's source, the first project described,
// the password the user was given.
struct Account {
    QString user{};
    QString project{};
    std::optional<QString> password{};
    int authMode = AuthMode::Standard;
};

class TestProject {
public:
    using Description = void (*)(TestProject&);

    // Empty, in a fresh temporary prefix; describe it, then layOut().
    TestProject();
    // Described and laid out. A description may lay out itself and go on to change the files.
    explicit TestProject(Description describe);
    ~TestProject();
    TestProject(const TestProject&) = delete;
    TestProject& operator=(const TestProject&) = delete;

    // Laid out the first time a test program asks for it, then kept for the rest of the run.
    static const TestProject& shared(Description describe);

    // Describing. Passwords go to the builder, which stores only their hashes; the project keeps
    // them to log in with.
    int source(const QString& name, const Source& options = {});
    Principal admin(int source, const QString& name, const QString& password);
    Principal user(int source, const QString& name, const QString& password);
    Principal user(int source, const QString& name, const User& options);
    Principal group(int source, const QString& name, const QList<Principal>& members = {});
    int project(int source, const QString& name, Journal journal = Journal::On);
    // Lets a user or a group open the project (administrators always may).
    void allow(int project, Principal principal);
    ObjectRef root(int project = 0) const;
    // A folder (subtype 2048 unless the item says otherwise); the item's name is not used.
    ObjectRef folder(const ObjectRef& parent, const QString& name, const QString& id = {});
    ObjectRef folder(const ObjectRef& parent, const QString& name, const Item& item);
    ObjectRef object(const ObjectRef& parent, const QString& name, int subtype, const QString& id = {});
    ObjectRef object(const ObjectRef& parent, const Item& item);
    // A shortcut; its name defaults to the target's.
    ObjectRef shortcut(const ObjectRef& parent, const ObjectRef& target, const QString& name = {},
                       const QString& id = {});
    ObjectRef shortcut(const ObjectRef& parent, const ObjectRef& target, const Item& item);
    // object uses each component, in this order.
    void uses(const ObjectRef& object, std::initializer_list<ObjectRef> components);
    void access(const ObjectRef& object, Principal principal, int rights);
    // No rights at all for each of them.
    void deny(const ObjectRef& object, std::initializer_list<Principal> principals);
    void define(const ObjectRef& object, const QJsonObject& definition);
    void journal(int project, const JournalEntry& entry);
    // Whatever the short forms do not say (generated projects, hive values).
    RepositoryBuilder& builder();

    // Commits the files and writes the hives; describing ends here, logging in may begin.
    void layOut();

    QString prefix() const { return m_dir.path(); }
    QString repositoryFile(int source = 0) const;
    QString rootID(int project = 0) const { return root(project).id; }

    // A session of its own, or the program's login state as the login dialog leaves it.
    Ref<ISession> open(const Account& account = {}) const;
    void logIn(const Account& account = {}, bool godMode = false) const;

    // Changes to the first source's file, through a read-write connection of its own, as another
    // user's client would make them while the program keeps its connection open.
    // The object (with everything below it, for a folder) and every row that names it go;
    // shortcuts to it keep pointing at nothing.
    void deleteObject(const QString& id) const;
    void changeID(const QString& id, const QString& newId) const;
    // The project no longer says which folder is its root.
    void unlinkRoot(int project = 0) const;
    // The root folder's own row goes; its contents stay behind without a parent.
    void deleteRootRow(int project = 0) const;
    // The user's rights on the object; the library reads rights at log-in, so log in again after.
    void setRights(const QString& id, const QString& user, int rights) const;
    // The typed definition as a JSON text; an empty text removes it.
    void setDefinition(const QString& id, const QString& definition) const;
    // The shortcut names no target.
    void dropTarget(const QString& shortcutId) const;
    // Any other change, as SQL statements.
    void execute(const QString& sql) const;

private:
    struct Described {
        int source;
        QString name;
    };
    RepositoryBuilder& describing();
    LoginRequest request(const Account& account) const;
    int sourceOf(const QString& projectName) const;

    // The prefix outlives the builder, which may still write into it.
    QTemporaryDir m_dir;
    std::unique_ptr<RepositoryBuilder> m_builder;
    bool m_laidOut = false;
    std::vector<QString> m_sources;
    std::vector<Described> m_projects;
    std::vector<Described> m_users;
    QHash<QString, QString> m_passwords;
};

} // namespace testsupport
