/*
 * Gathers the criteria of a search (flags, a date range, types and used objects) until Execute is
 * called with a domain and hands the result back as a folder.
 */
#pragma once
#include <memory>

#include "metadata/service/Search.h"

class ProjectContext;
class SearchObjectList;
class SearchTypeList;

// A search of the open project, run as one SQL query (dependents through the component
// edges, recurring dependents through a recursive CTE).
class RepositorySearch : public ISearch {
public:
    explicit RepositorySearch(std::shared_ptr<ProjectContext> context);

    void Reset() override;
    Ref<ISearchTypes> Types() const override;
    Ref<ISearchObjects> UsedObjects() const override;
    void setFlags(int flags) override { m_flags = flags; }
    int Flags() const override { return m_flags; }
    using ISearch::setBeginDate;
    using ISearch::setEndDate;
    // Overriding one setBeginDate hides the base class's other overloads of that name; the using
    // lines above keep them callable, and likewise for setEndDate.
    void setBeginDate(const QDateTime& begin) override { m_begin = begin; }
    QDateTime BeginDate() const override { return m_begin; }
    void setEndDate(const QDateTime& end) override { m_end = end; }
    QDateTime EndDate() const override { return m_end; }
    Ref<IFolder> Execute(int domain) override;

private:
    QString usedObjectIds() const;

    // Forward declarations are enough for these members, since a shared_ptr keeps the deleter it
    // was created with.
    std::shared_ptr<ProjectContext> m_context;
    std::shared_ptr<SearchTypeList> m_types;
    std::shared_ptr<SearchObjectList> m_used;
    int m_flags = 0;
    QDateTime m_begin;
    QDateTime m_end;
};
