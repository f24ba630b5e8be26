/*
 * Reads the fields of one unit from its JSON on demand. Numbers and flags fall back to 0 or false
 * when absent, and references fall back to null, though an ID that is given but not found throws.
 */
#include "repository/DefinitionUnit.h"

#include "metadata/service/Prompt.h"
#include "repository/DefinitionObjectRef.h"
#include "repository/DefinitionRefs.h"
#include "repository/RepositoryObject.h"

int DefinitionUnit::UnitKind() const
{
    return m_unit.value(u"unit").toInt();
}

Ref<IObjectInfo> DefinitionUnit::Target() const
{
    return DefinitionRefs::find(*m_context, m_unit.value(u"target"));
}

Ref<IPrompt> DefinitionUnit::Prompt() const
{
    return DefinitionRefs::view<IPrompt>(*m_context, m_unit.value(u"prompt"));
}

int DefinitionUnit::Filtering() const
{
    return m_unit.value(u"filtering").toInt();
}

int DefinitionUnit::Grouping() const
{
    return m_unit.value(u"grouping").toInt();
}

bool DefinitionUnit::GroupingStandard() const
{
    return m_unit.value(u"standardGrouping").toBool();
}

Ref<ITransformationRef> DefinitionUnit::Transformation() const
{
    auto object = DefinitionRefs::find(*m_context, m_unit.value(u"transformation"));
    // The wrapper is made only for a real object, so callers can test the result itself for null.
    return object ? std::make_shared<DefinitionObjectRef>(object) : nullptr;
}
