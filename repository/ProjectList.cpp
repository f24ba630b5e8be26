/*
 * Returns the project at the position checkIndex gives for the index and count.
 */
#include "repository/ProjectList.h"

#include "metadata/service/ObjectInfo.h"
#include "repository/ItemList.h"

Ref<IDataSource> ProjectList::Item(int index) const
{
    return m_projects[ItemList<IObjectList, IObjectInfo>::checkIndex(index, Count())];
}
