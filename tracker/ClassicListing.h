#pragma once
// The tracker's classic style: one row per object of a search result, newest index on top.
#include <QString>
#include <QStringList>

class IFolder;
class IObjectInfo;
class IProgress;
class ReportListModel;

class ClassicListing {
public:
    // Type, Name, ID, Version ID, Path, Owner, Creation Date, Modified Date, Description,
    // Long Description, Hidden.
    static QStringList headers();

    // Inserts one row per result at the top of the list, reads failing one cell at a time
    // (a cell that cannot be read stays empty). Returns the number of objects listed.
    // The progress counts the objects and is hidden at the end.
    static int fill(const IFolder& result, ReportListModel& list, IProgress& progress);

    // One object's cells and icon key: type text, icon and name through the shortcut's target,
    // everything else from the object itself.
    static QStringList row(const IObjectInfo& object, QString& iconKey);
};
