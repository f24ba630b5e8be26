/*
 * Keeps a temporary repository that passes through two phases. While it is being described, calls
 * go through describing() to the RepositoryBuilder, and the names of sources, users and projects
 * are also recorded here. layOut() writes the files and ends that phase for good. From then on
 * request() turns an Account into full log-in data from the recorded names, and the change methods
 * edit the file with SQL over a separate connection, so a program that already has it open meets
 * the change as if someone else had made it.
 */
#include "TestProject.h"

#include <map>
#include <stdexcept>

#include <QJsonDocument>

#include "metadata/service/MetadataError.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

namespace testsupport {

namespace {

// The source number is part of the key because two sources may each have a user of the same name
// with different passwords. User joe of source 0 is stored under "0/joe".
QString passwordKey(int source, const QString& user)
{
    return QString::number(source) + u'/' + user;
}

// An empty definition becomes a null string and not "{}", so an object without a definition
// differs from one with an empty definition.
RepositoryBuilder::ObjectSpec objectSpec(const Item& item)
{
    return {.name = item.name, .subtype = item.subtype, .id = item.id, .description = item.description,
            .created = item.created, .modified = item.modified, .versionId = item.versionId, .owner = item.owner,
            .hidden = item.hidden, .comments = item.comments,
            .definition = item.definition.isEmpty() ? QString() : json(item.definition)};
}

// A read-write connection of its own, as another client's would be.
SqliteDatabase openFile(const QString& file)
{
    return SqliteDatabase(file, SqliteDatabase::Mode::Create);
}

} // namespace

QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TestProject::TestProject()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for a test project");
    m_builder = std::make_unique<RepositoryBuilder>(m_dir.path());
}

// Delegates first, so the builder exists before the description runs. The final layOut() does
// nothing if the description has already called it.
TestProject::TestProject(Description describe) : TestProject()
{
    describe(*this);
    layOut();
}

TestProject::~TestProject() = default;

// Lays out each description once per process and hands the same project to every later caller. The
// methods that change the file are const too, so the compiler won't stop a caller from altering
// what others share; tests that change anything need their own TestProject.
const TestProject& TestProject::shared(Description describe)
{
    static std::map<Description, std::unique_ptr<TestProject>> laidOut;
    auto& project = laidOut[describe];
    // If construction throws, the map keeps an empty pointer, and the next call tries again.
    if (!project)
        project = std::make_unique<TestProject>(describe);
    return *project;
}

// Every describing method must reach the builder through here, so that a late call fails loudly
// and isn't silently lost.
RepositoryBuilder& TestProject::describing()
{
    if (m_laidOut)
        throw std::logic_error("a test project is described before it is laid out, not after");
    return *m_builder;
}

// Sources, users and projects added directly on the builder are absent from the lists that
// request() reads, so they can't serve as its defaults.
RepositoryBuilder& TestProject::builder()
{
    return describing();
}

int TestProject::source(const QString& name, const Source& options)
{
    const RepositoryBuilder::SourceOptions builderOptions{.file = {}, .metadataLogin = options.metadataLogin,
                                                          .ldapUrl = options.ldapUrl,
                                                          .createRepository = options.repository};
    const int index = describing().addSource(name, builderOptions);
    // request() uses the builder's index to look up this list, so sources must be recorded in the
    // order in which the builder numbers them.
    m_sources.push_back(name);
    return index;
}

Principal TestProject::admin(int source, const QString& name, const QString& password)
{
    return user(source, name, User{.password = password, .admin = true});
}

Principal TestProject::user(int source, const QString& name, const QString& password)
{
    return user(source, name, User{.password = password});
}

Principal TestProject::user(int source, const QString& name, const User& options)
{
    const RepositoryBuilder::UserOptions builderOptions{
        .password = options.password, .admin = options.admin, .authModes = options.authModes,
        .osAccount = options.osAccount, .ldapDn = options.ldapDn, .fullName = options.fullName, .id = {}};
    const Principal principal = describing().addUser(source, name, builderOptions);
    // The order of this list decides the default user of a source, and the password is kept so
    // that tests needn't repeat it at log-in.
    m_users.push_back({source, name});
    m_passwords.insert(passwordKey(source, name), options.password);
    return principal;
}

Principal TestProject::group(int source, const QString& name, const QList<Principal>& members)
{
    return describing().addGroup(source, name, members);
}

