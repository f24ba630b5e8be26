#pragma once
#include <QString>

namespace spreadsheet {

// A rectangular block of cells, 1-based and inclusive, as the sheet addresses it ("A1", "A1:E1", "A:F", "1:1").
struct CellRange {
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;

    // Throws SpreadsheetError for an address that names no block of the sheet.
    static CellRange parse(const QString& address);
    static CellRange cell(int row, int column) { return {row, column, row, column}; }

    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool wholeColumns() const { return firstRow == 1 && lastRow == kMaxRows; }
    bool wholeRows() const { return firstColumn == 1 && lastColumn == kMaxColumns; }
    bool operator==(const CellRange&) const = default;

    // "A1:E1" (or "A1" for one cell).
    QString address() const;
    static QString columnName(int column);
};

} // namespace spreadsheet
