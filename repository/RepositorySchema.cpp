/*
 * Defines the tables of a repository file, creates them in an empty file and recognises such a
 * file when it is opened. create() stamps the file with a format name in the meta table, and
 * check() looks for that stamp before any other table is read. The tables refer to each other by
 * integer row ids, while guids identify objects to the outside and are unique within a project.
 * Access lists, comments, components and journal entries sit in tables of their own beside
 * objects, and the typed definitions are JSON text in objects.definition.
 */
#include "repository/RepositorySchema.h"

#include "metadata/service/MetadataError.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

namespace {

// Written by create() and compared exactly by check(), so a changed name would make every existing
// file be refused.
constexpr const char* FormatName = "ordavel-repository";
// Stored as text, "1", because the value column of meta is TEXT.
constexpr int FormatVersion = 1;

// Times are milliseconds since 1970 UTC; the date windows of the searches compare them with the
// start of local days turned into the same scale.
constexpr const char* Tables = R"SQL(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE users(
    id INTEGER PRIMARY KEY,
    guid TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    full_name TEXT NOT NULL DEFAULT '',
    password_hash TEXT,
    is_admin INTEGER NOT NULL DEFAULT 0,
    auth_modes INTEGER NOT NULL DEFAULT 1,
    os_account TEXT,
    ldap_dn TEXT);
CREATE TABLE groups(
    id INTEGER PRIMARY KEY,
    guid TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE);
CREATE TABLE group_members(
    group_id INTEGER NOT NULL REFERENCES groups(id),
    user_id INTEGER NOT NULL REFERENCES users(id),
    PRIMARY KEY(group_id, user_id)) WITHOUT ROWID;
CREATE INDEX group_members_by_user ON group_members(user_id);
CREATE TABLE projects(
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    guid TEXT NOT NULL UNIQUE,
    description TEXT NOT NULL DEFAULT '',
    journal_enabled INTEGER NOT NULL DEFAULT 1);
-- Who may open a project besides the administrators: a user or a group.
CREATE TABLE project_access(
    project_id INTEGER NOT NULL REFERENCES projects(id),
    user_id INTEGER REFERENCES users(id),
    group_id INTEGER REFERENCES groups(id));
CREATE INDEX project_access_by_project ON project_access(project_id);
CREATE TABLE objects(
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES projects(id),
    guid TEXT NOT NULL,
    parent_id INTEGER REFERENCES objects(id),
    name TEXT NOT NULL,
    sort_key TEXT NOT NULL,
    is_folder INTEGER NOT NULL,
    type INTEGER NOT NULL,
    subtype INTEGER NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    path TEXT NOT NULL,
    created INTEGER NOT NULL,
    modified INTEGER NOT NULL,
    version_id TEXT NOT NULL DEFAULT '',
    owner_id INTEGER REFERENCES users(id),
    hidden INTEGER NOT NULL DEFAULT 0,
    has_acl INTEGER NOT NULL DEFAULT 0,
    target_id INTEGER REFERENCES objects(id),
    definition TEXT);
CREATE UNIQUE INDEX objects_by_guid ON objects(project_id, guid);
CREATE INDEX objects_by_parent ON objects(parent_id, is_folder DESC, sort_key, name, guid);
CREATE INDEX objects_by_type ON objects(project_id, type);
CREATE INDEX objects_by_created ON objects(project_id, created, guid);
CREATE INDEX objects_by_modified ON objects(project_id, modified, guid);
CREATE TABLE project_roots(
    project_id INTEGER PRIMARY KEY REFERENCES projects(id),
    root_id INTEGER NOT NULL REFERENCES objects(id));
CREATE TABLE comments(
    object_id INTEGER NOT NULL REFERENCES objects(id),
    position INTEGER NOT NULL,
    text TEXT NOT NULL,
    PRIMARY KEY(object_id, position)) WITHOUT ROWID;
-- object_id uses component_id.
CREATE TABLE components(
    object_id INTEGER NOT NULL REFERENCES objects(id),
    position INTEGER NOT NULL,
    component_id INTEGER NOT NULL REFERENCES objects(id),
    PRIMARY KEY(object_id, position)) WITHOUT ROWID;
CREATE INDEX components_by_component ON components(component_id, object_id);
CREATE TABLE acl(
    object_id INTEGER NOT NULL REFERENCES objects(id),
    user_id INTEGER REFERENCES users(id),
    group_id INTEGER REFERENCES groups(id),
    rights INTEGER NOT NULL);