int TestProject::project(int source, const QString& name, Journal journal)
{
    RepositoryBuilder::ProjectOptions options;
    options.journalEnabled = journal == Journal::On;
    const int index = describing().addProject(source, name, options);
    m_projects.push_back({source, name});
    return index;
}

void TestProject::allow(int project, Principal principal)
{
    describing().allowProject(project, principal);
}

// Bypasses describing() because it only reads, so it also works after the project is laid out.
ObjectRef TestProject::root(int project) const
{
    return m_builder->rootFolder(project);
}

ObjectRef TestProject::folder(const ObjectRef& parent, const QString& name, const QString& id)
{
    return folder(parent, name, Item{.id = id});
}

ObjectRef TestProject::folder(const ObjectRef& parent, const QString& name, const Item& item)
{
    return describing().addFolder(parent, name, objectSpec(item));
}

ObjectRef TestProject::object(const ObjectRef& parent, const QString& name, int subtype, const QString& id)
{
    return object(parent, Item{.name = name, .subtype = subtype, .id = id});
}

ObjectRef TestProject::object(const ObjectRef& parent, const Item& item)
{
    return describing().addObject(parent, objectSpec(item));
}

ObjectRef TestProject::shortcut(const ObjectRef& parent, const ObjectRef& target, const QString& name,
                                const QString& id)
{
    return shortcut(parent, target, Item{.name = name, .id = id});
}

ObjectRef TestProject::shortcut(const ObjectRef& parent, const ObjectRef& target, const Item& item)
{
    return describing().addShortcut(parent, target, objectSpec(item));
}

void TestProject::uses(const ObjectRef& object, std::initializer_list<ObjectRef> components)
{
    for (const ObjectRef& component : components)
        describing().addComponent(object, component);
}

void TestProject::access(const ObjectRef& object, Principal principal, int rights)
{
    describing().setAccess(object, principal, rights);
}

// Writes an explicit entry with rights 0 for each principal, which is not the same as having no
// entry.
void TestProject::deny(const ObjectRef& object, std::initializer_list<Principal> principals)
{
    for (const Principal& principal : principals)
        access(object, principal, 0);
}

// Unlike objectSpec(), this stores an empty object as "{}", not as a missing definition.
void TestProject::define(const ObjectRef& object, const QJsonObject& definition)
{
    describing().setDefinition(object, json(definition));
}

void TestProject::journal(int project, const JournalEntry& entry)
{
    describing().addJournalEntry(project, entry);
}

void TestProject::layOut()
{
    if (m_laidOut)
        return;
    m_builder->finish();
    // Set only once finish() has succeeded, so a failed layout doesn't count as done.
    m_laidOut = true;
}

QString TestProject::repositoryFile(int source) const
{
    return m_builder->repositoryFile(source);
}

// The first project of that name wins. An unknown name gives source 0, so a test can ask for a
// project that doesn't exist and get as far as the log-in, which then throws.
int TestProject::sourceOf(const QString& projectName) const
{
    for (const Described& project : m_projects) {
        if (project.name == projectName)
            return project.source;
    }
    return 0;
}

// Fills the gaps in a fixed order, as each step needs the one before: project, its source, a user
// of that source, that user's password. For the faulty project, an account without project, user
// and password becomes "Faults", "Faulty Source", "admin" and "admin-pw".
LoginRequest TestProject::request(const Account& account) const
{
    if (!m_laidOut)
        throw std::logic_error("a test project is laid out before anyone logs in");
    LoginRequest request;
    request.prefix = prefix();
    request.project = account.project;
    if (request.project.isEmpty() && !m_projects.empty())
        request.project = m_projects.front().name;
    const int source = sourceOf(request.project);
    // at() throws std::out_of_range if no source was described.
    request.source = m_sources.at(static_cast<std::size_t>(source));
    request.user = account.user;
    if (request.user.isEmpty()) {
        for (const Described& user : m_users) {
            if (user.source == source) {
                request.user = user.name;
                break;
            }
        }
    }
    // A password that was given is used even if it is wrong or empty, so tests can make a log-in
    // fail. Only a missing one is looked up.
    request.password = account.password ? *account.password : m_passwords.value(passwordKey(source, request.user));
    request.authMode = account.authMode;
    return request;
}

Ref<ISession> TestProject::open(const Account& account) const
{
    return OpenSession(request(account));
}

void TestProject::logIn(const Account& account, bool godMode) const
{
    LogInAsTheDialogDoes(request(account), godMode);
}

