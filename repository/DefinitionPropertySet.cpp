/*
 * Finds a property by its exact, case-sensitive name and wraps it; a JSON null that is present
 * counts as found, an absent name throws.
 */
#include "repository/DefinitionPropertySet.h"

#include "metadata/service/MetadataError.h"
#include "repository/DefinitionProperty.h"

Ref<IProperty> DefinitionPropertySet::Item(const QString& name) const
{
    const auto found = m_properties.constFind(name);
    if (found == m_properties.constEnd())
        throw MetadataError(QStringLiteral("The property set '%1' has no property '%2'.").arg(m_name, name));
    return std::make_shared<DefinitionProperty>(name, found->toVariant());
}
