#include "office/spreadsheet/XlsxWriter.h"

#include "office/spreadsheet/SpreadsheetError.h"
#include "office/spreadsheet/Workbook.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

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

// Control characters other than tab and line breaks cannot stand in XML; Excel spells them _xHHHH_.
QByteArray cellBytes(const QString& text)
{
    bool clean = true;
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') {
            clean = false;
            break;
        }
    if (clean)
        return text.toUtf8();
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            escaped += QStringLiteral("_x%1_").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("_X"), QLatin1String("_x"));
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

    const bool anyBold = !sheet.boldRanges().empty();
    for (int r = 1; r <= lastRow; ++r) {
        const lxw_row_t row = lxw_row_t(r - 1);
        for (auto it = rowBold.rbegin(); it != rowBold.rend(); ++it)
            if (it->first.firstRow <= r && r <= it->first.lastRow) {
                if (it->second)
                    worksheet_set_row(ws, row, LXW_DEF_ROW_HEIGHT, bold);
                break;
            }
        const auto& cells = sheet.rowCells(r);
        int lastColumn = int(cells.size());
        for (const auto& range : blankBold)
            if (range.firstRow <= r && r <= range.lastRow)
                lastColumn = std::max(lastColumn, range.lastColumn);
        for (int c = 1; c <= lastColumn; ++c) {
            const lxw_col_t col = lxw_col_t(c - 1);
            const bool isBold = anyBold && sheet.isBold(r, c);
            if (c <= int(cells.size()) && !cells[c - 1].isEmpty()) {
                const QByteArray bytes = cellBytes(cells[c - 1]);
                const lxw_error e = worksheet_write_string(ws, row, col, bytes.constData(), isBold ? bold : nullptr);
                if (e != LXW_NO_ERROR)
                    throw writeError(target, QString::fromUtf8(lxw_strerror(e)));
            } else if (isBold) {
                bool inRange = false;
                for (const auto& range : blankBold)
                    inRange = inRange || range.contains(r, c);
                if (inRange)
                    worksheet_write_blank(ws, row, col, bold);
            }
        }
    }

    if (const auto& filter = sheet.autoFilter())
        worksheet_autofilter(ws, lxw_row_t(filter->firstRow - 1), lxw_col_t(filter->firstColumn - 1),
                             lxw_row_t(filter->lastRow - 1), lxw_col_t(filter->lastColumn - 1));
    if (const auto frozen = sheet.frozenAt())
        worksheet_freeze_panes(ws, lxw_row_t(frozen->first - 1), lxw_col_t(frozen->second - 1));
    return ws;
}

} // namespace

void XlsxWriter::write(const Workbook& workbook, const QString& absolutePath)
{
    const QFileInfo info(absolutePath);
    if (info.isDir())
        throw writeError(absolutePath, QStringLiteral("a folder of that name exists"));
    if (workbook.worksheetCount() == 0)
        throw writeError(absolutePath, QStringLiteral("a workbook must hold at least one worksheet"));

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
        for (int i = 1; i <= workbook.worksheetCount(); ++i) {
            lxw_worksheet* ws = writeSheet(book, bold, workbook.worksheet(i), absolutePath);
            if (i == workbook.activeIndex())
                worksheet_activate(ws);
        }
    } catch (...) {
        workbook_close(book);
        throw;
    }
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        throw writeError(absolutePath, QString::fromUtf8(lxw_strerror(closed)));

    const QByteArray target = QFile::encodeName(absolutePath);
    if (std::rename(tempName.constData(), target.constData()) != 0)
        throw writeError(absolutePath, QString::fromLocal8Bit(std::strerror(errno)));
    guard.keep = true;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(target.constData(), 0666 & ~mask);
}

} // namespace spreadsheet
