/*
 * Lays out a platform prefix: SQLite repository files for the project sources and the two registry
 * hives that describe them. Calls build on each other through the indexes and references that
 * earlier ones return, from source to project to folder to object. What goes into a repository
 * stays in one transaction, opened by addSource and committed by finish. Every object passes
 * through insertObject, which also fills the maps that later paths, component links and journal
 * links are worked out from. finish closes the databases before it writes the hives.
 */
#include "repository/RepositoryBuilder.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <QUuid>

#include <sodium.h>

#include "metadata/service/MetadataError.h"
#include "metadata/service/ObjectInfo.h"
#include "platform/PlatformPrefix.h"
#include "platform/RegistryHive.h"
#include "repository/LoginSettings.h"
#include "repository/RepositorySchema.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

// The builder owns each source through a pointer, so a Source reference outlives growth of the
// list. db is null for a source without a repository file and for every source once finish has
// closed it.
struct RepositoryBuilder::Source {
    QString name;
    SourceOptions options;
    // The resolved path; options.file keeps the one relative to the prefix, which goes into the
    // registry.
    QString file;
    std::unique_ptr<SqliteDatabase> db;
};

struct RepositoryBuilder::Project {
    // An index into the builder's sources, whereas row is the ID in that source's projects table.
    int source = -1;
    qint64 row = 0;
    QString name;
    ObjectRef root;
    // Every object made in the project, keyed by its ID exactly as given, so a lookup depends on
    // upper and lower case.
    QHash<QString, qint64> rowById;
    // Folders alone, since nothing else can be a parent.
    QHash<qint64, QString> pathByRow;
};

namespace {

// A definition must be one JSON object: the library reads nothing else.
QJsonObject checkedDefinition(const QString& definition)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(definition.toUtf8(), &error);
    // An array at the top level parses well but is refused too.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::invalid_argument("a typed definition is not a JSON object: " + definition.left(80).toStdString());
    return document.object();
}

// The objects a definition uses by naming them: its condition, the targets, prompts and
// transformations of its levels, and the prompts it asks. They are its components, as every
// other object it uses, so a dependents search finds what names them.
QStringList namedComponents(const QJsonObject& definition)
{
    QStringList ids;
    // A missing key is not a string and drops out here. An ID named twice is kept once, at its
    // first place: a level prompt P and a prompts entry P give one P.
    const auto add = [&ids](const QJsonValue& value) {
        if (value.isString() && !ids.contains(value.toString()))
            ids.append(value.toString());
    };
    add(definition.value(u"condition"));
    for (const auto& level : definition.value(u"levels").toArray()) {
        for (const char16_t* key : {u"target", u"prompt", u"transformation"})
            add(level.toObject().value(QStringView(key)));
    }
    for (const auto& prompt : definition.value(u"prompts").toArray())
        add(prompt);
    return ids;
}

