#include "office/wordprocessor/WordSelection.h"

#include "office/wordprocessor/WordDocument.h"
#include "office/wordprocessor/WordError.h"
#include "office/wordprocessor/WordXml.h"
#include "platform/XmlText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QCollator>
#include <QLocale>

namespace wordprocessor {

namespace {

using X = WordXml;

// Run properties in the order the schema requires; a new child goes before the first later one.
constexpr std::array kRunPropertyOrder{
    "rStyle", "rFonts", "b", "bCs", "i", "iCs", "caps", "smallCaps", "strike", "dstrike", "outline", "shadow",
    "emboss", "imprint", "noProof", "snapToGrid", "vanish", "webHidden", "color", "spacing", "w", "kern",
    "position", "sz", "szCs", "highlight", "u", "effect", "bdr", "shd", "fitText", "vertAlign", "rtl", "cs",
    "em", "lang", "eastAsianLayout", "specVanish", "oMath"};

int runPropertyRank(const pugi::xml_node& n)
{
    for (size_t i = 0; i < kRunPropertyOrder.size(); ++i)
        if (std::strcmp(X::local(n), kRunPropertyOrder[i]) == 0)
            return int(i);
    return int(kRunPropertyOrder.size());
}

template <class Pred>
void removeChildren(pugi::xml_node parent, Pred&& pred)
{
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (pred(c))
            doomed.push_back(c);
    for (auto& n : doomed)
        X::remove(n);
}

void removeDescendants(pugi::xml_node root, const std::function<bool(const pugi::xml_node&)>& pred)
{
    std::vector<pugi::xml_node> doomed;
    struct Walker : pugi::xml_tree_walker {
        const std::function<bool(const pugi::xml_node&)>* pred;
        std::vector<pugi::xml_node>* out;
        bool for_each(pugi::xml_node& n) override
        {
            if ((*pred)(n))
                out->push_back(n);
            return true;
        }
    } walker;
    walker.pred = &pred;
    walker.out = &doomed;
    root.traverse(walker);
    // Deepest first, so no removed node holds another removed node.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        X::remove(*it);
}

bool isRevisionMark(const pugi::xml_node& n)
{
    return X::is(n, "ins") || X::is(n, "del") || X::is(n, "moveFrom") || X::is(n, "moveTo") || X::is(n, "rPrChange")
        || X::is(n, "pPrChange") || X::is(n, "tcPrChange") || X::is(n, "trPrChange");
}

bool isProperties(const pugi::xml_node& n)
{
    return X::is(n, "pPr") || X::is(n, "tcPr") || X::is(n, "trPr") || X::is(n, "tblPr") || X::is(n, "tblGrid")
        || X::is(n, "sdtPr") || X::is(n, "sdtEndPr");
}

pugi::xml_node previousBlock(pugi::xml_node n)
{
    for (n = n.previous_sibling(); n; n = n.previous_sibling())
        if (n.type() == pugi::node_element && !isProperties(n) && !X::isMarker(n))
            return n;
    return {};
}

bool isDescendant(pugi::xml_node n, const pugi::xml_node& ancestor)
{
    for (; n; n = n.parent())
        if (n == ancestor)
            return true;
    return false;
}

int indexOf(const std::vector<pugi::xml_node>& nodes, const pugi::xml_node& n)
{
    const auto it = std::find(nodes.begin(), nodes.end(), n);
    return it == nodes.end() ? -1 : int(it - nodes.begin());
}

// What XML 1.0 may carry, and a document has no escape for the rest: control characters are
// dropped (they show nothing), any other character XML cannot carry (U+FFFE, U+FFFF, a lone
// surrogate) becomes U+FFFD, so the text shows that something stood there.
QString printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = xmlCharUnits(text, i);
        if (n > 0)
            out += QStringView(text).mid(i, n);
        else if (text[i].unicode() >= 0x20)
            out += QChar(QChar::ReplacementCharacter);
        i += std::max<qsizetype>(n, 1);
    }
    return out;
}

} // namespace

void WordSelection::reset(WordDocument* document)
{
    doc_ = document;
    underline_.reset();
    kind_ = Kind::Point;
    container_ = {};
    before_ = {};
    rangeFirst_ = {};
    cell_ = {};
    if (doc_)
        if (pugi::xml_node p = X::firstParagraphIn(doc_->body()))
            setPointAtStart(p);
}

