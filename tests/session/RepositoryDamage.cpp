/*
 * Damages a repository database the way other users and faulty tools would, writing through a
 * SQLite connection that one object opens and closes. Its methods build short-lived statements,
 * directly or through small helpers that run SQL, so none is left open when a method returns. A
 * caller first turns a project name into its row id, then picks object ids and hands them to the
 * methods that delete, renumber or cut off rows; 0 stands for a row that was not found. Deleting
 * an object and damaging the definitions each run in one transaction, and a failing SQL step
 * surfaces as std::runtime_error.
 */
#include "RepositoryDamage.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

namespace session {

namespace {

// The connection holds the text of its latest error alone, so this has to be called before
// anything else uses the connection.
std::runtime_error sqlError(sqlite3* db, const char* what)
{
    return std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// One prepared statement, finalized on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
        : m_db(db)
    {
        // A failed prepare leaves the pointer null, and the destructor does not run for a
        // half-built object, so throwing here leaks nothing.
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw sqlError(db, sql);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in ?1. Returning the statement lets calls be chained.
    Statement& bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement& bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; utf8 is gone when this function
        // returns, long before the statement runs.
        sqlite3_bind_text(m_statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is there.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw sqlError(m_db, "step");
        return false;
    }
    // Columns count from 0, unlike parameters. A NULL reads as 0.
    qint64 int64(int column) const { return sqlite3_column_int64(m_statement, column); }
    QString text(int column) const
    {
        // The text is fetched before its length, because fetching may convert the value and change
        // its byte count. A NULL column becomes a null QString.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column)) : QString();
    }
    // Gives the highest parameter number, not the number of uses: a statement with ?1 twice counts
    // 1.
    int parameterCount() const { return sqlite3_bind_parameter_count(m_statement); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// Text that is not valid JSON, or not an object, yields an empty object.
QJsonObject parsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString written(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

RepositoryDamage::RepositoryDamage(const QString& file)
{
    const QByteArray path = file.toLocal8Bit();
    // SQLite usually hands back a connection even when opening fails. The message is copied out of
    // it first, then it is closed here, since the destructor does not run after a throwing
    // constructor.
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = "cannot open " + path.toStdString() + ": " + sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        throw std::runtime_error(message);
    }
    // The program reads the same file between our writes; it never holds a lock for long.
    sqlite3_busy_timeout(m_db, 5000);
}

RepositoryDamage::~RepositoryDamage()
{
    sqlite3_close(m_db);
}

void RepositoryDamage::exec(const char* sql)
{
    char* message = nullptr;
    // SQLite allocates the message; it is copied and freed before the throw, which would otherwise
    // lose it.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = std::string(sql) + ": " + (message ? message : "?");
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

void RepositoryDamage::execWith(const char* sql, qint64 a, qint64 b)
{
    Statement statement(m_db, sql);
    statement.bind(1, a);
    // Statements with a single parameter leave b unused, as binding a parameter that does not
    // exist is an error.
    if (statement.parameterCount() > 1)
        statement.bind(2, b);
    while (statement.step()) {
    }
}

// Reads all rows into memory, so the query is finished before the caller starts to change the same
// tables.
std::vector<qint64> RepositoryDamage::ids(const char* sql, qint64 a)
{
    Statement statement(m_db, sql);
    statement.bind(1, a);
    std::vector<qint64> result;
    while (statement.step())
        result.push_back(statement.int64(0));
    return result;
}

qint64 RepositoryDamage::projectId(const QString& projectName)
{
    Statement statement(m_db, "SELECT id FROM projects WHERE name = ?1 ORDER BY id LIMIT 1");
    statement.bind(1, projectName);
    return statement.step() ? statement.int64(0) : 0;
}

// The join drops a root id whose object row is missing, so a project damaged by dropRootRow() or
// pointRootNowhere() gives 0 here.
qint64 RepositoryDamage::rootFolder(qint64 project)
{
    Statement statement(m_db, "SELECT r.root_id FROM project_roots r JOIN objects o ON o.id = r.root_id"
                              " WHERE r.project_id = ?1");
    statement.bind(1, project);
    return statement.step() ? statement.int64(0) : 0;
}

std::vector<qint64> RepositoryDamage::objects(qint64 project, bool foldersOnly)
{
    // The root is the row without a parent, which the parent_id test leaves out.
    return ids(foldersOnly ? "SELECT id FROM objects WHERE project_id = ?1 AND is_folder = 1 AND parent_id IS NOT NULL"
                             " ORDER BY id"
                           : "SELECT id FROM objects WHERE project_id = ?1 AND parent_id IS NOT NULL ORDER BY id",
               project);
}

QString RepositoryDamage::describe(qint64 object)
{
    Statement statement(m_db, "SELECT name, type, guid FROM objects WHERE id = ?1");
    statement.bind(1, object);
    if (!statement.step())
        return QStringLiteral("row %1 (gone)").arg(object);
    return QStringLiteral("'%1' (type %2, ID %3)").arg(statement.text(0)).arg(statement.int64(1)).arg(statement.text(2));
}

void RepositoryDamage::deleteObject(qint64 object, bool withContents)
{
    std::vector<qint64> doomed{object};
    if (withContents) {
        // The query starts with the object itself and adds children level by level. The ids are
        // collected up front because the deletions remove the parent links it follows.
        doomed = ids("WITH RECURSIVE below(id) AS (SELECT ?1 UNION ALL SELECT o.id FROM objects o JOIN below b"
                     " ON o.parent_id = b.id) SELECT id FROM below",
                     object);
    }
    // Takes the write lock at the start, so waiting for the program's reads happens here and not
    // halfway through the deletions.
    exec("BEGIN IMMEDIATE");
    try {
        for (const qint64 id : doomed) {
            // The object may own components or be a component of another; both kinds of row go.
            execWith("DELETE FROM components WHERE object_id = ?1 OR component_id = ?1", id);
            execWith("DELETE FROM acl WHERE object_id = ?1", id);
            execWith("DELETE FROM comments WHERE object_id = ?1", id);
            execWith("DELETE FROM journal_entry_objects WHERE object_id = ?1", id);
            // Shortcuts to the deleted object stay, but lose their target.
            execWith("UPDATE objects SET target_id = NULL WHERE target_id = ?1", id);
            execWith("DELETE FROM objects WHERE id = ?1", id);
        }
        exec("COMMIT");
    } catch (...) {
        // Undoes the partial deletion, then passes the first error on.
        exec("ROLLBACK");
        throw;
    }
}

void RepositoryDamage::giveNewId(qint64 object, const QString& guid)
{
    Statement statement(m_db, "UPDATE objects SET guid = ?2 WHERE id = ?1");
    statement.bind(1, object).bind(2, guid);
    statement.step();
}

// The row in project_roots stays and still names the deleted object.
void RepositoryDamage::dropRootRow(qint64 project)
{
    const qint64 root = rootFolder(project);
    if (root != 0)
        execWith("DELETE FROM objects WHERE id = ?1", root);
}

// A gap of 1000 above the highest id: with 412 as the highest the result is 1412, and with no
// objects it is 1000.
qint64 RepositoryDamage::missingRow()
{
    Statement statement(m_db, "SELECT coalesce(max(id), 0) + 1000 FROM objects");
    return statement.step() ? statement.int64(0) : 1000;
}

void RepositoryDamage::pointRootNowhere(qint64 project)
{
    execWith("UPDATE project_roots SET root_id = ?2 WHERE project_id = ?1", project, missingRow());
}

void RepositoryDamage::denyRoot(qint64 project, const QString& userName)
{
    const qint64 root = rootFolder(project);
    Statement user(m_db, "SELECT id FROM users WHERE name = ?1");
    user.bind(1, userName);
    // Without a root row or such a user nothing is changed.
    if (root == 0 || !user.step())
        return;
    const qint64 userId = user.int64(0);
    // The old entry is removed first, so the user ends up with one entry for the root, the one
    // with rights 0.
    execWith("DELETE FROM acl WHERE object_id = ?1 AND user_id = ?2", root, userId);
    execWith("INSERT INTO acl(object_id, user_id, rights) VALUES(?1, ?2, 0)", root, userId);
    execWith("UPDATE objects SET has_acl = 1 WHERE id = ?1", root);
}

QStringList RepositoryDamage::damageDefinitions()
{
    QStringList done;
    std::vector<std::pair<qint64, QString>> rewrites;
    // Of the metrics with no transformation to lose, just the first gives up its whole definition.
    // With A holding a transformation and B and C without, A loses it, B is set to NULL and C
    // stays intact.
    qint64 metricWithoutDefinition = 0;
    {
        // The rows are read to the end in this block and the new texts kept aside, so the
        // statement is closed before the write transaction begins.
        Statement statement(m_db, "SELECT id, type, definition, name FROM objects WHERE definition IS NOT NULL"
                                  " AND type IN (4, 12) ORDER BY id");
        while (statement.step()) {
            const qint64 id = statement.int64(0);
            QJsonObject definition = parsed(statement.text(2));
            bool changed = false;
            if (statement.int64(1) == 4) {
                // A level unit of the transformation kind without its transformation.
                QJsonArray levels = definition.value(QStringLiteral("levels")).toArray();
                for (qsizetype i = 0; i < levels.size(); ++i) {
                    QJsonObject level = levels[i].toObject();
                    if (level.contains(QStringLiteral("transformation"))) {
                        level.remove(QStringLiteral("transformation"));
                        // toObject() returned a copy, so the shortened level has to be put back
                        // into the array, and the array into the definition below.
                        levels[i] = level;
                        changed = true;
                    }
                }
                if (changed) {
                    definition.insert(QStringLiteral("levels"), levels);
                    done << QStringLiteral("metric '%1': a level unit without its transformation").arg(statement.text(3));
                } else if (metricWithoutDefinition == 0) {
                    metricWithoutDefinition = id;
                    done << QStringLiteral("metric '%1': no definition").arg(statement.text(3));
                }
            } else if (definition.contains(QStringLiteral("children"))) {
                // A parent attribute without its children collection.
                definition.remove(QStringLiteral("children"));
                changed = true;
                done << QStringLiteral("attribute '%1': no children collection").arg(statement.text(3));
            }
            if (changed)
                rewrites.emplace_back(id, written(definition));
        }
    }
    exec("BEGIN IMMEDIATE");
    try {
        for (const auto& [id, text] : rewrites) {
            Statement update(m_db, "UPDATE objects SET definition = ?2 WHERE id = ?1");
            update.bind(1, id).bind(2, text);
            update.step();
        }
        if (metricWithoutDefinition != 0)
            execWith("UPDATE objects SET definition = NULL WHERE id = ?1", metricWithoutDefinition);
        // Prompts without their components.
        exec("DELETE FROM components WHERE object_id IN (SELECT id FROM objects WHERE type = 10)");
        done << QStringLiteral("every prompt: no components");
        // Shortcuts without a target: one with none at all, one whose target row is gone.
        const auto shortcuts = ids("SELECT id FROM objects WHERE type = 18 AND project_id >= ?1 ORDER BY id", 0);
        if (!shortcuts.empty()) {
            execWith("UPDATE objects SET target_id = NULL WHERE id = ?1", shortcuts.front());
            done << QStringLiteral("shortcut ") + describe(shortcuts.front()) + QStringLiteral(": no target");
        }
        if (shortcuts.size() > 1) {
            // The second shortcut gets an id that no object has, a different fault from the NULL
            // of the first.
            execWith("UPDATE objects SET target_id = ?2 WHERE id = ?1", shortcuts[1], missingRow());
            done << QStringLiteral("shortcut ") + describe(shortcuts[1]) + QStringLiteral(": target row gone");
        }
        exec("COMMIT");
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
    return done;
}

} // namespace session