// Characters a registry name or a quoted .reg string cannot carry: a line break would end the
// line, and UTF-8 has no form for a lone surrogate.
bool hasUnwritable(const QString& text)
{
    return !text.isValidUtf16() ||
           std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A value name or a string value as the .reg format writes it: quoted with \\ and \" escaped.
QString regQuoted(const QString& text)
{
    QString escaped = text;
    // Backslashes go first; the other way round, the backslash put before a quote would itself be
    // doubled.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// A string value's data. Text that a quoted string cannot carry is written as hex(1): its
// UTF-16LE bytes with the terminating NUL, a form the registry editor reads for any REG_SZ.
QString regText(const QString& text)
{
    if (!hasUnwritable(text))
        return regQuoted(text);
    QString hex = QStringLiteral("hex(1):");
    // Low byte first: A and a line feed become 41,00,0a,00 and the NUL adds 00,00.
    for (const QChar c : text + QChar(u'\0')) {
        hex += QStringLiteral("%1,%2,").arg(c.unicode() & 0xff, 2, 16, QChar(u'0')).arg(c.unicode() >> 8, 2, 16, QChar(u'0'));
    }
    // Drops the last comma; there is one even for empty text, because of the NUL.
    hex.chop(1);
    return hex;
}

// Shown in an error: the text on one line, cut short.
std::string shown(const QString& text)
{
    QString line;
    // The cut at 60 counts UTF-16 units and may split a surrogate pair, so surrogates are replaced
    // as well.
    for (const QChar c : text.left(60))
        line += c.category() == QChar::Other_Control || c.isSurrogate() ? QChar(u'?') : c;
    return line.toStdString() + (text.size() > 60 ? "..." : "");
}

// A source name becomes a key of the machine hive: a backslash would split it into keys, a control
// character would break the line, and the key line drops blanks at its end.
void checkSourceName(const QString& name)
{
    // The test for an empty name comes first because back() needs a character.
    if (name.isEmpty() || name.contains(u'\\') || hasUnwritable(name) || name.back().isSpace())
        throw std::invalid_argument("a project source name must not be empty, contain a backslash or a control "
                                    "character, or end in a blank: '" +
                                    shown(name) + "'");
}

// The repository file must stay inside the prefix: a plain relative path without "." or ".."
// steps, and not one of the hives.
void checkRepositoryFile(const QString& sourceName, const QString& file)
{
    // Empty steps catch a doubled or trailing slash: a//b gives a, nothing, b.
    const QStringList steps = file.split(u'/');
    const bool plain = !file.isEmpty() && !QDir::isAbsolutePath(file) && !hasUnwritable(file) &&
                       std::none_of(steps.begin(), steps.end(), [](const QString& step) {
                           return step.isEmpty() || step == u"." || step == u"..";
                       });
    if (!plain || file == u"machine.reg" || file == u"user.reg")
        throw std::invalid_argument("the repository file of project source '" + shown(sourceName) +
                                    "' must be a relative path inside the platform prefix: '" + shown(file) + "'");
}

void writeFile(const QString& file, const QString& content)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an older file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content.toUtf8()) < 0 || !out.commit())
        throw std::runtime_error("Cannot write " + file.toStdString());
}

// Keeps ASCII letters and digits and turns the rest into underscores, so Sales EU becomes
// Sales_EU. Different names can end up the same; addSource numbers them apart.
QString safeFileName(const QString& name)
{
    QString safe;
    for (QChar c : name)
        safe.append(c.isLetterOrNumber() && c.unicode() < 128 ? c : QChar(u'_'));
    return safe.isEmpty() ? QStringLiteral("source") : safe;
}

// Zero means no row: the root has no parent, most objects have no target and an owner is optional.
void bindOptional(SqliteStatement& statement, int index, qint64 value)
{
    if (value)
        statement.bind(index, value);
    else
        statement.bindNull(index);
}

} // namespace

// An empty prefix means the platform's own. The clock starts at a fixed date, so default times do
// not depend on the day of the run.
RepositoryBuilder::RepositoryBuilder(QString prefix, HashStrength strength)
    : m_prefix(prefix.isEmpty() ? PlatformPrefix() : std::move(prefix)), m_strength(strength),
      m_clock(QDateTime(QDate(2023, 1, 2), QTime(9, 0)))
{
    // sodium_init gives 1 when the library is already started, so only a negative result is a
    // failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be started");
    QDir().mkpath(m_prefix);
}

// Leaving the scope normally completes the layout even without a call to finish, and does nothing
// after one.
RepositoryBuilder::~RepositoryBuilder()
{
    try {
        // A layout abandoned by an error is not finished: without machine.reg it does not pass
        // for a laid-out prefix.
        if (std::uncaught_exceptions() > 0)
            m_finished = true;
        finish();
    } catch (...) {
        // A destructor must not throw; callers that care call finish() themselves.
    }
}

// The range check also refuses the -1 of an index that was not set.
RepositoryBuilder::Source& RepositoryBuilder::source(int index)
{
    if (index < 0 || index >= static_cast<int>(m_sources.size()))
        throw std::invalid_argument("no such source");
    return *m_sources[static_cast<std::size_t>(index)];
}

RepositoryBuilder::Project& RepositoryBuilder::project(int index)
{
    if (index < 0 || index >= static_cast<int>(m_projects.size()))
        throw std::invalid_argument("no such project");
    return *m_projects[static_cast<std::size_t>(index)];
}