WordDocument& WordSelection::doc()
{
    if (!doc_)
        throw WordError(QStringLiteral("No document is open"));
    return *doc_;
}

void WordSelection::setPoint(pugi::xml_node container, pugi::xml_node before)
{
    kind_ = Kind::Point;
    container_ = container;
    before_ = before;
    rangeFirst_ = {};
    cell_ = {};
}

void WordSelection::setPointAtStart(pugi::xml_node paragraph)
{
    pugi::xml_node first = paragraph.first_child();
    while (first && (first.type() != pugi::node_element || X::is(first, "pPr")))
        first = first.next_sibling();
    setPoint(paragraph, first);
}

void WordSelection::setPointAtEnd(pugi::xml_node paragraph)
{
    setPoint(paragraph, {});
}

void WordSelection::selectCell(pugi::xml_node cell)
{
    pugi::xml_node p = X::child(cell, "p");
    if (!p)
        p = X::firstParagraphIn(cell);
    if (!p)
        p = cell.append_child(doc().qualified("p").c_str());
    setPointAtEnd(p);
    kind_ = Kind::Cell;
    cell_ = cell;
}

pugi::xml_node WordSelection::currentCell() const
{
    if (kind_ == Kind::Cell && place(cell_))
        return cell_;
    // The nearest cell that its row lists, in a row that its table lists: a cell inside another
    // cell, or one in a row no table lists, is content of the cell around it (or of no table).
    for (pugi::xml_node cell = X::ancestor(container_, "tc"); cell; cell = X::ancestor(cell.parent(), "tc"))
        if (place(cell))
            return cell;
    return {};
}

std::optional<WordSelection::Place> WordSelection::place(const pugi::xml_node& cell)
{
    const pugi::xml_node row = X::listedBy(cell, "tr");
    const pugi::xml_node table = row ? X::listedBy(row, "tbl") : pugi::xml_node();
    if (!table)
        return std::nullopt;
    return Place{table, row, cell};
}

std::optional<WordSelection::Indexed> WordSelection::indexed(const std::optional<Place>& at)
{
    if (!at)
        return std::nullopt;
    Indexed all{*at, X::rows(at->table), X::cells(at->row), 0, 0};
    all.r = indexOf(all.rows, at->row);
    all.c = indexOf(all.cells, at->cell);
    if (all.r < 0 || all.c < 0)
        return std::nullopt;
    return all;
}

WordSelection::Place WordSelection::currentPlace() const
{
    const auto at = place(currentCell());
    if (!at)
        throw WordError(QStringLiteral("The selection is not in a table"));
    return *at;
}

WordSelection::Indexed WordSelection::currentIndexed() const
{
    const auto at = indexed(place(currentCell()));
    if (!at)
        throw WordError(QStringLiteral("The selection is not in a table"));
    return *at;
}

std::optional<std::pair<int, int>> WordSelection::tablePosition() const
{
    const auto at = indexed(place(currentCell()));
    if (!at)
        return std::nullopt;
    return std::make_pair(at->r + 1, at->c + 1);
}

bool WordSelection::isSound() const
{
    if (!doc_)
        return !container_ && !before_ && !rangeFirst_ && !cell_;
    // Nodes are compared, never followed: a node that left the document may be freed.
    const auto inDocument = [&](const pugi::xml_node& n) {
        return !n || doc_->body().parent().find_node([&](const pugi::xml_node& m) { return m == n; });
    };
    const auto childOfContainer = [&](const pugi::xml_node& n) {
        for (pugi::xml_node c = container_.first_child(); c; c = c.next_sibling())
            if (c == n)
                return true;
        return !n;
    };
    if (!inDocument(container_) || !inDocument(cell_) || !childOfContainer(before_) || !childOfContainer(rangeFirst_))
        return false;
    switch (kind_) {
    case Kind::Point:
        return !rangeFirst_ && !cell_;
    case Kind::Range:
        return container_ && rangeFirst_ && before_;
    case Kind::Cell:
        return X::is(cell_, "tc") && X::is(container_, "p") && isDescendant(container_, cell_);
    }
    return false;
}

