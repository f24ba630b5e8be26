/*
 * Keeps headers in the order they were added, duplicates included. The reference from objects()
 * shows later changes, but Add and clear invalidate iterators into it.
 */
#pragma once
#include <vector>

#include "metadata/service/Search.h"

class SearchObjectList : public ISearchObjects {
public:
    void Add(const Ref<IMetadataObject>& object) override;
    int Count() const override { return static_cast<int>(m_objects.size()); }
    Ref<IObjectInfo> Item(int index) const override;

    const std::vector<Ref<IObjectInfo>>& objects() const { return m_objects; }
    void clear() { m_objects.clear(); }

private:
    std::vector<Ref<IObjectInfo>> m_objects;
};