CREATE INDEX acl_by_object ON acl(object_id);
CREATE INDEX acl_by_user ON acl(user_id);
CREATE INDEX acl_by_group ON acl(group_id);
CREATE TABLE journal_entries(
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES projects(id),
    user_name TEXT NOT NULL,
    timestamp INTEGER NOT NULL,
    machine TEXT NOT NULL,
    transaction_type INTEGER NOT NULL);
-- The objects whose journal shows an entry.
CREATE TABLE journal_entry_objects(
    object_id INTEGER NOT NULL REFERENCES objects(id),
    entry_id INTEGER NOT NULL REFERENCES journal_entries(id),
    PRIMARY KEY(object_id, entry_id)) WITHOUT ROWID;
-- A change names its object by ID and type: it may be an object that no longer exists.
CREATE TABLE journal_changes(
    id INTEGER PRIMARY KEY,
    entry_id INTEGER NOT NULL REFERENCES journal_entries(id),
    position INTEGER NOT NULL,
    changed_guid TEXT NOT NULL,
    changed_type INTEGER NOT NULL,
    change_type INTEGER NOT NULL);
CREATE INDEX journal_changes_by_entry ON journal_changes(entry_id, position);
CREATE TABLE journal_change_comments(
    change_id INTEGER NOT NULL REFERENCES journal_changes(id),
    position INTEGER NOT NULL,
    text TEXT NOT NULL,
    PRIMARY KEY(change_id, position)) WITHOUT ROWID;
-- Typed definitions (metrics, prompts, filters, attributes, facts, property sets) come later:
-- objects.definition holds them until they get tables of their own.
)SQL";

} // namespace

namespace RepositorySchema {

// Expects a file without these tables: the statements have no IF NOT EXISTS, so a second run on
// the same file stops at the first CREATE TABLE.
void create(SqliteDatabase& db)
{
    // Has to come first, because SQLite compiles a statement against the existing tables and the
    // INSERT below needs meta.
    db.execute(Tables);
    auto& insert = db.prepare("INSERT INTO meta(key, value) VALUES (?1, ?2)");
    // One prepared statement writes both rows. Each round binds both parameters again, so nothing
    // of the first row is left in the second.
    insert.bind(1, QStringLiteral("format")).bind(2, QString::fromLatin1(FormatName)).run();
    insert.bind(1, QStringLiteral("version")).bind(2, QString::number(FormatVersion)).run();
}

// Returns quietly for a repository file and throws for anything else. The short way can only
// accept a file; every refusal and its message come from the longer way below.
void check(SqliteDatabase& db)
{
    // Every log-in opens the file twice, so ours are told by one statement; anything else takes
    // the way below, which says what is wrong.
    static constexpr const char* formatQuery = "SELECT value FROM meta WHERE key = 'format'";
    // Without a meta table the statement cannot be compiled. That is no error yet, so a null
    // result just leads on to the longer way.
    if (auto* format = db.tryPrepare(formatQuery)) {
        // A failure while reading is dropped here on purpose: the statements below touch the file
        // again and report the error themselves.
        try {
            StatementScope scope(*format);
            // The key is the primary key, so there is at most one row. No row, or another name,
            // falls through to the checks below.
            if (format->step() && format->text(0) == QLatin1String(FormatName))
                return;
        } catch (const MetadataError&) {
        }
    }
    // A file that is not a database, or a database of something else, fails here.
    auto& count = db.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'meta'");
    StatementScope scope(count);
    // count(*) gives a row even when nothing matches, so the usual refusal is a count of 0: a
    // valid SQLite database that has no meta table.
    if (!count.step() || count.int64(0) == 0)
        throw MetadataError(QStringLiteral("Cannot open the repository file '%1': not a metadata repository").arg(db.file()));
    // Ends the first query before the next one starts; its scope would otherwise keep it open
    // until the function returns.
    count.reset();
    auto& format = db.prepare(formatQuery);
    StatementScope formatScope(format);
    // Another program's database may have a meta table too. It is refused with the same message if
    // the format row is missing or holds another name.
    if (!format.step() || format.text(0) != QLatin1String(FormatName))
        throw MetadataError(QStringLiteral("Cannot open the repository file '%1': not a metadata repository").arg(db.file()));
}

}