void WordSelection::goToBookmark(const QString& name)
{
    WordDocument& doc = this->doc();
    // A bookmark is a start with its end: each end closes the latest open start of its id, and a
    // start that no end closes marks nothing (office suites leave such starts behind when they
    // convert a document). The first such pair in document order whose name matches exactly
    // wins, else the first whose name matches ignoring letter case.
    struct Open {
        pugi::xml_node start;
        long order;
        int match; // 0 exact, 1 ignoring case, 2 another name
    };
    std::map<std::string, Open> open;
    std::optional<Open> best[2];
    pugi::xml_node ends[2];
    long order = 0;
    doc.body().find_node([&](const pugi::xml_node& n) {
        if (X::is(n, "bookmarkStart")) {
            const QString have = QString::fromUtf8(X::attribute(n, "name").value());
            const int match = have == name ? 0 : have.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 2;
            open[X::attribute(n, "id").value()] = {n, order++, match};
        } else if (X::is(n, "bookmarkEnd")) {
            const auto it = open.find(X::attribute(n, "id").value());
            if (it == open.end())
                return false;
            const Open o = it->second;
            open.erase(it);
            if (o.match < 2 && (!best[o.match] || o.order < best[o.match]->order)) {
                best[o.match] = o;
                ends[o.match] = n;
            }
        }
        return false;
    });
    const int match = best[0] ? 0 : 1;
    if (!best[match])
        throw WordError(QStringLiteral("The document has no bookmark named '%1'").arg(name));
    const pugi::xml_node start = best[match]->start;
    const pugi::xml_node end = ends[match];

    underline_.reset();
    const pugi::xml_node parent = start.parent();
    if (X::ancestor(parent, "p")) {
        // Inside a paragraph: select what lies between the two marks when they share a parent.
        bool endFollows = false;
        if (end && end.parent() == parent)
            for (pugi::xml_node n = start.next_sibling(); n; n = n.next_sibling())
                if (n == end) {
                    endFollows = true;
                    break;
                }
        if (endFollows && start.next_sibling() != end) {
            kind_ = Kind::Range;
            container_ = parent;
            rangeFirst_ = start.next_sibling();
            before_ = end;
            cell_ = {};
        } else {
            setPoint(parent, endFollows ? end : start.next_sibling());
        }
        return;
    }
    // Between blocks (in the body, a cell, a row or a table): the first paragraph that follows.
    const pugi::xml_node p = X::firstParagraphFrom(start, doc.body().parent());
    if (!p)
        throw WordError(QStringLiteral("The bookmark '%1' marks no text").arg(name));
    setPointAtStart(p);
}

pugi::xml_node WordSelection::formattingSource() const
{
    const auto runProperties = [](const pugi::xml_node& run) { return X::child(run, "rPr"); };
    const auto firstRun = [](const pugi::xml_node& root) {
        return root.find_node([](const pugi::xml_node& n) { return X::is(n, "r"); });
    };
    if (kind_ == Kind::Range) {
        for (pugi::xml_node n = rangeFirst_; n && n != before_; n = n.next_sibling()) {
            if (X::is(n, "r"))
                return runProperties(n);
            if (pugi::xml_node r = firstRun(n))
                return runProperties(r);
        }
    }
    if (kind_ == Kind::Cell) {
        if (pugi::xml_node r = firstRun(cell_))
            return runProperties(r);
        return X::child(X::child(container_, "pPr"), "rPr");
    }
    // The character before the insertion point, else the one after, else the paragraph mark.
    for (pugi::xml_node n = before_ ? before_.previous_sibling() : container_.last_child(); n; n = n.previous_sibling())
        if (X::is(n, "r"))
            return runProperties(n);
    for (pugi::xml_node n = before_; n; n = n.next_sibling())
        if (X::is(n, "r"))
            return runProperties(n);
    return X::child(X::child(X::ancestor(container_, "p"), "pPr"), "rPr");
}

