#pragma once
#include <vector>

#include "metadata/service/Folder.h"

// The result of a search: object headers in the search's order, with no folder of their own.
class SearchResultFolder : public IFolder {
public:
    explicit SearchResultFolder(std::vector<Ref<IObjectInfo>> items) : m_items(std::move(items)) {}

    int Count() const override { return static_cast<int>(m_items.size()); }
    Ref<IObjectInfo> Item(int index) const override;
    Ref<IObjectInfo> FolderInfo() const override;
    int ItemCount() const override { return 0; }

private:
    std::vector<Ref<IObjectInfo>> m_items;
};
