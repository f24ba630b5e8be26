/*
 * Collects the objects that a search refers to, storing each one as its IObjectInfo header.
 */
#include "repository/SearchObjectList.h"

#include "metadata/service/As.h"
#include "repository/ItemList.h"

void SearchObjectList::Add(const Ref<IMetadataObject>& object)
{
    // Only an object that is a definition and not also a header is asked for its Info(); one that
    // is both, such as UserObject, is stored as itself.
    if (auto definition = std::dynamic_pointer_cast<IObjectDefinition>(object.shared()); definition && !std::dynamic_pointer_cast<IObjectInfo>(object.shared()))
        m_objects.push_back(definition->Info());
    else
        m_objects.push_back(as<IObjectInfo>(object));
}

Ref<IObjectInfo> SearchObjectList::Item(int index) const
{
    return m_objects[ItemList<IObjectList, IObjectInfo>::checkIndex(index, Count())];
}
