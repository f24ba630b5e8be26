#include "office/spreadsheet/XlsxWriter.h"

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

// Whether XML 1.0 can carry the UTF-16 unit at i: not control characters other than tab and line
// breaks, not U+FFFE or U+FFFF, not a surrogate without its other half.
bool writable(const QString& text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (u < 0x20)
        return u == u'\t' || u == u'\n' || u == u'\r';
    if (u == 0xFFFE || u == 0xFFFF)
        return false;
    if (QChar::isHighSurrogate(u))
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode());
    if (QChar::isLowSurrogate(u))
        return i > 0 && QChar::isHighSurrogate(text[i - 1].unicode());
    return true;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// "_xHHHH_" at i, the format's escape, which a text must not carry literally. The closing "_"
// may also be the start of the escape of the character after "_xHHHH".
bool looksEscaped(const QString& text, qsizetype i)
{
    if (i + 6 >= text.size() || text[i] != u'_' || text[i + 1] != u'x' || (text[i + 6] != u'_' && writable(text, i + 6)))
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!isHexDigit(text[k]))
            return false;
    return true;
}

// What XML cannot carry Excel spells _xHHHH_. A literal "_xHHHH_" gets its underscore escaped
// (_x005F_), or a spreadsheet program would read it as the character it spells.
QByteArray cellBytes(const QString& text)
{
    bool clean = true;
    for (qsizetype i = 0; i < text.size() && clean; ++i) {
        const char16_t u = text[i].unicode();
        clean = (u > u'_' && u < 0xD800) || (u == u'_' ? !looksEscaped(text, i) : writable(text, i));
    }
    if (clean)
        return text.toUtf8();
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!writable(text, i))
            escaped += QStringLiteral("_x%1_").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("_X"), QLatin1String("_x"));
        else if (looksEscaped(text, i))
            escaped += QLatin1String("_x005F_");
        else
            escaped += c;
    }
    return escaped.toUtf8();
}


struct ColumnFormat {
    std::optional<double> width;
    bool bold = false;
    bool operator==(const ColumnFormat&) const = default;
};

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
    std::vector<CellRange> blankBold;
    std::vector<std::pair<CellRange, bool>> rowBold;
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
    const auto columnFormat = [&](int c) {
        ColumnFormat f{sheet.columnWidth(c), false};
        for (const auto& [range, on] : sheet.boldRanges())
            if (range.wholeColumns() && range.firstColumn <= c && c <= range.lastColumn)
                f.bold = on;
        return f;
    };
    for (auto it = columns.begin(); it != columns.end();) {
        const int first = *it;
        const ColumnFormat f = columnFormat(first);
        int last = first;
        auto next = std::next(it);
        while (next != columns.end() && *next == last + 1 && columnFormat(*next) == f) {
            last = *next;
            ++next;
        }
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
            if (c == cellColumn) {
                const QByteArray bytes = cellBytes(cells[next++].second);
                const lxw_error e = worksheet_write_string(ws, row, col, bytes.constData(), isBold ? bold : nullptr);
                if (e != LXW_NO_ERROR)
                    throw writeError(target, QString::fromUtf8(lxw_strerror(e)));
            } else if (isBold) {
                worksheet_write_blank(ws, row, col, bold);
            }
        }
    }

    return ws;
}

} // namespace

void XlsxWriter::write(const std::vector<const Worksheet*>& sheets, int active, const QString& absolutePath)
{
    const QFileInfo info(absolutePath);
    if (info.isDir())
        throw writeError(absolutePath, QStringLiteral("a folder of that name exists"));
    if (sheets.empty())
        throw writeError(absolutePath, QStringLiteral("a workbook must hold at least one worksheet"));

    // A read-only file is refused, not replaced: the rename below would replace it regardless.
    const QByteArray target = QFile::encodeName(absolutePath);
    const auto existing = existingFileMode(target);
    if (existing && isReadOnlyFile(target, *existing))
        throw writeError(absolutePath, QStringLiteral("the file is read-only"));

    TempFileGuard guard;
    {
        QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.~ordavel-XXXXXX.xlsx"));
        if (!temp.open())
            throw writeError(absolutePath, temp.errorString());
        temp.setAutoRemove(false);
        guard.path = temp.fileName();
    }
    const QByteArray tempName = QFile::encodeName(guard.path);

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(tempName.constData(), &options);
    if (!book)
        throw writeError(absolutePath, QStringLiteral("the spreadsheet writer could not start"));
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    try {
        for (int i = 1; i <= int(sheets.size()); ++i) {
            lxw_worksheet* ws = writeSheet(book, bold, *sheets[size_t(i - 1)], absolutePath);
            if (i == active)
                worksheet_activate(ws);
        }
    } catch (...) {
        workbook_close(book);
        throw;
    }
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