void WordSelection::clearSelectedContent()
{
    if (kind_ == Kind::Range) {
        std::vector<pugi::xml_node> doomed;
        for (pugi::xml_node n = rangeFirst_; n && n != before_; n = n.next_sibling())
            if (!X::isMarker(n))
                doomed.push_back(n);
        for (auto& n : doomed)
            X::remove(n);
        setPoint(container_, before_);
        doc_->markChanged();
    } else if (kind_ == Kind::Cell) {
        // The cell's whole content is replaced: one paragraph stays, with its properties and every
        // bookmark of the cell. A paragraph inside a content control (or deeper) is first moved up
        // to be the cell's own, so that nothing removed holds it.
        pugi::xml_node cell = cell_;
        pugi::xml_node keep = container_;
        if (!X::is(keep, "p") || !isDescendant(keep, cell))
            keep = cell.append_child(doc_->qualified("p").c_str());
        std::vector<pugi::xml_node> markers;
        cell.find_node([&](const pugi::xml_node& n) {
            if (X::isMarker(n) && n.parent() != keep)
                markers.push_back(n);
            return false;
        });
        for (auto& m : markers)
            keep.append_copy(m);
        if (keep.parent() != cell) {
            pugi::xml_node top = keep;
            while (top.parent() != cell)
                top = top.parent();
            cell.insert_move_before(keep, top);
        }
        removeChildren(keep, [](const pugi::xml_node& n) { return !X::is(n, "pPr") && !X::isMarker(n); });
        removeChildren(cell, [&](const pugi::xml_node& n) { return n != keep && !X::is(n, "tcPr"); });
        setPointAtEnd(keep);
        doc_->markChanged();
    }
}

void WordSelection::setUnderline(bool on)
{
    underline_ = on;
}

void WordSelection::typeText(const QString& text)
{
    WordDocument& doc = this->doc();
    pugi::xml_document scratch;
    if (const pugi::xml_node source = formattingSource())
        scratch.append_copy(source);
    clearSelectedContent();
    const QString clean = printable(text);
    if (clean.isEmpty())
        return;

    pugi::xml_node run = before_ ? container_.insert_child_before(doc.qualified("r").c_str(), before_)
                                 : container_.append_child(doc.qualified("r").c_str());
    pugi::xml_node props;
    if (pugi::xml_node copied = scratch.first_child()) {
        props = run.append_copy(copied);
        props.set_name(doc.qualified("rPr").c_str());
        removeDescendants(props, isRevisionMark);
    }
    if (underline_) {
        if (!props)
            props = run.append_child(doc.qualified("rPr").c_str());
        removeChildren(props, [](const pugi::xml_node& n) { return X::is(n, "u"); });
        if (*underline_) {
            const std::string uName = doc.qualified("u");
            const int uRank = int(std::find_if(kRunPropertyOrder.begin(), kRunPropertyOrder.end(),
                                               [](const char* n) { return std::strcmp(n, "u") == 0; })
                                  - kRunPropertyOrder.begin());
            pugi::xml_node later;
            for (pugi::xml_node c = props.first_child(); c && !later; c = c.next_sibling())
                if (c.type() == pugi::node_element && runPropertyRank(c) > uRank)
                    later = c;
            pugi::xml_node u = later ? props.insert_child_before(uName.c_str(), later) : props.append_child(uName.c_str());
            u.append_attribute(doc.qualified("val").c_str()) = "single";
        }
    }

    // Tabs and line breaks become their own elements; the rest is text with its spaces kept.
    QString piece;
    const auto flush = [&]() {
        if (piece.isEmpty())
            return;
        pugi::xml_node t = run.append_child(doc.qualified("t").c_str());
        t.append_attribute("xml:space") = "preserve";
        t.text().set(piece.toUtf8().constData());
        piece.clear();
    };
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const QChar c = clean[i];
        if (c == u'\t') {
            flush();
            run.append_child(doc.qualified("tab").c_str());
        } else if (c == u'\r' || c == u'\n') {
            flush();
            run.append_child(doc.qualified("br").c_str());
            if (c == u'\r' && i + 1 < clean.size() && clean[i + 1] == u'\n')
                ++i;
        } else {
            piece += c;
        }
    }
    flush();
    setPoint(container_, run.next_sibling());
    doc.markChanged();
}

