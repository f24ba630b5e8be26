#include "repository/SearchResultFolder.h"

#include "metadata/service/MetadataError.h"
#include "repository/ItemList.h"

Ref<IObjectInfo> SearchResultFolder::Item(int index) const
{
    return HeaderBlock::item(m_items, ItemList<IObjectList, IObjectInfo>::checkIndex(index, Count()));
}

Ref<IObjectInfo> SearchResultFolder::FolderInfo() const
{
    throw MetadataError(QStringLiteral("A search result has no folder of its own."));
}
