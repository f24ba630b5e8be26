#include "repository/DefinitionConditionality.h"

#include "metadata/service/Filter.h"
#include "repository/DefinitionRefs.h"
#include "repository/RepositoryObject.h"

std::shared_ptr<IFilter> DefinitionConditionality::Filter() const
{
    return DefinitionRefs::view<IFilter>(*m_context, m_filterId);
}
