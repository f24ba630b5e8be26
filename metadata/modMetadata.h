#pragma once
// The words for the object model's codes, and the dependents searches.
#include "metadata/service/Ref.h"
#include <memory>

#include <QString>

class IConditionality;
class IDimensionality;
class IFolder;
class IObjectDefinition;

namespace modMetadata {

QString GetSubTypeName(qint16 subType);
QString GetSubTypeGroupName(qint16 subType);
QString GetTypeCategory(const QString& typeName);
QString GetTransactionTypeName(const QString& code);
QString GetChangeTypeName(const QString& code);

// One-line texts of a metric's condition, level and transformations, for its documentation.
QString GetConditionalityText(const Ref<IConditionality>& condition);
QString GetDimensionalityText(const Ref<IDimensionality>& units);
QString GetTransformationText(const Ref<IDimensionality>& units);
// Names of a level unit's filtering and grouping codes; an unknown code gives the empty text.
QString GetFilteringName(qint32 code);
QString GetGroupingName(qint32 code, bool standardGrouping);

// One library search each over the open session (modMain::objSession): the direct dependents
// (flag 16) or the direct and indirect dependents (flag 32) of the object; nothing else is set.
Ref<IFolder> SearchDependents(const Ref<IObjectDefinition>& object);
Ref<IFolder> SearchRecurringDependents(const Ref<IObjectDefinition>& object);

} // namespace modMetadata
