#include "repository/ProjectContext.h"

#include <sqlite3.h>

#include "metadata/service/MetadataError.h"
#include "repository/HeaderBlock.h"
#include "repository/HeaderQuery.h"
#include "repository/RepositoryObject.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

namespace {

// bit_or(x): the bitwise OR of a group's values (0 for none; NULL counts as 0).
void bitOrStep(sqlite3_context* context, int /*argc*/, sqlite3_value** argv)
{
    if (auto* sum = static_cast<sqlite3_int64*>(sqlite3_aggregate_context(context, sizeof(sqlite3_int64))))
        *sum |= sqlite3_value_int64(argv[0]);
    else
        sqlite3_result_error_nomem(context);
}

void bitOrFinal(sqlite3_context* context)
{
    const auto* sum = static_cast<sqlite3_int64*>(sqlite3_aggregate_context(context, 0));
    sqlite3_result_int64(context, sum ? *sum : 0);
}

void registerBitOr(SqliteDatabase& db)
{
    if (sqlite3_create_function_v2(db.handle(), "bit_or", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                   bitOrStep, bitOrFinal, nullptr) != SQLITE_OK)
        db.fail(QStringLiteral("bit_or"));
}

} // namespace

ProjectContext::ProjectContext(std::unique_ptr<SqliteDatabase> db, SourceConfig source, qint64 projectId,
                               QString projectName, bool journalEnabled, UserRecord user)
    : m_db(std::move(db)), m_source(std::move(source)), m_projectId(projectId), m_projectName(std::move(projectName)),
      m_journalEnabled(journalEnabled), m_user(std::move(user))
{
}

ProjectContext::~ProjectContext() = default;

void ProjectContext::loadAccess()
{
    // The session's rights live in a temporary table of this connection, so every header query
    // joins them in SQL. Only objects with an access list have a row.
    if (m_accessLoaded)
        m_db->execute("DELETE FROM temp.session_access");
    else
        m_db->execute("CREATE TEMP TABLE session_access(object_id INTEGER PRIMARY KEY, rights INTEGER NOT NULL)");
    m_accessLoaded = true;
    // One statement, from the access lists themselves (no pass over the objects of a large
    // project): rights add up over the user's own entries and those of the user's groups; the
    // other entries of a list count for nothing.
    registerBitOr(*m_db);
    m_db->prepare("INSERT INTO temp.session_access(object_id, rights)"
                  " SELECT a.object_id, bit_or(CASE WHEN a.user_id = ?2"
                  " OR a.group_id IN (SELECT group_id FROM group_members WHERE user_id = ?2) THEN a.rights ELSE 0 END)"
                  " FROM acl a CROSS JOIN objects o ON o.id = a.object_id WHERE o.project_id = ?1 GROUP BY a.object_id")
        .bind(1, m_projectId)
        .bind(2, m_user.id)
        .run();
}

std::shared_ptr<RepositoryObject> ProjectContext::header(const SqliteStatement& statement)
{
    auto block = std::make_shared<HeaderBlock>(shared_from_this());
    block->read(statement);
    return HeaderBlock::object(block, 0);
}

std::shared_ptr<HeaderBlock> ProjectContext::headers(SqliteStatement& statement)
{
    StatementScope scope(statement);
    auto block = std::make_shared<HeaderBlock>(shared_from_this());
    while (statement.step())
        block->read(statement);
    return block;
}

const std::pair<QString, QString>& ProjectContext::owner(qint64 userId)
{
    auto found = m_owners.find(userId);
    if (found == m_owners.end()) {
        auto& statement =
            m_db->prepare("SELECT guid, CASE WHEN full_name <> '' THEN full_name ELSE name END FROM users WHERE id = ?1");
        StatementScope scope(statement);
        statement.bind(1, userId);
        std::pair<QString, QString> owner;
        if (statement.step())
            owner = {statement.text(0), statement.text(1)};
        found = m_owners.insert(userId, std::move(owner));
    }
    return *found;
}

std::shared_ptr<RepositoryObject> ProjectContext::findByGuid(const QString& guid)
{
    static const std::string sql =
        std::string(HeaderQuery::Select) + " WHERE o.project_id = ?1 AND o.guid = ?2 AND" + HeaderQuery::visibleTo(3);
    auto& statement = m_db->prepare(sql);
    StatementScope scope(statement);
    statement.bind(1, m_projectId).bind(2, guid).bind(3, m_user.admin ? 1 : 0);
    return statement.step() ? header(statement) : nullptr;
}

std::shared_ptr<RepositoryObject> ProjectContext::findById(qint64 id)
{
    static const std::string sql =
        std::string(HeaderQuery::Select) + " WHERE o.id = ?1 AND o.project_id = ?2 AND" + HeaderQuery::visibleTo(3);
    auto& statement = m_db->prepare(sql);
    StatementScope scope(statement);
    statement.bind(1, id).bind(2, m_projectId).bind(3, m_user.admin ? 1 : 0);
    return statement.step() ? header(statement) : nullptr;
}

std::shared_ptr<RepositoryObject> ProjectContext::rootFolder()
{
    // The root is every user's way in, so its own rights do not hide it.
    static const std::string sql = std::string(HeaderQuery::Select) +
                                   " WHERE o.id = (SELECT root_id FROM project_roots WHERE project_id = ?1)";
    auto& statement = m_db->prepare(sql);
    StatementScope scope(statement);
    statement.bind(1, m_projectId);
    if (!statement.step())
        throw MetadataError(QStringLiteral("Project '%1' has no root folder.").arg(m_projectName));
    return header(statement);
}
