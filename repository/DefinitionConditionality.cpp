/*
 * Looks the filter up by its ID on each call; an empty ID gives null.
 */
#include "repository/DefinitionConditionality.h"

#include "metadata/service/Filter.h"
#include "repository/DefinitionRefs.h"
#include "repository/RepositoryObject.h"

Ref<IFilter> DefinitionConditionality::Filter() const
{
    return DefinitionRefs::view<IFilter>(*m_context, m_filterId);
}