// Deletes the object and everything below it in one transaction, so another connection sees all of
// it or nothing. Shortcuts elsewhere that point to a deleted object are left alone. An unknown ID
// deletes nothing.
void TestProject::deleteObject(const QString& id) const
{
    auto db = openFile(repositoryFile());
    db.execute("BEGIN");
    db.execute("CREATE TEMP TABLE doomed(id INTEGER PRIMARY KEY)");
    // Collects the IDs before any row goes, since the tree can't be walked once parents are
    // missing. For the folder Reports that is Reports, Drafts, Draft and Sales Report. UNION drops
    // repeated rows, so the recursion ends even if parents form a circle.
    db.prepare("INSERT INTO temp.doomed(id) WITH RECURSIVE below(id) AS ("
               " SELECT id FROM objects WHERE guid = ?1"
               " UNION SELECT o.id FROM objects o JOIN below ON o.parent_id = below.id)"
               " SELECT id FROM below")
        .bind(1, id)
        .run();
    // Rows that refer to the objects go first, the objects themselves last. Components are removed
    // in both directions: what the objects use and where they are used.
    db.execute("DELETE FROM components WHERE object_id IN temp.doomed OR component_id IN temp.doomed;"
               "DELETE FROM acl WHERE object_id IN temp.doomed;"
               "DELETE FROM comments WHERE object_id IN temp.doomed;"
               "DELETE FROM journal_entry_objects WHERE object_id IN temp.doomed;"
               "DELETE FROM objects WHERE id IN temp.doomed;"
               "DROP TABLE temp.doomed;"
               "COMMIT");
}

// Parents, components and rights refer to the numeric row ID and so still hold. Definitions that
// carry the old ID in their JSON text are not rewritten.
void TestProject::changeID(const QString& id, const QString& newId) const
{
    auto db = openFile(repositoryFile());
    db.prepare("UPDATE objects SET guid = ?2 WHERE guid = ?1").bind(1, id).bind(2, newId).run();
}

// Removes only the link between project and root; the root folder and its contents stay in the
// objects table.
void TestProject::unlinkRoot(int project) const
{
    auto db = openFile(repositoryFile());
    db.prepare("DELETE FROM project_roots WHERE root_id = (SELECT id FROM objects WHERE guid = ?1)")
        .bind(1, rootID(project))
        .run();
}

// Removes the root folder's own row with a single statement. Unlike deleteObject(), it doesn't
// look for the objects below it.
void TestProject::deleteRootRow(int project) const
{
    auto db = openFile(repositoryFile());
    db.prepare("DELETE FROM objects WHERE guid = ?1").bind(1, rootID(project)).run();
}

void TestProject::setRights(const QString& id, const QString& user, int rights) const
{
    auto db = openFile(repositoryFile());
    // Selecting from both tables turns the ID and the user name into row numbers. If either is
    // unknown, no row is inserted and no error is raised.
    db.prepare("INSERT INTO acl(object_id, user_id, group_id, rights)"
               " SELECT o.id, u.id, NULL, ?3 FROM objects o, users u WHERE o.guid = ?1 AND u.name = ?2")
        .bind(1, id)
        .bind(2, user)
        .bind(3, rights)
        .run();
    db.prepare("UPDATE objects SET has_acl = 1 WHERE guid = ?1").bind(1, id).run();
}

// The text is stored unparsed, so a test can also write a definition that isn't valid JSON.
void TestProject::setDefinition(const QString& id, const QString& definition) const
{
    auto db = openFile(repositoryFile());
    auto& update = db.prepare("UPDATE objects SET definition = ?2 WHERE guid = ?1");
    update.bind(1, id);
    // Empty text is stored as NULL, the way to take a definition away altogether.
    if (definition.isEmpty())
        update.bindNull(2);
    else
        update.bind(2, definition);
    update.run();
}

// Leaves the shortcut in place with no target at all, whereas deleting the target leaves a
// shortcut that still refers to a missing row.
void TestProject::dropTarget(const QString& shortcutId) const
{
    auto db = openFile(repositoryFile());
    db.prepare("UPDATE objects SET target_id = NULL WHERE guid = ?1").bind(1, shortcutId).run();
}

void TestProject::execute(const QString& sql) const
{
    auto db = openFile(repositoryFile());
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // during the call.
    db.execute(sql.toUtf8().constData());
}

} // namespace testsupport
