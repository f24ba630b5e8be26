#pragma once
#include "office/spreadsheet/CellRange.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

namespace spreadsheet {

class Worksheet;

// What a sheet asks of the workbook that holds it.
class SheetOwner {
public:
    // Throws SpreadsheetError when `name` cannot name a sheet of the workbook (besides `self`).
    virtual void checkSheetName(const QString& name, const Worksheet* self) const = 0;
    virtual void markChanged() = 0;

protected:
    ~SheetOwner() = default;
};

// One sheet of a workbook: cell texts, column widths, bold ranges, the filter, frozen panes and the
// sheet's own selection. Rows and columns are 1-based.
class Worksheet {
public:
    Worksheet(SheetOwner& owner, QString name);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    const QString& name() const { return name_; }
    // Renames the sheet; the workbook checks the name (length, characters, uniqueness).
    void setName(const QString& name);

    // Every value is a text; an empty text empties the cell. Throws SpreadsheetError for a cell
    // outside the sheet or a text that, as the file carries it, is longer than a cell holds
    // (fitToCell() gives the part that fits).
    void setCell(int row, int column, const QString& text);
    // The same for a text fitsCell() already accepted: a shared text is looked at once, not once
    // for each of the cells that hold it.
    void setFittingCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    // The last row a text was ever written to (0 for an empty sheet).
    int rowCount() const { return int(rows_.size()); }
    // The cells of one row that hold a text, by column (empty for a row without cells).
    using RowCells = std::vector<std::pair<int, QString>>;
    const RowCells& rowCells(int row) const;

    void select(const QString& address);
    void select(const CellRange& range) { selection_ = range; }
    const CellRange& selection() const { return selection_; }

    // The last width set for a column wins.
    void setColumnWidth(int firstColumn, int lastColumn, double width);
    std::optional<double> columnWidth(int column) const;
    const std::map<int, double>& columnWidths() const { return widths_; }

    // Later ranges override earlier ones where they overlap.
    void setBold(const CellRange& range, bool bold);
    bool isBold(int row, int column) const;
    const std::vector<std::pair<CellRange, bool>>& boldRanges() const { return bold_; }

    // The block of non-empty cells around a cell, bounded by empty rows and columns.
    CellRange currentRegion(int row, int column) const;
    void setAutoFilter(std::optional<CellRange> range);
    const std::optional<CellRange>& autoFilter() const { return filter_; }

    // Freezes the rows above and the columns left of the given cell; (1, 1) unfreezes.
    void freezePanes(int row, int column);
    std::optional<std::pair<int, int>> frozenAt() const { return frozen_; }

private:
    friend class Workbook;
    // Each row holds only the cells it has: a row with one cell at XFD costs that cell, not
    // 16,384 slots. Rows are indexed by number, as reads and writes go row after row.
    struct Row {
        RowCells cells;
        int written = 0; // the furthest column a text was ever written to (an empty text beyond it changes nothing)
    };

    void changed();
    bool empty(int row, int column) const;
    const Row* findRow(int row) const;

    SheetOwner* owner_;
    QString name_;
    std::vector<Row> rows_; // up to the last row a text was ever written to
    std::map<int, double> widths_;
    std::vector<std::pair<CellRange, bool>> bold_;
    std::optional<CellRange> filter_;
    std::optional<std::pair<int, int>> frozen_;
    CellRange selection_ = CellRange::cell(1, 1);
};

} // namespace spreadsheet
