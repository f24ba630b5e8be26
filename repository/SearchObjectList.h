#pragma once
#include <vector>

#include "metadata/service/Search.h"

class SearchObjectList : public ISearchObjects {
public:
    void Add(const std::shared_ptr<IMetadataObject>& object) override;
    int Count() const override { return static_cast<int>(m_objects.size()); }
    std::shared_ptr<IObjectInfo> Item(int index) const override;

    const std::vector<std::shared_ptr<IObjectInfo>>& objects() const { return m_objects; }
    void clear() { m_objects.clear(); }

private:
    std::vector<std::shared_ptr<IObjectInfo>> m_objects;
};
