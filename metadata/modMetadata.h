#pragma once
// The words for the object model's codes, and the dependents searches.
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
QString GetConditionalityText(const std::shared_ptr<IConditionality>& condition);
QString GetDimensionalityText(const std::shared_ptr<IDimensionality>& units);
QString GetTransformationText(const std::shared_ptr<IDimensionality>& units);
// Names of a level unit's filtering and grouping codes; an unknown code gives the empty text.
QString GetFilteringName(qint32 code);
QString GetGroupingName(qint32 code, bool standardGrouping);

// One library search each over the open session (modMain::objSession): the direct dependents
// (flag 16) or the direct and indirect dependents (flag 32) of the object; nothing else is set.
std::shared_ptr<IFolder> SearchDependents(const std::shared_ptr<IObjectDefinition>& object);
std::shared_ptr<IFolder> SearchRecurringDependents(const std::shared_ptr<IObjectDefinition>& object);

} // namespace modMetadata
