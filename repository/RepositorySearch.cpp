/*
 * Collects search criteria and turns them into a single SQL query over the project's objects.
 * Callers fill the shared type and used-object lists and set flags and dates; Execute() builds the
 * text from the criteria that are set, binds the matching parameters and wraps the visible hits in
 * a folder. The parameter numbers are fixed: 1 project, 2 administrator, 3 types, 4 used objects,
 * 5 and 6 the time window.
 */
#include "repository/RepositorySearch.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "repository/HeaderQuery.h"
#include "repository/ProjectContext.h"
#include "repository/RepositoryObject.h"
#include "repository/SearchObjectList.h"
#include "repository/SearchResultFolder.h"
#include "repository/SearchTypeList.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

RepositorySearch::RepositorySearch(std::shared_ptr<ProjectContext> context)
    : m_context(std::move(context)), m_types(std::make_shared<SearchTypeList>()),
      m_used(std::make_shared<SearchObjectList>())
{
}

void RepositorySearch::Reset()
{
    // The lists are emptied in place and not replaced, so references that callers got from Types()
    // and UsedObjects() stay connected to this search.
    m_types->clear();
    m_used->clear();
    m_flags = 0;
    m_begin = {};
    m_end = {};
}

Ref<ISearchTypes> RepositorySearch::Types() const
{
    return m_types;
}

Ref<ISearchObjects> RepositorySearch::UsedObjects() const
{
    return m_used;
}

QString RepositorySearch::usedObjectIds() const
{
    // Row ids of the used objects in this project, as a JSON array bound to one parameter.
    QJsonArray ids;
    auto& lookup = m_context->db().prepare("SELECT id FROM objects WHERE project_id = ?1 AND guid = ?2");
    for (const auto& object : m_used->objects()) {
        const auto* own = dynamic_cast<const RepositoryObject*>(object.get());
        // The row id can be used directly only if the object comes from this very context. Others
        // are looked up by guid, and those unknown in this project are dropped.
        if (own && own->context() == m_context) {
            ids.append(own->rowId());
            continue;
        }
        StatementScope scope(lookup);
        lookup.bind(1, m_context->projectId()).bind(2, object->ID());
        if (lookup.step())
            ids.append(lookup.int64(0));
    }
    return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
}

Ref<IFolder> RepositorySearch::Execute(int /*domain: always the whole project*/)
{
    // The used objects' look-ups and the search read as one.
    const auto listing = m_context->beginListing();
    enum class Dependents { None, Direct, Recurring };
    // Used objects alone already ask for direct dependents, even without the flag. If 7 contains 5
    // and 9 contains 7, a search for 5 finds 7 directly, and 7 and 9 recurringly.
    Dependents dependents = Dependents::None;
    if (m_flags & SearchFlag::RecurringDependents)
        dependents = Dependents::Recurring;
    else if ((m_flags & SearchFlag::Dependents) || m_used->Count() > 0)
        dependents = Dependents::Direct;
    const bool byTypes = m_types->Count() > 0;
    const char* time = (m_flags & SearchFlag::ModificationTime) ? "o.modified" : "o.created";

    // Put together from constant fragments only; every value is a bound parameter.
    std::string sql;
    // UNION drops rows already found, so the recursion ends even if components form a cycle.
    if (dependents == Dependents::Recurring)
        sql += "WITH RECURSIVE dependents(id) AS ("
               " SELECT c.object_id FROM components c WHERE c.component_id IN (SELECT value FROM json_each(?4))"
               " UNION"
               " SELECT c.object_id FROM components c JOIN dependents d ON c.component_id = d.id) ";
    sql += HeaderQuery::Select;
    // The project's root folder has no parent and is therefore never a hit.
    sql += " WHERE o.project_id = ?1 AND o.parent_id IS NOT NULL AND" + HeaderQuery::visibleTo(2);
    if (byTypes)
        sql += " AND o.type IN (SELECT value FROM json_each(?3))";
    if (dependents == Dependents::Recurring)
        sql += " AND o.id IN (SELECT id FROM dependents)";
    else if (dependents == Dependents::Direct)
        sql += " AND o.id IN (SELECT c.object_id FROM components c"
               " WHERE c.component_id IN (SELECT value FROM json_each(?4)))";
    // The window includes its start and excludes its end: from 1000 to 2000, a time of 1000
    // matches and 2000 does not.
    if (m_begin.isValid())
        sql += std::string(" AND ") + time + " >= ?5";
    if (m_end.isValid())
        sql += std::string(" AND ") + time + " < ?6";
    // The guid settles the order of objects with equal times.
    sql += std::string(" ORDER BY ") + time + ", o.guid";

    auto& statement = m_context->db().prepare(sql);
    statement.bind(1, m_context->projectId()).bind(2, m_context->isAdmin() ? 1 : 0);
    // From here on, each value is bound under the same condition that put its parameter into the
    // text; SQLite rejects an index above the highest one used.
    if (byTypes) {
        QJsonArray types;
        for (int type : m_types->types())
            types.append(type);
        statement.bind(3, QString::fromUtf8(QJsonDocument(types).toJson(QJsonDocument::Compact)));
    }
    if (dependents != Dependents::None) {
        // If no used object could be resolved this is "[]", which matches nothing, so the search
        // finds no objects.
        const QString ids = usedObjectIds();
        statement.bind(4, ids);
    }
    if (m_begin.isValid())
        statement.bind(5, m_begin.toMSecsSinceEpoch());
    if (m_end.isValid())
        statement.bind(6, m_end.toMSecsSinceEpoch());
    return std::make_shared<SearchResultFolder>(m_context->headers(statement));
}
