#include "repository/ProjectList.h"

#include "metadata/service/ObjectInfo.h"
#include "repository/ItemList.h"

std::shared_ptr<IDataSource> ProjectList::Item(int index) const
{
    return m_projects[ItemList<IObjectList, IObjectInfo>::checkIndex(index, Count())];
}
