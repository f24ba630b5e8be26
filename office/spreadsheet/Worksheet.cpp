/*
 * Stores a sheet's cell texts sparsely, along with its column widths, bold ranges, filter, frozen
 * panes and selection. Row n sits at index n - 1, and each row lists its non-empty cells in
 * ascending column order, which look-ups and inserts rely on. Edits go through changed(), which
 * tells the owner that there is something to save; selecting does not.
 */
#include "office/spreadsheet/Worksheet.h"

#include "office/spreadsheet/CellText.h"
#include "office/spreadsheet/SpreadsheetError.h"

#include <algorithm>

namespace spreadsheet {

namespace {
// rowCells() returns a reference, so a row that does not exist needs a lasting empty list to refer
// to.
const Worksheet::RowCells kNoCells;

// The cell of `column` in a row, or where it would go. A row filled from column 1 on has the
// cell of column c at c - 1.
Worksheet::RowCells::const_iterator atColumn(const Worksheet::RowCells& cells, int column)
{
    // Past this test the last cell's column is at least `column`, so the result is an element of
    // the row; setFittingCell() relies on that when it dereferences it.
    if (cells.empty() || column > cells.back().first)
        return cells.end();
    if (column >= 1 && column <= int(cells.size()) && cells[size_t(column - 1)].first == column)
        return cells.begin() + (column - 1);
    // For rows with gaps: with cells in columns 1, 2 and 5, column 5 lies past the size of 3 and
    // is found by binary search.
    return std::lower_bound(cells.begin(), cells.end(), column, [](const auto& c, int col) { return c.first < col; });
}
} // namespace

Worksheet::Worksheet(SheetOwner& owner, QString name)
    : owner_(&owner)
    , name_(std::move(name))
{
}

void Worksheet::setName(const QString& name)
{
    if (name == name_)
        return;
    owner_->checkSheetName(name, this);
    name_ = name;
    changed();
}

void Worksheet::changed()
{
    owner_->markChanged();
}

const Worksheet::Row* Worksheet::findRow(int row) const
{
    return row >= 1 && row <= int(rows_.size()) ? &rows_[size_t(row - 1)] : nullptr;
}

void Worksheet::setCell(int row, int column, const QString& text)
{
    if (!fitsCell(text))
        throw SpreadsheetError(QStringLiteral("A cell holds at most 32,767 characters as the file carries them; the text takes %1").arg(writtenLength(text)));
    setFittingCell(row, column, text);
}

// Expects a text whose length was already checked. An empty text removes the cell, so no empty
// text is stored.
void Worksheet::setFittingCell(int row, int column, const QString& text)
{
    if (row < 1 || row > CellRange::kMaxRows || column < 1 || column > CellRange::kMaxColumns)
        throw SpreadsheetError(QStringLiteral("The cell at row %1, column %2 is outside the worksheet").arg(row).arg(column));
    if (text.isEmpty()) {
        // `written` is the highest column that ever took text in this row; clearing a cell does
        // not lower it. Clearing past it leaves the saved state alone, while clearing within it
        // marks a change even when the cell is already empty.
        if (row > int(rows_.size()) || column > rows_[size_t(row - 1)].written)
            return;
        auto& cells = rows_[size_t(row - 1)].cells;
        const auto at = atColumn(cells, column);
        if (at != cells.end() && at->first == column)
            cells.erase(at);
        changed();
        return;
    }
    // Rows in between are created empty: a first write to row 5 makes five rows.
    if (row > int(rows_.size()))
        rows_.resize(size_t(row));
    Row& r = rows_[size_t(row - 1)];
    auto& cells = r.cells;
    if (cells.empty() || cells.back().first < column) {
        cells.emplace_back(column, text);
    } else {
        const auto at = cells.begin() + (atColumn(cells, column) - cells.cbegin());
        if (at->first == column)
            at->second = text;
        else
            cells.emplace(at, column, text);
    }
    r.written = std::max(r.written, column);
    changed();
}

QString Worksheet::cell(int row, int column) const
{
    const Row* r = findRow(row);
    if (!r)
        return {};
    const auto at = atColumn(r->cells, column);
    return at != r->cells.end() && at->first == column ? at->second : QString();
}

const Worksheet::RowCells& Worksheet::rowCells(int row) const
{
    const Row* r = findRow(row);
    return r ? r->cells : kNoCells;
}

bool Worksheet::empty(int row, int column) const
{
    const Row* r = findRow(row);
    if (!r || column < 1)
        return true;
    const auto at = atColumn(r->cells, column);
    return at == r->cells.end() || at->first != column;
}

void Worksheet::select(const QString& address)
{
    selection_ = CellRange::parse(address);
}

void Worksheet::setColumnWidth(int firstColumn, int lastColumn, double width)
{
    if (width < 0 || width > 255)
        throw SpreadsheetError(QStringLiteral("Unable to set the ColumnWidth property: %1 is not between 0 and 255").arg(width));
    for (int c = firstColumn; c <= lastColumn; ++c)
        widths_[c] = width;
    changed();
}

std::optional<double> Worksheet::columnWidth(int column) const
{
    const auto it = widths_.find(column);
    if (it == widths_.end())
        return std::nullopt;
    return it->second;
}

void Worksheet::setBold(const CellRange& range, bool bold)
{
    // Ranges stay in the order given and isBold() reads them newest first: after bold on for A1:E1
    // and off for B1, B1 is plain and C1 bold.
    bold_.emplace_back(range, bold);
    changed();
}

bool Worksheet::isBold(int row, int column) const
{
    for (auto it = bold_.rbegin(); it != bold_.rend(); ++it)
        if (it->first.contains(row, column))
            return it->second;
    return false;
}

// Finds the block of filled cells around a start cell. With text only in A1 and B2, starting at A1
// meets B2 diagonally, grows to row 2, then to column 2, and gives A1:B2. An empty start cell
// gives just itself.
CellRange Worksheet::currentRegion(int row, int column) const
{
    CellRange r = CellRange::cell(row, column);
    if (empty(row, column))
        return r;
    const auto rowHasCell = [&](int rr, int c1, int c2) {
        for (int c = std::max(1, c1); c <= std::min(c2, CellRange::kMaxColumns); ++c)
            if (!empty(rr, c))
                return true;
        return false;
    };
    const auto columnHasCell = [&](int cc, int r1, int r2) {
        // Rows past the stored ones hold no cells, so the scan ends there and not at the sheet's
        // last row.
        for (int rr = std::max(1, r1); rr <= std::min(r2, int(rows_.size())); ++rr)
            if (!empty(rr, cc))
                return true;
        return false;
    };
    // Grow one edge at a time until every neighbouring row and column (diagonals included) is empty.
    for (bool grown = true; grown;) {
        // Growing one edge lengthens the strips checked along the others, so the pass repeats
        // until no edge moves.
        grown = false;
        while (r.lastRow < CellRange::kMaxRows && rowHasCell(r.lastRow + 1, r.firstColumn - 1, r.lastColumn + 1)) {
            ++r.lastRow;
            grown = true;
        }
        while (r.firstRow > 1 && rowHasCell(r.firstRow - 1, r.firstColumn - 1, r.lastColumn + 1)) {
            --r.firstRow;
            grown = true;
        }
        while (r.lastColumn < CellRange::kMaxColumns && columnHasCell(r.lastColumn + 1, r.firstRow - 1, r.lastRow + 1)) {
            ++r.lastColumn;
            grown = true;
        }
        while (r.firstColumn > 1 && columnHasCell(r.firstColumn - 1, r.firstRow - 1, r.lastRow + 1)) {
            --r.firstColumn;
            grown = true;
        }
    }
    return r;
}

void Worksheet::setAutoFilter(std::optional<CellRange> range)
{
    filter_ = range;
    changed();
}

void Worksheet::freezePanes(int row, int column)
{
    // Row 1 and column 1 leave nothing above or to the left to hold in place, so this clears the
    // freeze.
    if (row <= 1 && column <= 1)
        frozen_.reset();
    else
        frozen_ = std::make_pair(row, column);
    changed();
}

} // namespace spreadsheet
