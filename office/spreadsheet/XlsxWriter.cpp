/*
 * Saves worksheets as an .xlsx file through libxlsxwriter, building it under a temporary name
 * beside the target and renaming it over the target once it is complete. A target is checked
 * first, then each sheet is streamed into one workbook, which is closed, given its file mode and
 * moved into place. The workbook runs in constant-memory mode, so a sheet's columns, filter and
 * panes go out before its rows, and rows go top to bottom. Failures are thrown as
 * SpreadsheetError, and a guard object removes the temporary file on the way out.
 */
#include "office/spreadsheet/XlsxWriter.h"

#include "office/spreadsheet/CellText.h"
#include "office/spreadsheet/SpreadsheetError.h"
#include "office/spreadsheet/Worksheet.h"
#include "platform/FileModes.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spreadsheet {

namespace {

// Removes the temporary file unless it was renamed into place.
struct TempFileGuard {
    QString path;
    // Set once the rename has succeeded; until then a throw removes the file. An empty path means
    // no file was made yet.
    bool keep = false;
    ~TempFileGuard()
    {
        if (!keep && !path.isEmpty())
            QFile::remove(path);
    }
};

SpreadsheetError writeError(const QString& target, const QString& reason)
{
    return SpreadsheetError(QStringLiteral("Cannot save the workbook '%1': %2").arg(target, reason));
}

// Compared as a whole, so neighbouring columns with equal formats can be written as one range. No
// width means the default width.
struct ColumnFormat {
    std::optional<double> width;
    bool bold = false;
    bool operator==(const ColumnFormat&) const = default;
};

// The returned sheet belongs to the book. On a throw the book stays open, and the caller must
// close it.
lxw_worksheet* writeSheet(lxw_workbook* book, lxw_format* bold, const Worksheet& sheet, const QString& target)
{
    const QByteArray name = sheet.name().toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(book, name.constData());
    if (!ws)
        throw writeError(target, QStringLiteral("the worksheet name '%1' is not allowed").arg(sheet.name()));

    // Columns: the last width set wins; whole-column bold ranges become column formats.
    std::set<int> columns;
    for (const auto& [column, width] : sheet.columnWidths())
        columns.insert(column);
    // Partial ranges that switch bold on need blank cells to carry the format where there is no
    // text. Ranges that switch it off add no cells; isBold() accounts for them when the cells are
    // written.
    std::vector<CellRange> blankBold;
    std::vector<std::pair<CellRange, bool>> rowBold;
    // Bold can reach below the last text: with text down to row 3 and row 10 bold, the loop over
    // the rows must run to 10.
    int lastRow = sheet.rowCount();
    for (const auto& [range, on] : sheet.boldRanges()) {
        if (range.wholeColumns()) {
            for (int c = range.firstColumn; c <= range.lastColumn; ++c)
                columns.insert(c);
        } else if (range.wholeRows()) {
            rowBold.emplace_back(range, on);
            lastRow = std::max(lastRow, range.lastRow);
        } else if (on) {
            blankBold.push_back(range);
            lastRow = std::max(lastRow, range.lastRow);
        }
    }
    // Runs through all the ranges without stopping, so the last one covering the column decides.
    const auto columnFormat = [&](int c) {
        ColumnFormat f{sheet.columnWidth(c), false};
        for (const auto& [range, on] : sheet.boldRanges())
            if (range.wholeColumns() && range.firstColumn <= c && c <= range.lastColumn)
                f.bold = on;
        return f;
    };
    // Joins runs of adjacent columns with one format: widths 12, 12 and 20 on columns 1 to 3 give
    // one call for 1-2 and another for 3. A gap in the column numbers ends a run.
    for (auto it = columns.begin(); it != columns.end();) {
        const int first = *it;
        const ColumnFormat f = columnFormat(first);
        int last = first;
        auto next = std::next(it);
        while (next != columns.end() && *next == last + 1 && columnFormat(*next) == f) {
            last = *next;
            ++next;
        }
        // A column whose bold was switched on and later off, and which has no width, needs no
        // entry.
        if (f.width || f.bold)
            worksheet_set_column(ws, lxw_col_t(first - 1), lxw_col_t(last - 1), f.width.value_or(LXW_DEF_COL_WIDTH), f.bold ? bold : nullptr);
        it = next;
    }

    // Before the rows: in constant-memory mode the writer refuses a filter that ends above the
    // last row written so far (a list with an empty row has its filter above its last rows).
    if (const auto& filter = sheet.autoFilter()) {
        const lxw_error e = worksheet_autofilter(ws, lxw_row_t(filter->firstRow - 1), lxw_col_t(filter->firstColumn - 1),
                                                 lxw_row_t(filter->lastRow - 1), lxw_col_t(filter->lastColumn - 1));
        if (e != LXW_NO_ERROR)
            throw writeError(target, QString::fromUtf8(lxw_strerror(e)));
    }
    if (const auto frozen = sheet.frozenAt())
        worksheet_freeze_panes(ws, lxw_row_t(frozen->first - 1), lxw_col_t(frozen->second - 1));

    // Each row's cells, and the blank cells of bold ranges over it, left to right.
    const bool anyBold = !sheet.boldRanges().empty();
    std::vector<std::pair<int, int>> blanks;
    for (int r = 1; r <= lastRow; ++r) {
        const lxw_row_t row = lxw_row_t(r - 1);
        // Searched from the newest range back, and the first hit decides: with rows 1-10 bold and
        // then row 5 not bold, row 5 gets no format.
        for (auto it = rowBold.rbegin(); it != rowBold.rend(); ++it)
            if (it->first.firstRow <= r && r <= it->first.lastRow) {
                if (it->second)
                    worksheet_set_row(ws, row, LXW_DEF_ROW_HEIGHT, bold);
                break;
            }
        const auto& cells = sheet.rowCells(r);
        blanks.clear();
        for (const auto& range : blankBold)
            if (range.firstRow <= r && r <= range.lastRow)
                blanks.emplace_back(range.firstColumn, range.lastColumn);
        size_t next = 0;
        // Merges the row's texts with the bold ranges; c is the last column handled, and INT_MAX
        // means a source is used up. With texts in columns 2 and 4 and a bold range over 1-3, it
        // visits 1 (blank), 2 (text), 3 (blank) and 4 (text). Overlapping ranges visit a column
        // once, since each step looks beyond c. This relies on the cells being in ascending column
        // order.
        for (int c = 0;;) {
            const int cellColumn = next < cells.size() ? cells[next].first : INT_MAX;
            int blankColumn = INT_MAX;
            for (const auto& [first, last] : blanks)
                if (last > c)
                    blankColumn = std::min(blankColumn, std::max(first, c + 1));
            c = std::min(cellColumn, blankColumn);
            if (c == INT_MAX)
                break;
            const lxw_col_t col = lxw_col_t(c - 1);
            const bool isBold = anyBold && sheet.isBold(r, c);
            // Text goes first when both sources name the column, so a blank never replaces it.
            if (c == cellColumn) {
                const QByteArray bytes = writtenCellText(cells[next++].second).toUtf8();
                const lxw_error e = worksheet_write_string(ws, row, col, bytes.constData(), isBold ? bold : nullptr);
                if (e != LXW_NO_ERROR)
                    throw writeError(target, QString::fromUtf8(lxw_strerror(e)));
            } else if (isBold) {
                // A column that a later range made not bold is passed over without writing a cell.
                worksheet_write_blank(ws, row, col, bold);
            }
        }
    }

    return ws;
}

// Refuses a target the workbook could not be renamed to, before anything is written; gives the
// mode of the file there, if any.
std::optional<mode_t> checkedTarget(const QString& absolutePath)
{
    const QFileInfo info(absolutePath);
    if (info.isDir())
        throw writeError(absolutePath, QStringLiteral("a folder of that name exists"));
    if (absolutePath.contains(QChar(0)) || info.fileName().isEmpty())
        throw writeError(absolutePath, QStringLiteral("a file name cannot hold that"));
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // The limit counts encoded bytes, not characters. A result of -1 (no limit, or the folder
    // cannot be asked) skips the check.
    const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax > 0 && QFile::encodeName(info.fileName()).size() > nameMax)
        throw writeError(absolutePath, QStringLiteral("the file name is longer than the folder allows"));
    // A read-only file is refused, not replaced: the rename would replace it regardless.
    const QByteArray target = QFile::encodeName(absolutePath);
    const auto existing = existingFileMode(target);
    if (existing && isReadOnlyFile(target, *existing))
        throw writeError(absolutePath, QStringLiteral("the file is read-only"));
    return existing;
}

