/*
 * Turns address text into a rectangular block of cells and back. Parsing splits the text at the
 * colon, reads each side separately and then orders the two corners; a side without rows or
 * columns spans the sheet's full extent in that direction. Writing out gives explicit corners, so
 * a parsed "A:F" comes back as "A1:F1048576".
 */
#include "office/spreadsheet/CellRange.h"

#include "office/spreadsheet/SpreadsheetError.h"

#include <optional>

namespace spreadsheet {

namespace {

struct Part {
    // Empty when the side gives no row, as in "A:F".
    std::optional<int> row;
    std::optional<int> column;
};

// One side of an address: letters, digits or both, each optionally behind a '$'.
std::optional<Part> parsePart(const QString& text)
{
    Part part;
    int i = 0;
    const int n = int(text.size());
    if (i < n && text[i] == u'$')
        ++i;
    long column = 0;
    int letters = 0;
    while (i < n && text[i].isLetter() && text[i].toUpper() >= u'A' && text[i].toUpper() <= u'Z') {
        // Base 26 with digits 1 to 26 and no zero: "AB" gives 1 * 26 + 2 = 28. Testing the limit
        // at each letter stops long input before the number can overflow.
        column = column * 26 + (text[i].toUpper().unicode() - u'A' + 1);
        if (column > CellRange::kMaxColumns)
            return std::nullopt;
        ++letters;
        ++i;
    }
    if (letters)
        part.column = int(column);
    if (i < n && text[i] == u'$' && letters)
        ++i;
    long row = 0;
    int digits = 0;
    while (i < n && text[i].isDigit()) {
        row = row * 10 + (text[i].unicode() - u'0');
        if (row > CellRange::kMaxRows)
            return std::nullopt;
        ++digits;
        ++i;
    }
    if (digits) {
        if (row < 1)
            return std::nullopt;
        part.row = int(row);
    }
    if (i != n || (!letters && !digits))
        return std::nullopt;
    return part;
}

} // namespace

CellRange CellRange::parse(const QString& address)
{
    const QString text = address.trimmed();
    const auto fail = [&]() { return SpreadsheetError(QStringLiteral("The address '%1' does not name a range of cells").arg(address)); };
    const qsizetype colon = text.indexOf(u':');
    const auto a = parsePart(colon < 0 ? text : text.left(colon));
    if (!a)
        throw fail();
    Part b = *a;
    if (colon >= 0) {
        const auto second = parsePart(text.mid(colon + 1));
        if (!second)
            throw fail();
        b = *second;
    }
    // Both sides are the same kind: cells, whole columns or whole rows.
    const bool aCell = a->row && a->column, bCell = b.row && b.column;
    if (aCell != bCell || bool(a->row) != bool(b.row) || bool(a->column) != bool(b.column))
        throw fail();
    // A lone "A" or "1" is refused: whole columns and rows need the colon, as in "A:A".
    if (colon < 0 && !aCell)
        throw fail();
    CellRange r;
    // The corners may come in any order: "E3:A1" gives rows 1 to 3 and columns 1 to 5.
    r.firstRow = a->row ? std::min(*a->row, *b.row) : 1;
    r.lastRow = a->row ? std::max(*a->row, *b.row) : kMaxRows;
    r.firstColumn = a->column ? std::min(*a->column, *b.column) : 1;
    r.lastColumn = a->column ? std::max(*a->column, *b.column) : kMaxColumns;
    return r;
}

QString CellRange::columnName(int column)
{
    QString name;
    while (column > 0) {
        // Subtracting 1 first makes up for the missing zero digit: 52 gives 51 % 26 = 25, "Z",
        // then 51 / 26 = 1, "A", so "AZ".
        const int digit = (column - 1) % 26;
        name.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

QString CellRange::address() const
{
    const QString first = columnName(firstColumn) + QString::number(firstRow);
    if (firstRow == lastRow && firstColumn == lastColumn)
        return first;
    return first + u':' + columnName(lastColumn) + QString::number(lastRow);
}

} // namespace spreadsheet
