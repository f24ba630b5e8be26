/*
 * Reads a search's type numbers by checked index.
 */
#include "repository/SearchTypeList.h"

#include "repository/ItemList.h"

int SearchTypeList::Item(int index) const
{
    return m_types[ItemList<IObjectList, IObjectInfo>::checkIndex(index, Count())];
}