// A new empty file beside the target, removed again unless the guard is told to keep it.
void makeTemporary(const QString& absolutePath, TempFileGuard& guard)
{
    // The same folder keeps the rename within one file system, where it can replace the target in
    // one step.
    QTemporaryFile temp(QFileInfo(absolutePath).absolutePath() + QStringLiteral("/.~ordavel-XXXXXX.xlsx"));
    if (!temp.open())
        throw writeError(absolutePath, temp.errorString());
    // The file must outlive this object, as the writer opens it again by name; from here the guard
    // removes it.
    temp.setAutoRemove(false);
    guard.path = temp.fileName();
}

} // namespace

// Creating a temporary file and dropping it at once shows whether the folder accepts new files,
// without touching the target.
void XlsxWriter::checkTarget(const QString& absolutePath)
{
    checkedTarget(absolutePath);
    TempFileGuard guard;
    makeTemporary(absolutePath, guard);
}

// The active sheet is counted from 1; a number outside the list activates none explicitly.
void XlsxWriter::write(const std::vector<const Worksheet*>& sheets, int active, const QString& absolutePath)
{
    if (sheets.empty())
        throw writeError(absolutePath, QStringLiteral("a workbook must hold at least one worksheet"));
    const auto existing = checkedTarget(absolutePath);
    const QByteArray target = QFile::encodeName(absolutePath);
    TempFileGuard guard;
    makeTemporary(absolutePath, guard);
    const QByteArray tempName = QFile::encodeName(guard.path);

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(tempName.constData(), &options);
    if (!book)
        throw writeError(absolutePath, QStringLiteral("the spreadsheet writer could not start"));
    // One format serves all the sheets; it belongs to the book and goes with it.
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    try {
        for (int i = 1; i <= int(sheets.size()); ++i) {
            lxw_worksheet* ws = writeSheet(book, bold, *sheets[size_t(i - 1)], absolutePath);
            if (i == active)
                worksheet_activate(ws);
        }
    } catch (...) {
        // Closing is what frees the book. Its result is ignored here, so the first error is the
        // one reported.
        workbook_close(book);
        throw;
    }
    // The package is put together on closing, so a full disk may show only here. The book is freed
    // even when this fails.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        throw writeError(absolutePath, QString::fromUtf8(lxw_strerror(closed)));

    // A replaced file keeps its mode; a new one gets the usual mode of a new file.
    if (::chmod(tempName.constData(), existing ? *existing : newFileMode()) != 0)
        throw writeError(absolutePath, QString::fromLocal8Bit(std::strerror(errno)));
    if (std::rename(tempName.constData(), target.constData()) != 0)
        throw writeError(absolutePath, QString::fromLocal8Bit(std::strerror(errno)));
    guard.keep = true;
}

} // namespace spreadsheet
