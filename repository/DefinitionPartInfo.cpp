/*
 * Answers the header questions that a part of a definition has no data for. Owner and definition
 * throw with the part's name, while comments and components give empty lists, so callers can loop
 * over them without a null check.
 */
#include "repository/DefinitionPartInfo.h"

#include "metadata/service/MetadataError.h"
#include "repository/ItemList.h"
#include "repository/RepositorySchema.h"
#include "repository/RepositoryStringList.h"

Ref<IOwner> DefinitionPartInfo::Owner() const
{
    throw MetadataError(QStringLiteral("'%1' has no owner.").arg(m_name));
}

Ref<IStringList> DefinitionPartInfo::Comments() const
{
    return std::make_shared<RepositoryStringList>(QStringList());
}

qint32 DefinitionPartInfo::AccessGranted() const
{
    return RepositorySchema::DefaultRights;
}

Ref<IObjectDefinition> DefinitionPartInfo::Definition() const
{
    throw MetadataError(QStringLiteral("'%1' has no definition of its own.").arg(m_name));
}

Ref<IObjectList> DefinitionPartInfo::Components() const
{
    return std::make_shared<ItemList<IObjectList, IObjectInfo>>(std::vector<Ref<IObjectInfo>>());
}
