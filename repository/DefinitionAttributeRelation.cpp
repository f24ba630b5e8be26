/*
 * Resolves the two IDs of a stored relation at the time of the call, so an ID that is missing or
 * unknown throws here and not at construction.
 */
#include "repository/DefinitionAttributeRelation.h"

#include "repository/DefinitionRefs.h"
#include "repository/DefinitionRelationship.h"
#include "repository/RepositoryObject.h"

Ref<IAttribute> DefinitionAttributeRelation::Attribute() const
{
    return as<IAttribute>(DefinitionRefs::require(*m_context, m_relation.value(u"attribute"), QStringLiteral("attribute")));
}

Ref<IRelationship> DefinitionAttributeRelation::Relationship() const
{
    // A relation without a relationType gives 0.
    return std::make_shared<DefinitionRelationship>(
        m_relation.value(u"relationType").toInt(),
        DefinitionRefs::require(*m_context, m_relation.value(u"table"), QStringLiteral("relationship table")));
}