QString RepositoryBuilder::newId()
{
    // Id128 is the form of 32 hexadecimal digits without braces or dashes.
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

QDateTime RepositoryBuilder::nextTime()
{
    // Moves before it returns, so the first default time is 09:01 and each later one a minute on.
    m_clock = m_clock.addSecs(60);
    return m_clock;
}

int RepositoryBuilder::addSource(const QString& name, const SourceOptions& options)
{
    // The checks come before anything is created or removed, so a refused source leaves the
    // builder and the disk as they were.
    checkSourceName(name);
    for (const auto& s : m_sources)
        if (RegistryHive::sameName(s->name, name))
            throw std::invalid_argument("a second project source named '" + shown(name) + "'");
    if (!options.file.isEmpty()) {
        checkRepositoryFile(name, options.file);
        // This also compares with generated file names, since options.file holds those too. A
        // source with a file of its own is therefore best added before those that get a name.
        for (const auto& s : m_sources)
            if (s->options.file == options.file)
                throw std::invalid_argument("the repository file '" + shown(options.file) + "' of project source '" +
                                            shown(name) + "' is already that of '" + shown(s->name) + "'");
    }
    auto entry = std::make_unique<Source>();
    entry->name = name;
    entry->options = options;
    QString relative = options.file;
    if (relative.isEmpty()) {
        relative = safeFileName(name) + QStringLiteral(".db");
        // Numbering starts at 2: the sources A B, A_B and A-B get A_B.db, A_B2.db and A_B3.db.
        for (int n = 2; std::any_of(m_sources.begin(), m_sources.end(),
                                    [&](const auto& s) { return s->options.file == relative; });
             ++n)
            relative = safeFileName(name) + QString::number(n) + QStringLiteral(".db");
    }
    entry->options.file = relative;
    entry->file = ResolveInPrefix(m_prefix, relative);
    // Without a repository the source appears in the registry alone, and addUser, addGroup and
    // addProject refuse it.
    if (options.createRepository) {
        // A file left from an earlier layout would otherwise bring its tables along.
        QFile::remove(entry->file);
        entry->db = std::make_unique<SqliteDatabase>(entry->file, SqliteDatabase::Mode::Create);
        entry->db->execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
        // Stays open until finish, which spares a commit for each row.
        entry->db->execute("BEGIN");
        RepositorySchema::create(*entry->db);
    }
    m_sources.push_back(std::move(entry));
    return static_cast<int>(m_sources.size()) - 1;
}

void RepositoryBuilder::setUserLogin(const QString& sourceName, const QString& login)
{
    // The source name goes into a value name, which only the quoted form can write.
    if (sourceName.isEmpty() || hasUnwritable(sourceName))
        throw std::invalid_argument("a remembered login needs a source name without control characters: '" +
                                    shown(sourceName) + "'");
    // The login itself needs no check, as regText can write any text. The source is not looked up,
    // so it may be one the builder does not know.
    m_userLogins.append({sourceName, login});
}

RepositoryBuilder::Principal RepositoryBuilder::addUser(int sourceIndex, const QString& name, const UserOptions& options)
{
    Source& s = source(sourceIndex);
    if (!s.db)
        throw std::invalid_argument("the source has no repository file");
    QString hash;
    // No password leaves the hash NULL instead of storing the hash of an empty text.
    if (!options.password.isEmpty()) {
        char out[crypto_pwhash_STRBYTES];
        const SecretBytes secret(options.password);
        // The strength changes only the cost. The string libsodium returns carries its salt and
        // cost settings, so both kinds are verified in the same way.
        const bool fast = m_strength == HashStrength::Fast;
        if (crypto_pwhash_str(out, secret.view().data(), static_cast<unsigned long long>(secret.view().size()),
                              fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            throw std::runtime_error("password hashing ran out of memory");
        hash = QString::fromLatin1(out);
    }
    auto& insert = s.db->prepare(
        "INSERT INTO users(guid, name, full_name, password_hash, is_admin, auth_modes, os_account, ldap_dn)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.bind(1, options.id.isEmpty() ? newId() : options.id).bind(2, name).bind(3, options.fullName);
    if (hash.isEmpty())
        insert.bindNull(4);
    else
        insert.bind(4, hash);
    insert.bind(5, options.admin ? 1 : 0).bind(6, options.authModes);
    // Absent accounts are stored as NULL, not as empty text; the same goes for the LDAP name
    // below.
    if (options.osAccount.isEmpty())
        insert.bindNull(7);
    else
        insert.bind(7, options.osAccount);
    if (options.ldapDn.isEmpty())
        insert.bindNull(8);
    else
        insert.bind(8, options.ldapDn);
    insert.run();
    // The row ID has to be read before another insert on this connection replaces it.
    return {sourceIndex, s.db->lastInsertId(), false};
}

RepositoryBuilder::Principal RepositoryBuilder::addGroup(int sourceIndex, const QString& name,
                                                         const QList<Principal>& members)
{
    Source& s = source(sourceIndex);
    if (!s.db)
        throw std::invalid_argument("the source has no repository file");
    s.db->prepare("INSERT INTO groups(guid, name) VALUES (?1, ?2)").bind(1, newId()).bind(2, name).run();
    const Principal group{sourceIndex, s.db->lastInsertId(), true};
    // Members pass through addToGroup, so its checks hold for them too.
    for (const Principal& member : members)
        addToGroup(group, member);
    return group;
}

void RepositoryBuilder::addToGroup(Principal group, Principal user)
{
    // Groups do not nest, and row IDs mean something only within their own source.
    if (!group.group || user.group || group.source != user.source)
        throw std::invalid_argument("a group holds users of its own source");
    // OR IGNORE skips a row that would break a uniqueness constraint instead of failing.
    source(group.source)
        .db->prepare("INSERT OR IGNORE INTO group_members(group_id, user_id) VALUES (?1, ?2)")
        .bind(1, group.id)
        .bind(2, user.id)
        .run();
}

int RepositoryBuilder::addProject(int sourceIndex, const QString& name, const ProjectOptions& options)
{
    Source& s = source(sourceIndex);
    if (!s.db)
        throw std::invalid_argument("the source has no repository file");
    s.db->prepare("INSERT INTO projects(name, guid, description, journal_enabled) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, name)
        .bind(2, options.id.isEmpty() ? newId() : options.id)
        .bind(3, options.description)
        .bind(4, options.journalEnabled ? 1 : 0)
        .run();
    auto entry = std::make_unique<Project>();
    entry->source = sourceIndex;
    entry->row = s.db->lastInsertId();
    entry->name = name;
    // The project is listed before its root is made, because insertObject finds it by index.
    m_projects.push_back(std::move(entry));
    const int index = static_cast<int>(m_projects.size()) - 1;

    // The root folder: its path is "\" + project, and every path below starts with it.
    ObjectSpec root;
    // A root name of its own changes the folder's name but not the path: project Sales with the
    // root Public still has the path \Sales.
    root.name = options.rootName.isEmpty() ? name : options.rootName;
    root.subtype = ObjectType::Folder * 256;
    // A parent without a row: insertObject stores NULL as parent and starts the path from the
    // project name.
    ObjectRef none;
    none.source = sourceIndex;
    none.project = index;
    Project& p = *m_projects.back();
    p.root = insertObject(none, root, ObjectType::Folder, 0);
    // The root is inserted after its project, so the link between the two has a table of its own.
    s.db->prepare("INSERT INTO project_roots(project_id, root_id) VALUES (?1, ?2)").bind(1, p.row).bind(2, p.root.row).run();
    return index;
}

void RepositoryBuilder::allowProject(int projectIndex, Principal principal)
{
    Project& p = project(projectIndex);
    auto& insert = source(p.source).db->prepare(
        "INSERT INTO project_access(project_id, user_id, group_id) VALUES (?1, ?2, ?3)");
    insert.bind(1, p.row);
    // Exactly one of the two columns is filled; the other is NULL.
    if (principal.group)
        insert.bindNull(2).bind(3, principal.id);
    else
        insert.bind(2, principal.id).bindNull(3);
    insert.run();
}

RepositoryBuilder::ObjectRef RepositoryBuilder::rootFolder(int projectIndex) const
{
    if (projectIndex < 0 || projectIndex >= static_cast<int>(m_projects.size()))
        throw std::invalid_argument("no such project");
    return m_projects[static_cast<std::size_t>(projectIndex)]->root;
}

void RepositoryBuilder::setDefinition(const ObjectRef& object, const QString& definition)
{
    Project& p = project(object.project);
    // Parsed before the update, so text that is not a JSON object throws and leaves the row
    // unchanged. Empty text clears the definition.
    const QJsonObject typed = definition.isEmpty() ? QJsonObject() : checkedDefinition(definition);
    auto& update = source(p.source).db->prepare("UPDATE objects SET definition = ?2 WHERE id = ?1");
    update.bind(1, object.row);
    if (definition.isEmpty())
        update.bindNull(2);
    else
        update.bind(2, definition);
    update.run();
    // Links are only added: those made for an earlier definition remain.
    addNamedComponents(object, typed);
}

void RepositoryBuilder::addNamedComponents(const ObjectRef& object, const QJsonObject& definition)
{
    const Project& p = project(object.project);
    SqliteDatabase& db = *source(p.source).db;
    // Only objects made so far are found. To link one made later, set the definition again once it
    // exists.
    for (const QString& id : namedComponents(definition)) {
        // What the project does not hold is no link: reading the definition says so.
        const qint64 row = p.rowById.value(id);
        // value gives 0 for an unknown ID. An object that names itself gets no link either.
        if (row == 0 || row == object.row)
            continue;
        // A link may exist already, from addComponent or an earlier definition, and is not to be
        // doubled.
        auto& linked = db.prepare("SELECT 1 FROM components WHERE object_id = ?1 AND component_id = ?2");
        bool known = false;
        {
            StatementScope scope(linked);
            linked.bind(1, object.row).bind(2, row);
            known = linked.step();
        }
        // The type can stay 0, as addComponent reads only the project and row of the component.
        if (!known)
            addComponent(object, ObjectRef{object.source, object.project, row, id, 0});
    }
}

RepositoryBuilder::ObjectRef RepositoryBuilder::insertObject(const ObjectRef& parent, const ObjectSpec& spec, int type,
                                                             qint64 targetRow)
{
    Project& p = project(parent.project);
    Source& s = source(p.source);
    const QString id = spec.id.isEmpty() ? newId() : spec.id;
    // The path extends the parent's: Area 01 under \Sales gives \Sales\Area 01. The parent has to
    // be a folder of this project, or its path is not in the map.
    const QString path = parent.valid() ? p.pathByRow.value(parent.row) + u'\\' + spec.name : u'\\' + p.name;
    // The clock moves only when no creation time is given, and a missing modification time equals
    // the creation time.
    const QDateTime created = spec.created.isValid() ? spec.created : nextTime();
    const QDateTime modified = spec.modified.isValid() ? spec.modified : created;

    auto& insert = s.db->prepare(
        "INSERT INTO objects(project_id, guid, parent_id, name, sort_key, is_folder, type, subtype, description,"
        " path, created, modified, version_id, owner_id, hidden, target_id, definition)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
    insert.bind(1, p.row).bind(2, id);
    bindOptional(insert, 3, parent.row);
    // The sort key is the name in capitals, so order does not depend on case. A null version gets
    // a new ID, while an empty one that is not null is stored as it is.
    insert.bind(4, spec.name)
        .bind(5, spec.name.toUpper())
        .bind(6, type == ObjectType::Folder ? 1 : 0)
        .bind(7, type)
        .bind(8, spec.subtype)
        .bind(9, spec.description)
        .bind(10, path)
        .bind(11, created.toMSecsSinceEpoch())
        .bind(12, modified.toMSecsSinceEpoch())
        .bind(13, spec.versionId.isNull() ? newId() : spec.versionId);
    bindOptional(insert, 14, spec.owner ? spec.owner->id : 0);
    insert.bind(15, spec.hidden ? 1 : 0);
    bindOptional(insert, 16, targetRow);
    // Checked before the insert runs, so a bad definition leaves no row behind.
    const QJsonObject definition = spec.definition.isEmpty() ? QJsonObject() : checkedDefinition(spec.definition);
    if (spec.definition.isEmpty())
        insert.bindNull(17);
    else
        insert.bind(17, spec.definition);
    insert.run();

    ObjectRef ref{p.source, parent.project, s.db->lastInsertId(), id, type};
    // Recorded before the definition's links are made below, where the object's own ID then counts
    // as a self-reference and is skipped.
    p.rowById.insert(id, ref.row);
    if (type == ObjectType::Folder)
        p.pathByRow.insert(ref.row, path);
    if (!spec.comments.isEmpty()) {
        auto& comment = s.db->prepare("INSERT INTO comments(object_id, position, text) VALUES (?1, ?2, ?3)");
        // Positions count from 1, as they do for components and journal changes.
        for (int i = 0; i < spec.comments.size(); ++i)
            comment.bind(1, ref.row).bind(2, i + 1).bind(3, spec.comments[i]).run();
    }
    addNamedComponents(ref, definition);
    return ref;
}

RepositoryBuilder::ObjectRef RepositoryBuilder::addFolder(const ObjectRef& parent, const QString& name, ObjectSpec spec)
{
    if (parent.type != ObjectType::Folder)
        throw std::invalid_argument("objects go into folders");
    // The name argument replaces whatever name the spec holds.
    spec.name = name;
    if (spec.subtype == 0)
        spec.subtype = ObjectType::Folder * 256;
    return insertObject(parent, spec, ObjectType::Folder, 0);
}

RepositoryBuilder::ObjectRef RepositoryBuilder::addObject(const ObjectRef& parent, ObjectSpec spec)
{
    if (parent.type != ObjectType::Folder)
        throw std::invalid_argument("objects go into folders");
    // The type is the subtype without its low byte: 3328 / 256 = 13, and 768 and 774 both give 3.
    const int type = spec.subtype / 256;
    // A folder subtype takes the folder route whichever method is called.
    if (type == ObjectType::Folder)
        return addFolder(parent, spec.name, spec);
    return insertObject(parent, spec, type, 0);
}

RepositoryBuilder::ObjectRef RepositoryBuilder::addShortcut(const ObjectRef& parent, const ObjectRef& target,
                                                            ObjectSpec spec)
{
    if (parent.type != ObjectType::Folder)
        throw std::invalid_argument("objects go into folders");
    // The row is stored without its project, so a target elsewhere could not be told apart.
    if (target.project != parent.project)
        throw std::invalid_argument("a shortcut points into its own project");
    // An unnamed shortcut takes the name its target has now; if the target row is not found, the
    // name stays empty.
    if (spec.name.isEmpty()) {
        auto& name = source(parent.source).db->prepare("SELECT name FROM objects WHERE id = ?1");
        StatementScope scope(name);
        name.bind(1, target.row);
        if (name.step())
            spec.name = name.text(0);
    }
    // Replaces any subtype in the spec. The result is not a folder, so nothing can be put into a
    // shortcut, even one to a folder.
    spec.subtype = ObjectType::Shortcut * 256;
    return insertObject(parent, spec, ObjectType::Shortcut, target.row);
}

void RepositoryBuilder::addComponent(const ObjectRef& object, const ObjectRef& component)
{
    if (object.project != component.project)
        throw std::invalid_argument("components belong to the same project");
    SqliteDatabase& db = *source(object.source).db;
    // MAX over no rows is NULL, so COALESCE makes the first position 1. Existing links are not
    // compared here; addNamedComponents does that itself.
    auto& next = db.prepare("SELECT COALESCE(MAX(position), 0) + 1 FROM components WHERE object_id = ?1");
    qint64 position = 1;
    {
        // The scope ends with this block, before the insert into the same table.
        StatementScope scope(next);
        next.bind(1, object.row);
        if (next.step())
            position = next.int64(0);
    }
    db.prepare("INSERT INTO components(object_id, position, component_id) VALUES (?1, ?2, ?3)")
        .bind(1, object.row)
        .bind(2, position)
        .bind(3, component.row)
        .run();
}

void RepositoryBuilder::setAccess(const ObjectRef& object, Principal principal, int rights)
{
    SqliteDatabase& db = *source(object.source).db;
    auto& insert = db.prepare("INSERT INTO acl(object_id, user_id, group_id, rights) VALUES (?1, ?2, ?3, ?4)");
    insert.bind(1, object.row);
    if (principal.group)
        insert.bindNull(2).bind(3, principal.id);
    else
        insert.bind(2, principal.id).bindNull(3);
    insert.bind(4, rights).run();
    // Goes together with the acl row: the flag marks the object as having an access list.
    db.prepare("UPDATE objects SET has_acl = 1 WHERE id = ?1").bind(1, object.row).run();
}

RepositoryBuilder::ChangeSpec RepositoryBuilder::change(const ObjectRef& object, int changeType, QStringList comments)
{
    // Keeps the object's ID and not its row, because journal changes are stored by ID.
    return {object.id, object.type, changeType, std::move(comments)};
}

void RepositoryBuilder::addJournalEntry(int projectIndex, const JournalEntrySpec& entry)
{
    Project& p = project(projectIndex);
    SqliteDatabase& db = *source(p.source).db;
    const QDateTime time = entry.timeStamp.isValid() ? entry.timeStamp : nextTime();
    db.prepare("INSERT INTO journal_entries(project_id, user_name, timestamp, machine, transaction_type)"
               " VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, p.row)
        .bind(2, entry.userName)
        .bind(3, time.toMSecsSinceEpoch())
        .bind(4, entry.machine)
        .bind(5, entry.transactionType)
        .run();
    // Read now, since the inserts for the changes move the last row ID on.
    const qint64 entryRow = db.lastInsertId();
    auto& change = db.prepare("INSERT INTO journal_changes(entry_id, position, changed_guid, changed_type, change_type)"
                              " VALUES (?1, ?2, ?3, ?4, ?5)");
    auto& comment = db.prepare("INSERT INTO journal_change_comments(change_id, position, text) VALUES (?1, ?2, ?3)");
    QList<qint64> journals;
    for (const ObjectRef& object : entry.journals)
        journals.append(object.row);
    for (int i = 0; i < entry.changes.size(); ++i) {
        const ChangeSpec& c = entry.changes[i];
        change.bind(1, entryRow).bind(2, i + 1).bind(3, c.objectId).bind(4, c.objectType).bind(5, c.changeType).run();
        // The comments hang on the change, so its row is needed before the next insert.
        const qint64 changeRow = db.lastInsertId();
        for (int k = 0; k < c.comments.size(); ++k)
            comment.bind(1, changeRow).bind(2, k + 1).bind(3, c.comments[k]).run();
        // Without journals of its own the entry goes to the changed objects. A change whose ID the
        // project does not hold is still recorded but linked to no object.
        if (entry.journals.isEmpty() && p.rowById.contains(c.objectId))
            journals.append(p.rowById.value(c.objectId));
    }
    auto& link = db.prepare("INSERT OR IGNORE INTO journal_entry_objects(object_id, entry_id) VALUES (?1, ?2)");
    // An object changed twice in one entry is in the list twice; OR IGNORE lets a repeated link
    // pass.
    for (qint64 row : journals)
        link.bind(1, row).bind(2, entryRow).run();
}

QString RepositoryBuilder::repositoryFile(int sourceIndex) const
{
    // An index out of range throws std::out_of_range here, not the std::invalid_argument of
    // source().
    return m_sources.at(static_cast<std::size_t>(sourceIndex))->file;
}

QString RepositoryBuilder::projectName(int projectIndex) const
{
    return m_projects.at(static_cast<std::size_t>(projectIndex))->name;
}

void RepositoryBuilder::finish()
{
    if (m_finished)
        return;
    // Set before the work, so after a failure the destructor does not try a second time.
    m_finished = true;
    for (auto& s : m_sources) {
        if (s->db) {
            s->db->execute("COMMIT");
            // Gathers table statistics for SQLite's query planner, which needs the rows in place.
            s->db->execute("ANALYZE");
            // Closes the file. From here on addUser, addGroup and addProject find no database and
            // throw.
            s->db.reset();
        }
    }
    QString machine = QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform]\n\n"
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources]\n\n");
    for (const auto& s : m_sources) {
        // The name stands unquoted in the key line, which is why checkSourceName is strict about
        // its characters.
        machine += QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\") + s->name + QStringLiteral("]\n");
        // The location is relative to the prefix, so it does not tie the hive to one directory.
        machine += QStringLiteral("\"Location\"=") + regText(s->options.file) + u'\n';
        // Empty settings are left out instead of being written as empty values.
        if (!s->options.metadataLogin.isEmpty())
            machine += QStringLiteral("\"MetadataLogin\"=") + regText(s->options.metadataLogin) + u'\n';
        if (!s->options.ldapUrl.isEmpty())
            machine += QStringLiteral("\"LdapUrl\"=") + regText(s->options.ldapUrl) + u'\n';
        machine += u'\n';
    }
    QString user = QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                  "[HKEY_CURRENT_USER\\SOFTWARE\\BIPlatform\\Client\\Logon]\n");
    // The value name joins source and login key by a backslash, which regQuoted doubles: Sales
    // gives "Sales\\LOGIN".
    for (const auto& [sourceName, login] : m_userLogins)
        user += regQuoted(sourceName + QStringLiteral("\\LOGIN")) + u'=' + regText(login) + u'\n';
    writeFile(ResolveInPrefix(m_prefix, QStringLiteral("user.reg")), user);
    // The machine hive last: its presence is what says a prefix is laid out.
    writeFile(ResolveInPrefix(m_prefix, QStringLiteral("machine.reg")), machine);
}
