#include <memory>

#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/Metadata.h"

namespace modMetadata {

namespace {

// One search over the open project for the objects that use the given one; the flag says
// whether only direct users count. Nothing else is set: no types, no dates, no folder.
Ref<IFolder> runUsedBySearch(const Ref<IObjectDefinition>& object, int flags)
{
    if (!modMain::objSession)
        throw MetadataError(QStringLiteral("No project is open"));
    const auto source = modMain::objSession->ObjectSource();
    const auto search = as<ISearch>(source->NewObject(ObjectType::Search));
    search->Reset();
    search->UsedObjects()->Add(as<IObjectInfo>(object));
    search->setFlags(flags);
    return search->Execute(1);
}

} // namespace

Ref<IFolder> SearchDependents(const Ref<IObjectDefinition>& object)
{
    return runUsedBySearch(object, SearchFlag::Dependents);
}

Ref<IFolder> SearchRecurringDependents(const Ref<IObjectDefinition>& object)
{
    return runUsedBySearch(object, SearchFlag::RecurringDependents);
}

} // namespace modMetadata
