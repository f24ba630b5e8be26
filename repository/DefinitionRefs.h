#pragma once
#include <memory>

#include <QJsonValue>
#include <QString>

#include "metadata/service/As.h"

class ProjectContext;
class RepositoryObject;

// Objects that a typed definition names by ID, found through the session (so rights apply).
namespace DefinitionRefs {

// Null when the value names no object; throws MetadataError when the object is not there.
std::shared_ptr<RepositoryObject> find(ProjectContext& context, const QJsonValue& id);
// As find(), but no reference throws too; `what` names the missing part.
std::shared_ptr<RepositoryObject> require(ProjectContext& context, const QJsonValue& id, const QString& what);

template <class T>
Ref<T> view(ProjectContext& context, const QJsonValue& id)
{
    auto object = find(context, id);
    return object ? as<T>(object) : nullptr;
}

}
