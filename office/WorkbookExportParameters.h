#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The four header styles of clsMSOffice.
enum class HeaderStyle { CoolLook, CoolLook2, CoolLook3, CoolLook4 };

// One column of the sheet: a list column (1 = the row's text, k = sub-item k-1), or the
// location computed from the row's path and name.
struct ExportColumn {
    enum class Kind { List, Location };
    Kind kind = Kind::List;
    int listColumn = 1;
    static ExportColumn list(int column) { return {Kind::List, column}; }
    static ExportColumn location() { return {Kind::Location, 0}; }
};

// The object tracker's three layouts.
enum class TrackerLayout { Dependents, Documentation, Classic };

// What distinguishes one workbook export from another.
struct WorkbookExportParameters {
    QString fileNameBase;
    QStringList headers;
    QList<ExportColumn> columns;
    HeaderStyle style = HeaderStyle::CoolLook;
    // The project name, for the location column.
    QString projectName;
    // The main window's bar: emptied before the workbook is made, left visible at the end.
    // The tracker's own bar: set up before the header row, hidden at the end.
    bool trackerProgress = false;

    // The dependency list: the window's caption; location from the path (column 4) and name (column 1).
    static WorkbookExportParameters dependencyList(const QString& caption, const QString& projectName);
    static WorkbookExportParameters folderDocumentation(const QString& caption);
    static WorkbookExportParameters journalDocumentation(const QString& caption);
    static WorkbookExportParameters objectTracking(TrackerLayout layout, const QString& projectName, const QDateTime& started);
    // "Object Tracking results (YYYYMMDD-HHMM) " + project name.
    static QString trackingFileNameBase(const QDateTime& started, const QString& projectName);
};
