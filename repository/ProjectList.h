/*
 * Wraps a vector of data sources set at construction as an enumerator; Refresh does nothing, so
 * Count and the order stay as they were given.
 */
#pragma once
#include <vector>

#include "metadata/service/DataSource.h"

// The projects of a logged-in project source.
class ProjectList : public IDataSourceEnumerator {
public:
    explicit ProjectList(std::vector<Ref<IDataSource>> projects) : m_projects(std::move(projects)) {}

    void Refresh() override {}
    int Count() const override { return static_cast<int>(m_projects.size()); }
    Ref<IDataSource> Item(int index) const override;

private:
    std::vector<Ref<IDataSource>> m_projects;
};
