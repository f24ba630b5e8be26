#include "repository/ProjectContext.h"

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

std::string_view view(const Utf8Text& text)
{
    return {text.data ? text.data : "", static_cast<std::size_t>(text.size)};
}

} // namespace

// What one listing has read: every block of headers read while it runs (and the one it was
// begun with), found again by ID and row id; the owners and the objects that were not there.
// It goes with the listing, so the next one reads afresh. The listing reads inside one read
// transaction, so no other connection's commit lands while it runs; should the file change all the
// same, what it read is forgotten.
struct ProjectContext::Listing {
    // A listing that looks up only a few objects (a folder's contents: the folder again) reads
    // them; one that looks up more has its blocks indexed.
    static constexpr int IndexAfter = 8;

    int depth = 0;
    // The listing's own read transaction: SQLite locks and looks at the file once for all of
    // it, and every row reads the same state; another client's commit shows at the next listing.
    bool ownTransaction = false;
    int lookups = 0;
    quint64 generation = 0;
    QHash<qint64, std::pair<QString, QString>> owners;
    std::vector<std::shared_ptr<HeaderBlock>> blocks;
    std::size_t indexed = 0;
    // The keys are the blocks' own texts, which live as long as the blocks held here.
    std::unordered_map<std::string_view, const RepositoryObject*> byGuid;
    std::unordered_map<qint64, const RepositoryObject*> byId;
    std::unordered_set<std::string> missingGuids;
    std::unordered_set<qint64> missingIds;

    // Forgets everything when the repository changed since it was read.
    void renew(ProjectContext& context)
    {
        const quint64 now = context.generation();
        if (now == generation)
            return;
        generation = now;
        owners.clear();
        byGuid.clear();
        byId.clear();
        missingGuids.clear();
        missingIds.clear();
        blocks.clear();
        indexed = 0;
    }

    // Adds the blocks read since the last look; only what the session user may see, as a
    // look-up would give it (the root folder is read whatever its rights).
    void index(const ProjectContext& context)
    {
        for (; indexed < blocks.size(); ++indexed) {
            const HeaderBlock& block = *blocks[indexed];
            // A block read before the repository last changed is not what it holds now.
            if (block.generation() != generation)
                continue;
            for (std::size_t i = 0; i < block.size(); ++i) {
                const RepositoryObject& object = block.at(i);
                if (!context.visible(object.row().access))
                    continue;
                byGuid.emplace(view(object.row().guid), &object);
                byId.emplace(object.row().id, &object);
            }
        }
    }
};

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
    keep(block);
    return HeaderBlock::object(block, 0);
}

std::shared_ptr<HeaderBlock> ProjectContext::headers(SqliteStatement& statement)
{
    StatementScope scope(statement);
    auto block = std::make_shared<HeaderBlock>(shared_from_this());
    while (statement.step())
        block->read(statement);
    keep(block);
    return block;
}

void ProjectContext::keep(const std::shared_ptr<HeaderBlock>& block)
{
    if (m_listing && block && block->context().get() == this)
        m_listing->blocks.push_back(block);
}

std::pair<QString, QString> ProjectContext::owner(qint64 userId)
{
    if (m_listing) {
        m_listing->renew(*this);
        if (auto found = m_listing->owners.constFind(userId); found != m_listing->owners.cend())
            return *found;
    }
    auto& statement =
        m_db->prepare("SELECT guid, CASE WHEN full_name <> '' THEN full_name ELSE name END FROM users WHERE id = ?1");
    StatementScope scope(statement);
    statement.bind(1, userId);
    std::pair<QString, QString> owner;
    if (statement.step())
        owner = {statement.text(0), statement.text(1)};
    if (m_listing)
        m_listing->owners.insert(userId, owner);
    return owner;
}