pugi::xml_node WordSelection::appendEmptyRow(pugi::xml_node lastRow)
{
    WordDocument& doc = this->doc();
    pugi::xml_node row = lastRow.parent().insert_copy_after(lastRow, lastRow);
    // A copy must not repeat bookmarks, comments, revision marks or paragraph ids.
    removeDescendants(row, [](const pugi::xml_node& n) { return X::isMarker(n) || isRevisionMark(n); });
    removeDescendants(row, [](const pugi::xml_node& n) { return X::is(n, "tblHeader") || X::is(n, "vMerge"); });
    struct Ids : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& n) override
        {
            n.remove_attribute("w14:paraId");
            n.remove_attribute("w14:textId");
            return true;
        }
    } ids;
    row.traverse(ids);
    // Only the row's properties and its cells (also in content controls) are copied.
    removeChildren(row, [](const pugi::xml_node& n) {
        return n.type() != pugi::node_element
            || !(X::is(n, "trPr") || X::is(n, "tblPrEx") || X::is(n, "tc") || X::is(n, "sdt") || X::is(n, "customXml"));
    });
    for (pugi::xml_node cell : X::cells(row)) {
        pugi::xml_node p = X::child(cell, "p");
        if (!p) {
            pugi::xml_node inner = X::firstParagraphIn(cell);
            p = inner ? cell.append_copy(inner) : cell.append_child(doc.qualified("p").c_str());
        }
        removeChildren(cell, [&](const pugi::xml_node& n) { return n != p && !X::is(n, "tcPr"); });
        removeChildren(p, [](const pugi::xml_node& n) { return !X::is(n, "pPr"); });
    }
    return row;
}

void WordSelection::moveRightCell()
{
    WordDocument& doc = this->doc();
    const Place at = currentPlace();
    underline_.reset();
    if (const pugi::xml_node next = X::nextListed(at.cell, at.row, "tc")) {
        selectCell(next);
        return;
    }
    // The first cell of a later row; else a new row after the table's last.
    pugi::xml_node last = at.row;
    for (pugi::xml_node row = X::nextListed(at.row, at.table, "tr"); row; row = X::nextListed(row, at.table, "tr")) {
        if (const pugi::xml_node first = X::firstListed(row, "tc")) {
            selectCell(first);
            return;
        }
        last = row;
    }
    const pugi::xml_node added = appendEmptyRow(last);
    doc.markChanged();
    const auto addedCells = X::cells(added);
    if (addedCells.empty())
        throw WordError(QStringLiteral("The table's last row has no cells"));
    selectCell(addedCells.front());
}

void WordSelection::deleteRowsBelow()
{
    const Place at = currentPlace();
    bool removed = false;
    while (const pugi::xml_node below = X::nextListed(at.row, at.table, "tr")) {
        X::remove(below);
        removed = true;
    }
    if (removed)
        doc().markChanged();
}

void WordSelection::deleteRow()
{
    WordDocument& doc = this->doc();
    const Indexed at = currentIndexed();
    const pugi::xml_node table = at.table;
    const auto& rows = at.rows;
    const int r = at.r;
    const int c = at.c;

    // Where the row's place is after it goes: the next row, else the paragraph after the table.
    pugi::xml_node landing;
    if (r + 1 < int(rows.size())) {
        const auto next = X::cells(rows[r + 1]);
        if (!next.empty())
            landing = X::firstParagraphIn(next[std::min(c, int(next.size()) - 1)]);
    }
    if (!landing) {
        pugi::xml_node after = table.next_sibling();
        while (after && (after.type() != pugi::node_element || X::isMarker(after)))
            after = after.next_sibling();
        if (X::is(after, "p"))
            landing = after;
    }
    pugi::xml_node above;
    if (!landing && r > 0) {
        const auto prev = X::cells(rows[r - 1]);
        if (!prev.empty())
            above = X::lastParagraphIn(prev[std::min(c, int(prev.size()) - 1)]);
    }
    pugi::xml_node tableParent = table.parent();
    X::remove(rows.size() == 1 ? table : at.row);
    doc.markChanged();
    underline_.reset();
    // A table that goes from a cell leaves it its paragraph: a cell always keeps one.
    if (rows.size() == 1)
        if (pugi::xml_node holder = X::ancestor(tableParent, "tc")) {
            const auto paragraphs = X::paragraphs(holder);
            const pugi::xml_node p = paragraphs.empty() ? holder.append_child(doc.qualified("p").c_str()) : paragraphs.front();
            if (!landing && !above)
                landing = p;
        }

    if (landing) {
        setPointAtStart(landing);
        moveUpLine();
    } else if (above) {
        setPointAtEnd(above);
    } else {
        reset(doc_);
    }
}

