/*
 * Serves search results out of a shared HeaderBlock: items are fetched from the block by index,
 * and listings are started by the project context that the block belongs to.
 */
#include "repository/SearchResultFolder.h"

#include "metadata/service/MetadataError.h"
#include "repository/ItemList.h"
#include "repository/ProjectContext.h"

Ref<IObjectInfo> SearchResultFolder::Item(int index) const
{
    return HeaderBlock::item(m_items, ItemList<IObjectList, IObjectInfo>::checkIndex(index, Count()));
}

std::shared_ptr<void> SearchResultFolder::BeginListing() const
{
    return m_items->context()->beginListing(m_items);
}

Ref<IObjectInfo> SearchResultFolder::FolderInfo() const
{
    // There is no header to return, so callers must be ready for the exception.
    throw MetadataError(QStringLiteral("A search result has no folder of its own."));
}