std::shared_ptr<RepositoryObject> ProjectContext::findByGuid(const QString& guid)
{
    std::string key;
    if (m_listing) {
        m_listing->renew(*this);
        if (++m_listing->lookups > Listing::IndexAfter)
            m_listing->index(*this);
        key = guid.toStdString();
        if (const auto found = m_listing->byGuid.find(key); found != m_listing->byGuid.end())
            return found->second->self();
        if (m_listing->missingGuids.count(key))
            return nullptr;
    }
    static const std::string sql =
        std::string(HeaderQuery::Select) + " WHERE o.project_id = ?1 AND o.guid = ?2 AND" + HeaderQuery::visibleTo(3);
    auto& statement = m_db->prepare(sql);
    StatementScope scope(statement);
    statement.bind(1, m_projectId).bind(2, guid).bind(3, m_user.admin ? 1 : 0);
    auto object = statement.step() ? header(statement) : nullptr;
    if (m_listing && !object)
        m_listing->missingGuids.insert(std::move(key));
    return object;
}

std::shared_ptr<RepositoryObject> ProjectContext::findById(qint64 id)
{
    if (m_listing) {
        m_listing->renew(*this);
        if (++m_listing->lookups > Listing::IndexAfter)
            m_listing->index(*this);
        if (const auto found = m_listing->byId.find(id); found != m_listing->byId.end())
            return found->second->self();
        if (m_listing->missingIds.count(id))
            return nullptr;
    }
    static const std::string sql =
        std::string(HeaderQuery::Select) + " WHERE o.id = ?1 AND o.project_id = ?2 AND" + HeaderQuery::visibleTo(3);
    auto& statement = m_db->prepare(sql);
    StatementScope scope(statement);
    statement.bind(1, id).bind(2, m_projectId).bind(3, m_user.admin ? 1 : 0);
    auto object = statement.step() ? header(statement) : nullptr;
    if (m_listing && !object)
        m_listing->missingIds.insert(id);
    return object;
}

std::shared_ptr<void> ProjectContext::beginListing(const std::shared_ptr<HeaderBlock>& known)
{
    class Hold {
    public:
        explicit Hold(std::shared_ptr<ProjectContext> context) : m_context(std::move(context)) {}
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { m_context->endListing(); }

    private:
        std::shared_ptr<ProjectContext> m_context;
    };
    if (!m_listing) {
        auto listing = std::make_unique<Listing>();
        if (sqlite3_get_autocommit(m_db->handle())) {
            m_db->execute("BEGIN");
            listing->ownTransaction = true;
            // A read takes the file's lock at once, so the counter read next is the state every
            // row reads; a file that cannot be read fails at the listing's own first read.
            try {
                m_db->execute("PRAGMA schema_version");
            } catch (const MetadataError&) {
            }
        }
        listing->generation = readGeneration();
        m_listing = std::move(listing);
    }
    ++m_listing->depth;
    try {
        keep(known);
        return std::make_shared<Hold>(shared_from_this());
    } catch (...) {
        endListing();
        throw;
    }
}

void ProjectContext::endListing() noexcept
{
    // The listing's objects may still be held by the windows; its index of them goes.
    if (m_listing && --m_listing->depth == 0) {
        const bool ownTransaction = m_listing->ownTransaction;
        m_listing.reset();
        if (ownTransaction)
            m_db->rollback(); // it only read
    }
}

quint64 ProjectContext::generation()
{
    // No other connection commits while a listing holds its read transaction.
    if (m_listing && m_listing->ownTransaction)
        return m_listing->generation;
    // Looked at no more often than this: a listing asks for every value of every row.
    constexpr auto Interval = std::chrono::microseconds(20);
    if (m_generation != 0 && std::chrono::steady_clock::now() - m_checked < Interval)
        return m_generation;
    return readGeneration();
}

quint64 ProjectContext::readGeneration()
{
    m_checked = std::chrono::steady_clock::now();
    quint32 counter = 0;
    const bool known = m_db->changeCounter(counter);
    if (!known || !m_counterKnown || counter != m_counter)
        ++m_generation;
    m_counterKnown = known;
    m_counter = counter;
    return m_generation;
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
