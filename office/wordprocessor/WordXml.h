#pragma once
#include <pugixml.hpp>

#include <string>
#include <vector>

#include <QString>

namespace wordprocessor {

// Navigation in a document's XML by local element names, so a document whose main namespace has
// another prefix (or none) reads the same. Text and other non-element nodes are skipped.
class WordXml {
public:
    static const char* local(const pugi::xml_node& n);
    static bool is(const pugi::xml_node& n, const char* localName);
    static pugi::xml_node child(const pugi::xml_node& n, const char* localName);
    static std::vector<pugi::xml_node> children(const pugi::xml_node& n, const char* localName);
    static pugi::xml_node ancestor(pugi::xml_node n, const char* localName);
    static pugi::xml_attribute attribute(const pugi::xml_node& n, const char* localName);

    // Cells of a row, rows of a table and paragraphs of a cell, also those wrapped in content
    // controls or custom XML.
    static std::vector<pugi::xml_node> cells(const pugi::xml_node& row);
    static std::vector<pugi::xml_node> rows(const pugi::xml_node& table);
    static std::vector<pugi::xml_node> paragraphs(const pugi::xml_node& cell);
    // The first cell of a row (row of a table), as cells() and rows() list them; null for none.
    static pugi::xml_node firstListed(const pugi::xml_node& container, const char* localName);
    // The next cell of a row or row of a table after `n`, in the same walk as cells() and rows();
    // null after the last. `n` is one that `container` lists.
    static pugi::xml_node nextListed(const pugi::xml_node& n, const pugi::xml_node& container, const char* localName);
    // The row ("tr") or table ("tbl") that lists `n` among its cells or rows; null when `n` is
    // not listed by one (a cell inside another cell, a row in an unknown wrapper).
    static pugi::xml_node listedBy(const pugi::xml_node& n, const char* localName);
    // The first paragraph at or after a node in document order, within `limit`.
    static pugi::xml_node firstParagraphFrom(pugi::xml_node node, const pugi::xml_node& limit);
    static pugi::xml_node firstParagraphIn(const pugi::xml_node& block);
    static pugi::xml_node lastParagraphIn(const pugi::xml_node& block);
    // The visible text of a cell, its paragraphs (those in content controls too) joined by line feeds.
    static QString cellText(const pugi::xml_node& cell);
    // Bookmark and comment markers survive when a selection's content is replaced.
    static bool isMarker(const pugi::xml_node& n);
    // Removes `n` with everything in it, deepest first: pugixml frees a removed subtree by
    // recursion, which a deeply nested one overflows the stack with.
    static void remove(pugi::xml_node n);
};

} // namespace wordprocessor
