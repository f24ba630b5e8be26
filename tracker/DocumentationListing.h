#pragma once
// The tracker's documentation style: every object of a search result documented property by
// property, each row inserted at the top the moment it is made.
#include "metadata/service/Ref.h"
#include <memory>

#include <QStringList>

class IFolder;
class IObjectSource;
class IProgress;
class ReportListModel;

class DocumentationListing {
public:
    // Name, ID, Type, Property name, Property value.
    static QStringList headers();

    // Documents every result (no access or visibility filter), facts with their own block,
    // reads failing one step at a time. Returns the number of objects documented.
    static int fill(const IFolder& result, const Ref<IObjectSource>& objects, ReportListModel& list,
                    IProgress& progress);
};
