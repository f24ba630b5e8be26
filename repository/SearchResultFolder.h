#pragma once
#include <memory>

#include "metadata/service/Folder.h"
#include "metadata/service/Listing.h"
#include "repository/HeaderBlock.h"

// The result of a search: object headers in the search's order, with no folder of their own.
class SearchResultFolder : public virtual IFolder, public virtual IListingReads {
public:
    explicit SearchResultFolder(std::shared_ptr<HeaderBlock> items) : m_items(std::move(items)) {}

    int Count() const override { return static_cast<int>(m_items->size()); }
    Ref<IObjectInfo> Item(int index) const override;
    Ref<IObjectInfo> FolderInfo() const override;
    int ItemCount() const override { return 0; }
    std::shared_ptr<void> BeginListing() const override;

private:
    std::shared_ptr<HeaderBlock> m_items;
};
