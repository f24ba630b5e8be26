/*
 * Finds a set by its exact name and passes the name on; an entry that is no JSON object becomes an
 * empty set.
 */
#include "repository/DefinitionPropertySets.h"

#include "metadata/service/MetadataError.h"
#include "repository/DefinitionPropertySet.h"

Ref<IPropertySet> DefinitionPropertySets::Item(const QString& name) const
{
    const auto found = m_sets.constFind(name);
    if (found == m_sets.constEnd())
        throw MetadataError(QStringLiteral("The object has no property set '%1'.").arg(name));
    return std::make_shared<DefinitionPropertySet>(name, found->toObject());
}
