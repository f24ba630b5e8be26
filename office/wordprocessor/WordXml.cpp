#include "office/wordprocessor/WordXml.h"

#include <cstring>

namespace wordprocessor {

const char* WordXml::local(const pugi::xml_node& n)
{
    const char* name = n.name();
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool WordXml::is(const pugi::xml_node& n, const char* localName)
{
    return n && n.type() == pugi::node_element && std::strcmp(local(n), localName) == 0;
}

pugi::xml_node WordXml::child(const pugi::xml_node& n, const char* localName)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (is(c, localName))
            return c;
    return {};
}

std::vector<pugi::xml_node> WordXml::children(const pugi::xml_node& n, const char* localName)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (is(c, localName))
            out.push_back(c);
    return out;
}

pugi::xml_node WordXml::ancestor(pugi::xml_node n, const char* localName)
{
    for (; n; n = n.parent())
        if (is(n, localName))
            return n;
    return {};
}

pugi::xml_attribute WordXml::attribute(const pugi::xml_node& n, const char* localName)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char* colon = std::strchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, localName) == 0)
            return a;
    }
    return {};
}

namespace {

// The nodes a row lists as its cells (a table as its rows, a cell as its paragraphs) are its
// children of that name, also those inside content controls (their first sdtContent) and custom
// XML, in document order. Walked without recursion: content controls may nest as deep as a file
// likes.

// The node after `n` at its level, climbing out of the wrappers that have none left; null at
// the end of `parent`.
pugi::xml_node skipOut(pugi::xml_node n, const pugi::xml_node& parent)
{
    while (n && n != parent && !n.next_sibling()) {
        n = n.parent();
        if (WordXml::is(n, "sdtContent"))
            n = n.parent();
    }
    return n && n != parent ? n.next_sibling() : pugi::xml_node();
}

// The first listed node at or after `n` (a child of `parent` or of a wrapper in it).
pugi::xml_node listedFrom(pugi::xml_node n, const pugi::xml_node& parent, const char* wanted)
{
    while (n) {
        pugi::xml_node inner;
        if (WordXml::is(n, wanted))
            return n;
        if (WordXml::is(n, "sdt"))
            inner = WordXml::child(n, "sdtContent");
        else if (WordXml::is(n, "customXml"))
            inner = n;
        n = inner && inner.first_child() ? inner.first_child() : skipOut(n, parent);
    }
    return {};
}

void collect(const pugi::xml_node& parent, const char* wanted, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node n = listedFrom(parent.first_child(), parent, wanted); n; n = listedFrom(skipOut(n, parent), parent, wanted))
        out.push_back(n);
}

// The next node after `n`'s subtree in document order, within `root`; null at root's end.
pugi::xml_node nextAfter(pugi::xml_node n, const pugi::xml_node& root)
{
    while (n && n != root && !n.next_sibling())
        n = n.parent();
    return n && n != root ? n.next_sibling() : pugi::xml_node();
}

pugi::xml_node previousBefore(pugi::xml_node n, const pugi::xml_node& root)
{
    while (n && n != root && !n.previous_sibling())
        n = n.parent();
    return n && n != root ? n.previous_sibling() : pugi::xml_node();
}

} // namespace

std::vector<pugi::xml_node> WordXml::cells(const pugi::xml_node& row)
{
    std::vector<pugi::xml_node> out;
    collect(row, "tc", out);
    return out;
}

std::vector<pugi::xml_node> WordXml::rows(const pugi::xml_node& table)
{
    std::vector<pugi::xml_node> out;
    collect(table, "tr", out);
    return out;
}

std::vector<pugi::xml_node> WordXml::paragraphs(const pugi::xml_node& cell)
{
    std::vector<pugi::xml_node> out;
    collect(cell, "p", out);
    return out;
}

pugi::xml_node WordXml::firstListed(const pugi::xml_node& container, const char* localName)
{
    return listedFrom(container.first_child(), container, localName);
}

pugi::xml_node WordXml::nextListed(const pugi::xml_node& n, const pugi::xml_node& container, const char* localName)
{
    return listedFrom(skipOut(n, container), container, localName);
}

pugi::xml_node WordXml::listedBy(const pugi::xml_node& n, const char* localName)
{
    // The way collect() goes down, walked up: through custom XML and an sdt's first sdtContent.
    for (pugi::xml_node p = n.parent(); p; p = p.parent()) {
        if (is(p, localName))
            return p;
        if (is(p, "customXml"))
            continue;
        if (is(p, "sdtContent") && is(p.parent(), "sdt") && child(p.parent(), "sdtContent") == p) {
            p = p.parent();
            continue;
        }
        return {};
    }
    return {};
}

// Both walk the tree in document order (or its reverse) without recursion: blocks may nest as
// deep as a file likes.
pugi::xml_node WordXml::firstParagraphIn(const pugi::xml_node& block)
{
    if (is(block, "p"))
        return block;
    for (pugi::xml_node c = block.first_child(); c;) {
        if (c.type() != pugi::node_element || is(c, "tblPr") || is(c, "trPr") || is(c, "tcPr") || is(c, "sdtPr")) {
            c = nextAfter(c, block);
            continue;
        }
        if (is(c, "p"))
            return c;
        c = c.first_child() ? c.first_child() : nextAfter(c, block);
    }
    return {};
}

pugi::xml_node WordXml::lastParagraphIn(const pugi::xml_node& block)
{
    if (is(block, "p"))
        return block;
    for (pugi::xml_node c = block.last_child(); c;) {
        if (c.type() != pugi::node_element) {
            c = previousBefore(c, block);
            continue;
        }
        if (is(c, "p"))
            return c;
        c = c.last_child() ? c.last_child() : previousBefore(c, block);
    }
    return {};
}

pugi::xml_node WordXml::firstParagraphFrom(pugi::xml_node node, const pugi::xml_node& limit)
{
    while (node && node != limit) {
        for (pugi::xml_node s = node; s; s = s.next_sibling())
            if (pugi::xml_node p = firstParagraphIn(s))
                return p;
        // Nothing left at this level: go on after the parent.
        node = node.parent();
        while (node && node != limit && !node.next_sibling())
            node = node.parent();
        if (!node || node == limit)
            return {};
        node = node.next_sibling();
    }
    return {};
}

QString WordXml::cellText(const pugi::xml_node& cell)
{
    QString text;
    bool first = true;
    struct Walker : pugi::xml_tree_walker {
        QString* out;
        bool for_each(pugi::xml_node& n) override
        {
            if (is(n, "t"))
                *out += QString::fromUtf8(n.text().get());
            else if (is(n, "tab"))
                *out += u'\t';
            else if (is(n, "br") || is(n, "cr"))
                *out += u'\n';
            return true;
        }
    };
    for (const pugi::xml_node& p : paragraphs(cell)) {
        if (!first)
            text += u'\n';
        first = false;
        Walker w;
        w.out = &text;
        pugi::xml_node copy = p;
        copy.traverse(w);
    }
    return text;
}

bool WordXml::isMarker(const pugi::xml_node& n)
{
    return is(n, "bookmarkStart") || is(n, "bookmarkEnd") || is(n, "commentRangeStart") || is(n, "commentRangeEnd")
        || is(n, "permStart") || is(n, "permEnd");
}

void WordXml::remove(pugi::xml_node n)
{
    const pugi::xml_node top = n;
    while (n) {
        while (n.first_child())
            n = n.first_child();
        pugi::xml_node parent = n.parent();
        parent.remove_child(n);
        if (n == top)
            return;
        n = parent;
    }
}

} // namespace wordprocessor
