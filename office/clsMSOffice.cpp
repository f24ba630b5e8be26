/*
 * Drives a spreadsheet and a word processor, keeping at most one application and one current file
 * of each kind. A job creates or opens a file, fills it, and then either saves and closes it or
 * abandons it unsaved. Creating, opening and cell writing report failure as a returned text, empty
 * on success, while saving, styling and the word processor's selection let exceptions through, so
 * callers must handle both. The current workbook and document are plain pointers obtained from the
 * application, so they are cleared whenever it is released.
 */
#include "office/clsMSOffice.h"

#include "office/spreadsheet/SpreadsheetError.h"
#include "office/wordprocessor/WordError.h"

#include <exception>

using spreadsheet::CellRange;
using spreadsheet::SpreadsheetError;
using wordprocessor::WordError;

namespace {

QString describe(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

clsMSOffice::clsMSOffice() = default;
clsMSOffice::~clsMSOffice() = default;

clsMSOffice& objOffice()
{
    // Built at the first call and kept until the program ends. Every caller gets the same
    // instance, so the current workbook and document are state they all share.
    static clsMSOffice instance;
    return instance;
}

namespace {
// Nothing stays open after a failed creation: the half-made file is closed unsaved and the
// application quits.
template <class App, class File, class Close>
void dropAfterFailedCreation(std::unique_ptr<App>& app, File*& file, Close close)
{
    // A second failure while closing is swallowed, so the application still quits and the caller
    // reports the first error. Both pointers may be null here: app when it could not start, file
    // when adding the workbook or document threw.
    try {
        if (file && app)
            close(*app, *file);
    } catch (const std::exception&) {
    }
    file = nullptr;
    if (app)
        app->quit();
    app.reset();
}
} // namespace

// ---- spreadsheet ----

void clsMSOffice::openExcelApplication()
{
    xlsApp_ = std::make_unique<spreadsheet::SpreadsheetApplication>();
}

QString clsMSOffice::createExcelFile(const QString& strURI)
{
    try {
        if (!xlsApp_)
            openExcelApplication();
        // Stored in the member before setFile(), so that a throw there still lets the cleanup find
        // and close the new workbook.
        xlsBook_ = &xlsApp_->addWorkbook();
        // Nothing is written before the save: a file of that name stays as it is until the
        // workbook replaces it, and stays so when the export fails.
        xlsBook_->setFile(strURI);
        return {};
    } catch (const std::exception& e) {
        dropAfterFailedCreation(xlsApp_, xlsBook_, [](auto& app, auto& book) { app.closeWorkbook(book, false); });
        return QStringLiteral("Error createExcelFile(): ") + describe(e);
    }
}

QString clsMSOffice::openExcelFile(const QString& strURI)
{
    try {
        if (!xlsApp_)
            openExcelApplication();
        xlsApp_->openWorkbook(strURI);
        // The opened workbook is looked up by its full name, which must equal strURI character for
        // character, case included. On failure the application keeps running and xlsBook_ keeps
        // its earlier value, unlike in createExcelFile().
        for (int i = 1; i <= xlsApp_->workbookCount(); ++i)
            if (xlsApp_->workbook(i).fullName() == strURI) {
                xlsBook_ = &xlsApp_->workbook(i);
                return {};
            }
        throw SpreadsheetError(QStringLiteral("Quenmar workbook was not found"));
    } catch (const std::exception& e) {
        return QStringLiteral("Error openExcelFile(): ") + describe(e);
    }
}

void clsMSOffice::saveExcelFile()
{
    if (xlsBook_)
        xlsBook_->save();
}

// The workbook goes first, while its application still exists; then the application quits and is
// released. The next create or open therefore starts a new one. Calling this with nothing open
// does nothing.
void clsMSOffice::closeExcelFile()
{
    if (xlsBook_) {
        xlsApp_->closeWorkbook(*xlsBook_, true);
        xlsBook_ = nullptr;
    }
    if (xlsApp_) {
        xlsApp_->quit();
        xlsApp_.reset();
    }
}

// Same order as closeExcelFile(), but the workbook is closed unsaved. As createExcelFile() writes
// nothing to disk, abandoning before the first save leaves an existing file of that name intact.
void clsMSOffice::abandonExcelFile()
{
    if (xlsBook_ && xlsApp_)
        xlsApp_->closeWorkbook(*xlsBook_, false);
    xlsBook_ = nullptr;
    if (xlsApp_)
        xlsApp_->quit();
    xlsApp_.reset();
}

// Turns a missing workbook into an exception, so callers can use the reference without a check of
// their own.
spreadsheet::Workbook& clsMSOffice::book() const
{
    if (!xlsBook_)
        throw SpreadsheetError(QStringLiteral("No workbook is open"));
    return *xlsBook_;
}

// Sets sheet only when the name matches exactly, so the returned text must be tested before sheet
// is used. Throws, rather than returning a text, when no workbook is open.
QString clsMSOffice::findWorksheet(const QString& strName, spreadsheet::Worksheet*& sheet) const
{
    const spreadsheet::Workbook& wb = book();
    for (int i = 1; i <= wb.worksheetCount(); ++i)
        if (wb.worksheet(i).name() == strName) {
            sheet = const_cast<spreadsheet::Worksheet*>(&wb.worksheet(i));
            return {};
        }
    return QStringLiteral("Worksheet ") + strName + QStringLiteral(" not found");
}

QString clsMSOffice::createWorksheet(const QString& strName)
{
    if (!xlsBook_)
        return QStringLiteral("Creating workbook") + strName + QStringLiteral("failed!");
    spreadsheet::Worksheet* sheet = nullptr;
    // A sheet that already exists counts as success and is left as it is. A new one is named and
    // the workbook saved at once, which writes the target file.
    if (findWorksheet(strName, sheet).isEmpty())
        return {};
    xlsBook_->addWorksheet().setName(strName);
    xlsBook_->save();
    return {};
}

// Every failure, including a missing workbook or sheet, becomes a returned text. That lets an
// export skip one cell and carry on.
QString clsMSOffice::writeCell(int iCol, int iRow, const QString& strSheet, const QString& strVal)
{
    try {
        spreadsheet::Worksheet* sheet = nullptr;
        const QString missing = findWorksheet(strSheet, sheet);
        if (!missing.isEmpty())
            throw SpreadsheetError(missing);
        // setCell() takes the row first, the reverse of the column-first order used by the methods
        // here.
        sheet->setCell(iRow, iCol, strVal);
        return {};
    } catch (const std::exception& e) {
        return QStringLiteral("Error setValue(): ") + describe(e);
    }
}

// The 16-bit row ends at 32767; longer sheets need setValueL().
QString clsMSOffice::setValue(qint16 iCol, qint16 iRow, const QString& strSheet, const QString& strVal)
{
    return writeCell(iCol, iRow, strSheet, strVal);
}

QString clsMSOffice::setValueL(qint16 iCol, qint32 iRow, const QString& strSheet, const QString& strVal)
{
    return writeCell(iCol, iRow, strSheet, strVal);
}

QString clsMSOffice::applyHeaderStyle(const QString& sheetName, std::initializer_list<Width> widths, const char* boldRange)
{
    spreadsheet::Workbook& wb = book();
    // Selecting makes the sheet the active one, which the next line relies on.
    wb.selectSheet(sheetName);
    spreadsheet::Worksheet& sheet = wb.activeSheet();
    // Widths are applied in the order given, so a later entry overrides an earlier one that covers
    // the same column.
    for (const Width& w : widths) {
        sheet.select(QString::fromLatin1(w.columns));
        sheet.setColumnWidth(sheet.selection().firstColumn, sheet.selection().lastColumn, w.width);
    }
    sheet.select(QStringLiteral("A1"));
    // The filter takes in the filled region around A1, so headers and rows must be written before
    // this.
    sheet.setAutoFilter(sheet.currentRegion(sheet.selection().firstRow, sheet.selection().firstColumn));
    sheet.select(QString::fromLatin1(boldRange));
    sheet.setBold(sheet.selection(), true);
    // Freezing at A2, row 2 and column 1, holds the header row in place and no column.
    sheet.select(QStringLiteral("A2"));
    sheet.freezePanes(sheet.selection().firstRow, sheet.selection().firstColumn);
    // Leaves the selection on the first cell instead of on A2.
    sheet.select(QStringLiteral("A1"));
    return {};
}

QString clsMSOffice::CoolLook(const QString& sheetName)
{
    return applyHeaderStyle(sheetName, {{"A:A", 37}, {"B:B", 17}, {"C:C", 15}, {"D:D", 17}, {"E:E", 40}}, "A1:E1");
}

// A to F first get 25, then B becomes 13 and F 17, so A, C, D and E keep 25. The wide range must
// stay first, or it would undo the other two.
QString clsMSOffice::CoolLook2(const QString& sheetName)
{
    return applyHeaderStyle(sheetName, {{"A:F", 25}, {"B:B", 13}, {"F:F", 17}}, "A1:F1");
}

QString clsMSOffice::CoolLook3(const QString& sheetName)
{
    return applyHeaderStyle(sheetName,
                            {{"A:A", 20}, {"B:B", 15}, {"C:C", 15}, {"D:D", 15}, {"E:E", 19}, {"F:F", 15}, {"G:G", 15}, {"H:H", 15}, {"I:I", 50}},
                            "A1:I1");
}

QString clsMSOffice::CoolLook4(const QString& sheetName)
{
    // With an empty width list the loop does not run; filter, bold header and frozen row are still
    // applied.
    return applyHeaderStyle(sheetName, {}, "A1:K1");
}

int clsMSOffice::majorVersion(const QString& versionText)
{
    const qsizetype dot = versionText.indexOf(u'.');
    // The dot is kept and ends the digit loop: "16.0" gives "16." and then 16. A text without a
    // dot gives an empty head and so 0.
    const QString head = dot < 0 ? QString() : versionText.left(dot + 1);
    // Read as a number: leading blanks skipped, digits up to the first other character.
    int value = 0;
    qsizetype i = 0;
    while (i < head.size() && head[i].isSpace())
        ++i;
    for (; i < head.size() && head[i] >= u'0' && head[i] <= u'9'; ++i)
        value = value * 10 + (head[i].unicode() - u'0');
    return value;
}

QString clsMSOffice::xlsExtensionFor(const QString& versionText)
{
    // "12.0" gives ".xlsx" and "11.0" gives ".xls"; a version that reads as 0 also gets the older
    // extension.
    return majorVersion(versionText) >= 12 ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
}

QString clsMSOffice::wrdExtensionFor(const QString& versionText)
{
    return majorVersion(versionText) >= 12 ? QStringLiteral(".docx") : QStringLiteral(".doc");
}

QString clsMSOffice::extXls()
{
    // A separate application, asked for its version and quit at once.
    spreadsheet::SpreadsheetApplication probe;
    // The version is read before quitting. xlsApp_ and its workbook are not touched, so this may
    // be called while an export is open.
    const QString version = probe.version();
    probe.quit();
    return xlsExtensionFor(version);
}

// ---- word processor ----

void clsMSOffice::openWordApplication()
{
    wrdApp_ = std::make_unique<wordprocessor::WordApplication>();
}

QString clsMSOffice::createWordFile(const QString& strURI)
{
    try {
        if (!wrdApp_)
            openWordApplication();
        wrdDoc_ = &wrdApp_->addDocument();
        // Unlike a workbook, a document is saved under its name at creation, so the file is
        // written before any text goes in.
        wrdDoc_->saveAs(strURI);
        return {};
    } catch (const std::exception& e) {
        dropAfterFailedCreation(wrdApp_, wrdDoc_, [](auto& app, auto& doc) { app.closeDocument(doc, false); });
        return QStringLiteral("Error CreateWordFile(): ") + describe(e);
    }
}

QString clsMSOffice::openWordFile(const QString& strURI)
{
    try {
        if (!wrdApp_)
            openWordApplication();
        wrdApp_->openDocument(strURI);
        wordprocessor::WordDocument* found = nullptr;
        // Stops at the first document whose full name equals strURI exactly. wrdDoc_ changes only
        // after a match, so a failed search leaves the earlier document current.
        for (int i = 1; i <= wrdApp_->documentCount() && !found; ++i)
            if (wrdApp_->document(i).fullName() == strURI)
                found = &wrdApp_->document(i);
        if (!found)
            throw WordError(QStringLiteral("File not found"));
        wrdDoc_ = found;
        wrdApp_->setVisible(false);
        return {};
    } catch (const std::exception& e) {
        return QStringLiteral("Error openWordFile(): ") + describe(e);
    }
}

void clsMSOffice::saveWordFile()
{
    if (!wrdApp_ || !wrdApp_->activeDocument())
        throw WordError(QStringLiteral("No document is open"));
    wrdApp_->activeDocument()->save();
    // The active document may differ from wrdDoc_; then both are saved, otherwise the one document
    // is saved once.
    if (wrdDoc_ && wrdDoc_ != wrdApp_->activeDocument())
        wrdDoc_->save();
}

QString clsMSOffice::saveWordFileAs(const QString& strURI)
{
    if (wrdDoc_)
        wrdDoc_->saveAs(strURI);
    return {};
}

void clsMSOffice::closeWordFile()
{
    if (wrdDoc_ && wrdApp_ && wrdApp_->activeDocument())
        wrdApp_->closeDocument(*wrdApp_->activeDocument(), true);
    if (wrdApp_)
        wrdApp_->quit();
    wrdDoc_ = nullptr;
    wrdApp_.reset();
}

// Differs from closeWordFile() only in closing unsaved. Both drop the document pointer along with
// the application, so the next create or open starts a new one.
void clsMSOffice::abandonWordFile()
{
    if (wrdDoc_ && wrdApp_ && wrdApp_->activeDocument())
        wrdApp_->closeDocument(*wrdApp_->activeDocument(), false);
    if (wrdApp_)
        wrdApp_->quit();
    wrdDoc_ = nullptr;
    wrdApp_.reset();
}

// The DOCU_ methods all work through this selection. They return an empty text whenever they
// return, so a failure such as no running application reaches their callers as an exception.
wordprocessor::WordSelection& clsMSOffice::selection() const
{
    if (!wrdApp_)
        throw WordError(QStringLiteral("The word processor is not running"));
    return wrdApp_->selection();
}

QString clsMSOffice::DOCU_GO_TO(const QString& link)
{
    // Moves the selection, which decides where the next write, delete or sort takes effect.
    selection().goToBookmark(link);
    return {};
}

QString clsMSOffice::DOCU_WRITE(const QString& text_)
{
    selection().typeText(text_);
    // Moving on one cell lets consecutive calls fill a table from left to right without
    // positioning in between.
    selection().moveRightCell();
    return {};
}

QString clsMSOffice::DOCU_WRITE_(const QString& text_)
{
    selection().setUnderline(true);
    selection().typeText(text_);
    // Underlining is switched off again so that later text is plain. The selection stays in its
    // cell, so more text can follow there, unlike after DOCU_WRITE().
    selection().setUnderline(false);
    return {};
}

QString clsMSOffice::DOCU_DELETE_ROW()
{
    selection().deleteRow();
    return {};
}

QString clsMSOffice::DOCU_DELETE_ROWS_BELOW()
{
    selection().deleteRowsBelow();
    return {};
}

QString clsMSOffice::DOCU_SORT()
{
    selection().sortTable();
    return {};
}

QString clsMSOffice::extWrd()
{
    // As in extXls(), a separate application answers, so an open document is not disturbed.
    wordprocessor::WordApplication probe;
    const QString version = probe.version();
    probe.quit();
    return wrdExtensionFor(version);
}
