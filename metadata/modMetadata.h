#pragma once
// The words for the object model's codes, and the dependents searches.
#include <memory>

#include <QString>

class IFolder;
class IObjectDefinition;

namespace modMetadata {

QString GetSubTypeName(qint16 subType);
QString GetSubTypeGroupName(qint16 subType);
QString GetTypeCategory(const QString& typeName);
QString GetTransactionTypeName(const QString& code);
QString GetChangeTypeName(const QString& code);

// One library search each over the open session (modMain::objSession): the direct dependents
// (flag 16) or the direct and indirect dependents (flag 32) of the object; nothing else is set.
std::shared_ptr<IFolder> SearchDependents(const std::shared_ptr<IObjectDefinition>& object);
std::shared_ptr<IFolder> SearchRecurringDependents(const std::shared_ptr<IObjectDefinition>& object);

} // namespace modMetadata
