/*
 * Copies a list into a new workbook and tells the user the outcome in message boxes. run() turns
 * away a list that is too long, then creates the workbook, writes headers and rows, styles, saves
 * and closes, all through the shared objOffice() instance. That order matters, since writing and
 * styling need the open workbook and closing lets go of it. An exception between those steps leads
 * to the catch block, which drops the workbook unsaved and ends in Failed.
 */
#include "office/WorkbookExport.h"

#include "office/ExportRowSource.h"
#include "office/clsMSOffice.h"
#include "office/spreadsheet/CellText.h"
#include "platform/IProgress.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/Shell.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"

#include <exception>

#include <QLocale>

namespace {

const QString kSheet = QStringLiteral("Sheet1");

QString applyStyle(clsMSOffice& office, HeaderStyle style)
{
    switch (style) {
    case HeaderStyle::CoolLook:
        return office.CoolLook(kSheet);
    case HeaderStyle::CoolLook2:
        return office.CoolLook2(kSheet);
    case HeaderStyle::CoolLook3:
        return office.CoolLook3(kSheet);
    case HeaderStyle::CoolLook4:
        return office.CoolLook4(kSheet);
    }
    // Reached only by a value outside the enumerators; a new style needs its own case, or the
    // sheet stays unstyled.
    return {};
}

// Said between the path and the question, only when a text was cut.
QString cutCellsSentence(int cut)
{
    if (cut == 0)
        return {};
    // The English locale groups the digits whatever the user's settings are: 1234 becomes "1,234".
    const QString count = QLocale(QLocale::English).toString(cut);
    return (cut == 1 ? QStringLiteral("1 cell held more text than a cell can take and was cut to fit.")
                     : QStringLiteral("%1 cells held more text than a cell can take and were cut to fit.").arg(count))
        + u'\r';
}

} // namespace

// Replaces character by character, so the length stays the same: "Sales/Cost" becomes
// "Sales_Cost".
QString WorkbookExport::safeFileName(const QString& name)
{
    QString safe = name;
    for (QChar& c : safe)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'_';
    return safe;
}

QString WorkbookExport::filePath(const QString& fileNameBase, const QString& extension)
{
    return ProgramFolder() + u'/' + safeFileName(fileNameBase) + extension;
}

QString WorkbookExport::location(const QString& path, const QString& name, const QString& projectName)
{
    // Works by lengths alone and never compares the texts. For "\Proj\Sales\Report" with name
    // "Report" and project "Proj", withoutName is 18 - 6 = 12 and inProject is 12 - 4 - 1 = 7,
    // which gives "\Sales\". The root folder "\Proj" gives 1 and -4, hence an empty text.
    const qsizetype withoutName = path.size() - name.size();
    const qsizetype inProject = withoutName - projectName.size() - 1;
    if (withoutName < 0 || inProject < 0)
        return {};
    return path.left(withoutName).right(inProject);
}

WorkbookExport::Outcome WorkbookExport::run(QWidget* window, const ExportRowSource& rows,
                                            const WorkbookExportParameters& parameters, IProgress* progress)
{
    clsMSOffice& office = objOffice();
    WaitCursor hourglass;

    const int rowCount = rows.count();
    // One sheet row is taken by the header, so 1048575 list rows fill a sheet of 1048576. The test
    // comes before any file is made, so a refusal leaves nothing to undo.
    if (rowCount > kMaxListRows) {
        hourglass.restore();
        MsgBox(QStringLiteral("The list has %1 rows, more than a worksheet holds under its header (%2). Nothing was exported.")
                   .arg(QLocale(QLocale::English).toString(rowCount), QLocale(QLocale::English).toString(kMaxListRows)),
               MsgButtons::OK, MsgIcon::Exclamation, {}, window);
        return Outcome::Refused;
    }

    QString file;
    // Tells the catch block whether a workbook is open. createExcelFile() cleans up after its own
    // failure, and a throw from extXls() comes before any workbook exists.
    bool created = false;
    int cut = 0;
    try {
        file = filePath(parameters.fileNameBase, office.extXls());
        if (progress && !parameters.trackerProgress) {
            progress->refresh();
            progress->setValue(0);
        }
        // A failed creation comes back as a text, not as an exception, so it needs its own exit
        // here.
        const QString failure = office.createExcelFile(file);
        if (!failure.isEmpty()) {
            hourglass.restore();
            MsgBox(failure, MsgButtons::OK, MsgIcon::None, {}, window);
            return Outcome::CreateFailed;
        }
        created = true;

        const auto setUpProgress = [&]() {
            if (!progress)
                return;
            startProgress(*progress, rowCount);
        };
        // The setup runs once per export: before the header row for the tracker's bar, after it
        // for the main window's bar.
        if (parameters.trackerProgress)
            setUpProgress();
        for (int c = 0; c < parameters.headers.size(); ++c)
            office.setValueL(qint16(c + 1), 1, kSheet, parameters.headers[c]);
        if (!parameters.trackerProgress)
            setUpProgress();

        // Every row gets its own sheet row: the row number is 32-bit in every export.
        qint32 sheetRow = 2;
        // List positions and sheet columns are 1-based while the parameter lists are 0-based,
        // hence the c + 1; list row 1 lands on sheet row 2.
        for (int i = 1; i <= rowCount; ++i) {
            if (progress)
                progress->setValue(i);
            for (int c = 0; c < parameters.columns.size(); ++c) {
                const ExportColumn& column = parameters.columns[c];
                const QString text = column.kind == ExportColumn::Kind::Location
                    ? location(rows.text(i, 4), rows.text(i, 1), parameters.projectName)
                    : rows.text(i, column.listColumn);
                // A text longer than a cell holds keeps its start, and the user hears of it.
                const QString fitted = spreadsheet::fitToCell(text);
                // Counts cells, not characters: a cell adds one however much of its text was lost.
                if (fitted.size() != text.size())
                    ++cut;
                // A cell that cannot be written is left out; the export goes on.
                office.setValueL(qint16(c + 1), sheetRow, kSheet, fitted);
            }
            ++sheetRow;
        }

        // Styling has to follow the rows, because the filter is laid over the filled region around
        // A1. A failure in it throws and so reaches the catch block.
        applyStyle(office, parameters.style);
        // The first write to the target file; until here a file of the same name is unchanged.
        office.saveExcelFile();
        office.closeExcelFile();
    } catch (const std::exception& e) {
        // No workbook stays open and no success is claimed.
        if (created)
            office.abandonExcelFile();
        if (progress) {
            progress->setValue(0);
            if (parameters.trackerProgress)
                progress->setVisible(false);
        }
        hourglass.restore();
        MsgBox(QString::fromUtf8(e.what()), MsgButtons::OK, MsgIcon::Critical, {}, window);
        return Outcome::Failed;
    }

    if (progress) {
        progress->setValue(0);
        if (parameters.trackerProgress)
            progress->setVisible(false);
    }
    hourglass.restore();
    const QString question = QStringLiteral("Export completed to ") + file + u'\r' + cutCellsSentence(cut)
        + QStringLiteral("Would you like to open the file?");
    // Either answer counts as Exported, since the workbook is already saved and closed.
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Success!"), window) == MsgResult::Yes)
        ShellOpen(file);
    return Outcome::Exported;
}
