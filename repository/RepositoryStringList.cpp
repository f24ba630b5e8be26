/*
 * Gives indexed access to a fixed list of strings, with the index passed through the same
 * checkIndex as the object lists.
 */
#include "repository/RepositoryStringList.h"

#include "metadata/service/ObjectInfo.h"
#include "repository/ItemList.h"

int RepositoryStringList::Count() const
{
    return static_cast<int>(m_items.size());
}

QString RepositoryStringList::Item(int index) const
{
    return m_items.at(static_cast<qsizetype>(ItemList<IObjectList, IObjectInfo>::checkIndex(index, Count())));
}
