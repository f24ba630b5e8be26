#pragma once
#include <vector>

#include <QString>

#include "metadata/service/DataSource.h"

// The project sources of a platform prefix's machine hive, in the hive's order.
class RepositorySourceList : public IDataSourceEnumerator {
public:
    // An empty prefix means PlatformPrefix() at each Refresh().
    explicit RepositorySourceList(QString prefix) : m_prefix(std::move(prefix)) {}

    void Refresh() override;
    int Count() const override { return static_cast<int>(m_sources.size()); }
    Ref<IDataSource> Item(int index) const override;

private:
    QString m_prefix;
    std::vector<Ref<IDataSource>> m_sources;
};
