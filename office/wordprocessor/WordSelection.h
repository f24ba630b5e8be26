#pragma once
#include <pugixml.hpp>

#include <optional>
#include <utility>
#include <vector>

#include <QString>

namespace wordprocessor {

class WordDocument;

// The insertion point of the word processor, or the content it has selected (a bookmark's
// content, a table cell's content). Typing replaces selected content.
class WordSelection {
public:
    WordSelection() = default;

    // Places the selection at the start of a document's body (or nowhere for nullptr).
    void reset(WordDocument* document);
    WordDocument* document() const { return doc_; }

    // Selects the content of the bookmark; throws WordError when the document has no such bookmark.
    void goToBookmark(const QString& name);
    void typeText(const QString& text);
    // The underline of what is typed next, until the selection moves.
    void setUnderline(bool on);
    // Moves to the next table cell and selects its content; past the table's last cell a new
    // empty row (formatted like the last row) is added. Throws WordError outside a table.
    void moveRightCell();
    // Deletes the table row of the selection; the selection stands where the row was
    // (the next row, or after the table). Throws WordError outside a table.
    void deleteRow();
    // Deletes the rows of the selection's table below the selection's row (what an earlier run
    // typed beyond this one). Throws WordError outside a table.
    void deleteRowsBelow();
    // Moves up one line; a paragraph counts as one line.
    void moveUpLine();
    // Sorts the body rows of the selection's table (the first row is a header and stays first)
    // by the first, then the second column, ascending, ignoring letter case, in Canadian-English order.
    void sortTable();

    // Where the selection stands in its table, 1-based: (row, cell); nullopt outside a table.
    std::optional<std::pair<int, int>> tablePosition() const;

    // True when every node the selection keeps is still in its document, where the selection
    // expects it (a consistency check for tests and the fuzzer; it walks the whole document).
    bool isSound() const;

private:
    enum class Kind { Point, Range, Cell };
    // A cell with its row and table, each listed by the next. Found from the cell upwards, so a
    // move costs the same in a table of any length.
    struct Place {
        pugi::xml_node table, row, cell;
    };
    // A place with all the table's rows and the row's cells: r and c index them.
    struct Indexed : Place {
        std::vector<pugi::xml_node> rows, cells;
        int r, c;
    };
    WordDocument& doc();
    pugi::xml_node currentCell() const;
    static std::optional<Place> place(const pugi::xml_node& cell);
    static std::optional<Indexed> indexed(const std::optional<Place>& at);
    // Throws WordError outside a table.
    Place currentPlace() const;
    Indexed currentIndexed() const;
    void setPoint(pugi::xml_node container, pugi::xml_node before);
    void setPointAtEnd(pugi::xml_node paragraph);
    void setPointAtStart(pugi::xml_node paragraph);
    void selectCell(pugi::xml_node cell);
    pugi::xml_node formattingSource() const;
    void clearSelectedContent();
    pugi::xml_node appendEmptyRow(pugi::xml_node lastRow);
    bool placeAbove(pugi::xml_node block);

    WordDocument* doc_ = nullptr;
    Kind kind_ = Kind::Point;
    pugi::xml_node container_;
    pugi::xml_node before_; // null: at the container's end
    pugi::xml_node rangeFirst_;
    pugi::xml_node cell_;
    std::optional<bool> underline_;
};

} // namespace wordprocessor
