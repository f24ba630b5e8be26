#include "repository/ProjectContext.h"

#include <QHash>

#include "metadata/service/MetadataError.h"
#include "repository/HeaderQuery.h"
#include "repository/ObjectRow.h"
#include "repository/RepositoryObject.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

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
    m_db->execute("CREATE TEMP TABLE IF NOT EXISTS session_access(object_id INTEGER PRIMARY KEY, rights INTEGER NOT NULL)");
    m_db->execute("DELETE FROM temp.session_access");
    m_db->execute("BEGIN");
    try {
        // From the access lists themselves: no pass over the objects of a large project.
        m_db->prepare("INSERT OR IGNORE INTO temp.session_access(object_id, rights)"
                      " SELECT a.object_id, 0 FROM acl a CROSS JOIN objects o ON o.id = a.object_id WHERE o.project_id = ?1")
            .bind(1, m_projectId)
            .run();
        // Rights add up over the user's own entries and those of the user's groups.
        auto& entries = m_db->prepare(
            "SELECT a.object_id, a.rights FROM acl a CROSS JOIN objects o ON o.id = a.object_id"
            " WHERE o.project_id = ?1 AND (a.user_id = ?2"
            " OR a.group_id IN (SELECT group_id FROM group_members WHERE user_id = ?2))");
        QHash<qint64, qint64> rights;
        {
            StatementScope scope(entries);
            entries.bind(1, m_projectId).bind(2, m_user.id);
            while (entries.step())
                rights[entries.int64(0)] |= entries.int64(1);
        }
        auto& update = m_db->prepare("UPDATE temp.session_access SET rights = ?2 WHERE object_id = ?1");
        for (auto it = rights.cbegin(); it != rights.cend(); ++it)
            update.bind(1, it.key()).bind(2, it.value()).run();
        m_db->execute("COMMIT");
    } catch (...) {
        m_db->execute("ROLLBACK");
        throw;
    }
}

std::shared_ptr<RepositoryObject> ProjectContext::header(const SqliteStatement& statement)
{
    return RepositoryObject::make(shared_from_this(), HeaderQuery::read(statement));
}

std::vector<Ref<IObjectInfo>> ProjectContext::headers(SqliteStatement& statement)
{
    StatementScope scope(statement);
    std::vector<Ref<IObjectInfo>> result;
    while (statement.step())
        result.push_back(header(statement));
    return result;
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
