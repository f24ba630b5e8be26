#pragma once
// The tracker's dependents listing: for every object of a search result, one row per object
// that depends on it, or one row ending in "NULL" when nothing does.
#include <QStringList>

class IFolder;
class IProgress;
class ReportListModel;

class DependentsListing {
public:
    // ID, Name, Type, Path, Dependent ID.
    static QStringList headers();

    // Inserts the rows at the top of the list (earlier rows stay below); returns the rows added.
    static int fill(const IFolder& result, ReportListModel& list, IProgress& progress);
};
