/*
 * Resolves IDs from definitions in two steps: find() tells a missing reference from a broken one,
 * and require() builds on it to refuse the missing one too.
 */
#include "repository/DefinitionRefs.h"

#include "metadata/service/MetadataError.h"
#include "repository/ProjectContext.h"
#include "repository/RepositoryObject.h"

namespace DefinitionRefs {

std::shared_ptr<RepositoryObject> find(ProjectContext& context, const QJsonValue& id)
{
    // A missing key or a value that is not a string reads as empty here and so counts as no
    // reference.
    const QString guid = id.toString();
    if (guid.isEmpty())
        return nullptr;
    auto object = context.findByGuid(guid);
    if (!object)
        throw MetadataError(QStringLiteral("The object with ID '%1' was not found.").arg(guid));
    return object;
}

std::shared_ptr<RepositoryObject> require(ProjectContext& context, const QJsonValue& id, const QString& what)
{
    auto object = find(context, id);
    if (!object)
        throw MetadataError(QStringLiteral("The definition names no %1.").arg(what));
    return object;
}

}
