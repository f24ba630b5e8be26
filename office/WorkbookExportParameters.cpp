/*
 * Builds the parameter sets that WorkbookExport::run() works from, one factory for each kind of
 * list. Headers and columns are written by separate loops and matched by position only, so both
 * lists must keep the same length and order. The chosen style has to fit as well, since its bold
 * range is fixed and must reach the last header. The file name base may hold any characters,
 * because filePath() replaces the unsuitable ones later.
 */
#include "office/WorkbookExportParameters.h"

namespace {

QList<ExportColumn> listColumns(int count)
{
    QList<ExportColumn> columns;
    // List columns count from 1, so listColumns(3) yields columns 1, 2 and 3, in the list's own
    // order.
    for (int c = 1; c <= count; ++c)
        columns.append(ExportColumn::list(c));
    return columns;
}

} // namespace

WorkbookExportParameters WorkbookExportParameters::dependencyList(const QString& caption, const QString& projectName)
{
    WorkbookExportParameters p;
    p.fileNameBase = caption;
    p.headers = {QStringLiteral("Object Name"), QStringLiteral("Object Type"), QStringLiteral("Object Description"),
                 QStringLiteral("Object Path"), QStringLiteral("Object ID")};
    // The hidden ID column is written; the hidden type-code column is not.
    p.columns = {ExportColumn::list(1), ExportColumn::list(2), ExportColumn::list(3), ExportColumn::location(), ExportColumn::list(5)};
    p.style = HeaderStyle::CoolLook2;
    // Needed by the location column, which cuts the project name's length off the front of each
    // path.
    p.projectName = projectName;
    return p;
}

WorkbookExportParameters WorkbookExportParameters::folderDocumentation(const QString& caption)
{
    WorkbookExportParameters p;
    p.fileNameBase = caption;
    p.headers = {QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Type"), QStringLiteral("Property Type"),
                 QStringLiteral("Property Value")};
    p.columns = listColumns(5);
    p.style = HeaderStyle::CoolLook;
    return p;
}

WorkbookExportParameters WorkbookExportParameters::journalDocumentation(const QString& caption)
{
    WorkbookExportParameters p;
    p.fileNameBase = caption;
    p.headers = {QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Type"), QStringLiteral("User"),
                 QStringLiteral("Timestamp"), QStringLiteral("Machine"), QStringLiteral("Change Type"),
                 QStringLiteral("Transaction Type"), QStringLiteral("Comments")};
    p.columns = listColumns(9);
    // CoolLook3 sets nine widths, A to I, one for each of the nine headers; the widest goes to the
    // comments.
    p.style = HeaderStyle::CoolLook3;
    return p;
}

// No tracker layout has a location column, so paths are written just as the list shows them, and
// the project name serves the file name.
WorkbookExportParameters WorkbookExportParameters::objectTracking(TrackerLayout layout, const QString& projectName, const QDateTime& started)
{
    WorkbookExportParameters p;
    p.fileNameBase = trackingFileNameBase(started, projectName);
    p.projectName = projectName;
    p.trackerProgress = true;
    // Each case sets headers, columns and style together; a layout without a case would export
    // neither headers nor cells.
    switch (layout) {
    case TrackerLayout::Dependents:
        p.headers = {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Path"),
                     QStringLiteral("Dependent ID")};
        p.columns = listColumns(5);
        p.style = HeaderStyle::CoolLook;
        break;
    case TrackerLayout::Documentation:
        p.headers = {QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Type"), QStringLiteral("Property Type"),
                     QStringLiteral("Property Value")};
        p.columns = listColumns(5);
        p.style = HeaderStyle::CoolLook;
        break;
    case TrackerLayout::Classic:
        p.headers = {QStringLiteral("Type"), QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Version ID"),
                     QStringLiteral("Path"), QStringLiteral("Owner"), QStringLiteral("Creation Date"),
                     QStringLiteral("Modified Date"), QStringLiteral("Description"), QStringLiteral("Long Description"),
                     QStringLiteral("Hidden")};
        p.columns = listColumns(11);
        // CoolLook4 bolds A1:K1, exactly the eleven headers, and leaves the column widths alone.
        p.style = HeaderStyle::CoolLook4;
        break;
    }
    return p;
}

// In the format texts MM is the month and mm the minute. Both parts are zero-padded, so a start at
// 09:05 puts "0905" after the dash. Seconds are left out, so two runs for one project within the
// same minute get the same name.
QString WorkbookExportParameters::trackingFileNameBase(const QDateTime& started, const QString& projectName)
{
    return QStringLiteral("Object Tracking results (") + started.toString(QStringLiteral("yyyyMMdd")) + u'-'
        + started.toString(QStringLiteral("HHmm")) + QStringLiteral(") ") + projectName;
}