bool WordSelection::placeAbove(pugi::xml_node block)
{
    // The line just above `block`: the end of the previous paragraph, or the last row of a table above.
    for (;;) {
        if (const pugi::xml_node prev = previousBlock(block)) {
            if (X::is(prev, "tbl")) {
                const auto rows = X::rows(prev);
                if (!rows.empty()) {
                    const auto cells = X::cells(rows.back());
                    if (!cells.empty())
                        if (const pugi::xml_node p = X::lastParagraphIn(cells.front())) {
                            setPointAtEnd(p);
                            return true;
                        }
                }
            }
            if (const pugi::xml_node p = X::lastParagraphIn(prev)) {
                setPointAtEnd(p);
                return true;
            }
            block = prev;
            continue;
        }
        const pugi::xml_node parent = block.parent();
        if (!parent || X::is(parent, "body") || parent.type() != pugi::node_element)
            return false;
        // A cell its row lists: the same cell of the row above. Any other cell is content like the rest.
        if (const auto at = X::is(parent, "tc") ? indexed(place(parent)) : std::nullopt) {
            if (at->r > 0) {
                const auto cells = X::cells(at->rows[at->r - 1]);
                if (!cells.empty())
                    if (const pugi::xml_node p = X::lastParagraphIn(cells[std::min(at->c, int(cells.size()) - 1)])) {
                        setPointAtEnd(p);
                        return true;
                    }
            }
            block = at->table;
            continue;
        }
        block = parent;
    }
}

void WordSelection::moveUpLine()
{
    doc();
    underline_.reset();
    const pugi::xml_node p = X::ancestor(container_, "p");
    if (!p)
        return;
    if (!placeAbove(p) && kind_ != Kind::Point)
        setPointAtStart(p);
}

void WordSelection::sortTable()
{
    WordDocument& doc = this->doc();
    const Indexed at = currentIndexed();
    const auto& rows = at.rows;
    if (rows.size() < 3)
        return;
    struct Keyed {
        pugi::xml_node row;
        QString first, second;
    };
    std::vector<Keyed> body;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto cells = X::cells(rows[i]);
        body.push_back({rows[i], cells.size() > 0 ? X::cellText(cells[0]) : QString(),
                        cells.size() > 1 ? X::cellText(cells[1]) : QString()});
    }
    QCollator collator{QLocale(QStringLiteral("en_CA"))};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(body.begin(), body.end(), [&](const Keyed& a, const Keyed& b) {
        const int first = collator.compare(a.first, b.first);
        return first != 0 ? first < 0 : collator.compare(a.second, b.second) < 0;
    });
    // Bookmarks mark places in the table, not texts: each stays with its row's position, so
    // "First_Cell" stays in the first body row and a later run types from there again.
    std::vector<std::vector<pugi::xml_node>> marks(body.size());
    for (size_t i = 1; i < rows.size(); ++i) {
        // Depth first, without recursion: rows may nest deeply.
        for (pugi::xml_node n = rows[i].first_child(); n;) {
            if (X::is(n, "bookmarkStart") || X::is(n, "bookmarkEnd"))
                marks[i - 1].push_back(n);
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            while (n && n != rows[i] && !n.next_sibling())
                n = n.parent();
            n = (n && n != rows[i]) ? n.next_sibling() : pugi::xml_node();
        }
    }
    // The sorted rows take the body rows' places in turn, so a row in a content control leaves
    // its place there to the row that comes to it.
    std::vector<pugi::xml_node> places;
    for (size_t i = 1; i < rows.size(); ++i)
        places.push_back(rows[i].parent().insert_child_before(pugi::node_comment, rows[i]));
    for (size_t i = 0; i < body.size(); ++i) {
        places[i].parent().insert_move_before(body[i].row, places[i]);
        X::remove(places[i]);
    }
    for (size_t i = 0; i < body.size(); ++i) {
        const auto cells = X::cells(body[i].row);
        pugi::xml_node p = cells.empty() ? pugi::xml_node() : X::firstParagraphIn(cells[0]);
        if (!p)
            continue;
        // Around the text of the first paragraph of the row now at position i: a start after
        // the paragraph's properties, an end after its last run, so the mark holds the cell's
        // text as typing left it.
        pugi::xml_node before = p.first_child();
        while (before && X::is(before, "pPr"))
            before = before.next_sibling();
        for (const pugi::xml_node& mark : marks[i]) {
            // A mark the selection stands by stays, so the selection keeps its place.
            if (mark == before_ || mark == rangeFirst_)
                continue;
            if (X::is(mark, "bookmarkEnd"))
                p.append_move(mark);
            else if (before)
                p.insert_move_before(mark, before);
            else
                p.append_move(mark);
        }
    }
    doc.markChanged();
}

} // namespace wordprocessor
