// libFuzzer target for the .docx loader and the word processor's selection (office/wordprocessor).
// The input is opened as a document and filled as the deployment notes fill theirs (the
// bookmarks "Folder" and "First_Cell", typing, moving right cell by cell, deleting the trailing
// row, sorting), then worked on by a sequence of operations that the input's bytes choose, over
// every bookmark it has (one of them buries a cell's content under 100,000 content controls, for
// the later steps to remove); it is saved and must open again. After each step the selection
// must hold only nodes of its document, and no cell may have lost its last paragraph. Every part
// saved must be well-formed XML to expat (a strict parser, not the one that wrote it) when it
// was in the input. An input that is no zip package is taken as the main document part of a
// small package, so that mutations reach the XML without breaking the package around it.
#include "office/wordprocessor/DocxPackage.h"
#include "office/wordprocessor/WordApplication.h"
#include "office/wordprocessor/WordError.h"
#include "office/wordprocessor/WordXml.h"

#include <expat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

using namespace wordprocessor;

namespace {

// One folder per process: several fuzzing processes run side by side.
const QTemporaryDir& folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ordavel-docx-fuzzer-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    return dir;
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "docx_fuzzer: %s\n", what);
        std::abort();
    }
}

void writeInput(const QString& path, const uint8_t* data, size_t size)
{
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        QFile f(path);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
        check(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size), "cannot write the input file");
        return;
    }
    DocxPackage package;
    package.set("[Content_Types].xml", R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
    package.set("_rels/.rels", R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                               R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)");
    package.set("word/document.xml", std::string(reinterpret_cast<const char*>(data), size));
    QFile::remove(path);
    package.save(path);
}

// Cells (of a row of a table, as the word processor sees them) without a paragraph, directly or
// in content controls: a step may leave fewer, never more.
int cellsWithoutParagraph(const WordDocument& doc)
{
    int count = 0;
    doc.body().find_node([&](const pugi::xml_node& n) {
        if (WordXml::is(n, "tc") && WordXml::paragraphs(n).empty()) {
            const pugi::xml_node row = WordXml::listedBy(n, "tr");
            count += row && WordXml::listedBy(row, "tbl");
        }
        return false;
    });
    return count;
}

QStringList bookmarks(const WordDocument& doc)
{
    QStringList names{QStringLiteral("Folder"), QStringLiteral("First_Cell")};
    doc.body().find_node([&](const pugi::xml_node& n) {
        if (WordXml::is(n, "bookmarkStart") && names.size() < 10)
            names << QString::fromUtf8(WordXml::attribute(n, "name").value());
        return false;
    });
    return names;
}

const QString kTexts[] = {
    QStringLiteral("Report"), QStringLiteral("\\Sales\\Public Objects"), QString(), QStringLiteral("tab\there"),
    QStringLiteral("line\r\nbreak\rand\nmore"), QStringLiteral("bell\x07 <&> \"q\" ]]>"), QStringLiteral("Order_x0020_Date"),
    QString(300, u'w'),
    // What XML cannot carry: noncharacters, lone surrogates, NUL; and what it can at the edges.
    QStringLiteral("Big") + QChar(0xFFFF) + QChar(0xFFFE) + QStringLiteral("Name"),
    QStringLiteral("lone") + QChar(0xD800) + QStringLiteral("high") + QChar(0xDFFF) + QChar(0) + QStringLiteral("low"),
    QString::fromUtf16(u"pair \U0001F600 \U0010FFFF \uFFFD \uE000"),
};

// True when expat, namespaces on, reads the text as well-formed XML 1.0.
bool wellFormed(const std::string& xml)
{
    XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
    const bool ok = XML_Parse(parser, xml.data(), int(xml.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

bool isXmlPart(const std::string& name)
{
    return name.ends_with(".xml") || name.ends_with(".rels");
}

// Every XML part of the saved package that was well-formed in the input is well-formed still.
void checkSavedParts(const QString& in, const QString& out)
{
    const DocxPackage before = DocxPackage::load(in);
    const DocxPackage after = DocxPackage::load(out);
    for (const auto& [name, data] : after.parts()) {
        if (!isXmlPart(name) || data.size() > (size_t(1) << 30))
            continue;
        const std::string* was = before.find(name);
        if (was && wellFormed(*was) && !wellFormed(data)) {
            std::fprintf(stderr, "docx_fuzzer: part %s\n", name.c_str());
            check(false, "a saved part is no well-formed XML");
        }
    }
}

// Buries the content of one cell of the document (the input chooses which) under content
// controls nested too deep for any recursion over them.
void bury(WordDocument& doc, unsigned which)
{
    constexpr int kDepth = 100000;
    std::vector<pugi::xml_node> cells;
    doc.body().find_node([&](const pugi::xml_node& n) {
        if (WordXml::is(n, "tc"))
            cells.push_back(n);
        return false;
    });
    if (cells.empty())
        return;
    pugi::xml_node cell = cells[which % cells.size()];
    pugi::xml_node inner = cell.append_child(doc.qualified("sdt").c_str());
    pugi::xml_node top = inner;
    for (int i = 0; i < kDepth; ++i) {
        inner = inner.append_child(doc.qualified("sdtContent").c_str());
        if (i + 1 < kDepth)
            inner = inner.append_child(doc.qualified("sdt").c_str());
    }
    std::vector<pugi::xml_node> content;
    for (pugi::xml_node c = cell.first_child(); c; c = c.next_sibling())
        if (c != top && !WordXml::is(c, "tcPr"))
            content.push_back(c);
    for (const pugi::xml_node& c : content)
        inner.append_move(c);
    if (!inner.first_child())
        inner.append_child(doc.qualified("p").c_str());
    doc.markChanged();
}

// A small generator seeded by the input: the same input replays the same steps.
struct Steps {
    uint64_t state;
    unsigned next(unsigned bound)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return unsigned(state % bound);
    }
};

uint64_t seedOf(const uint8_t* data, size_t size)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h | 1;
}

int nodeCount(const WordDocument& doc)
{
    int count = 0;
    doc.body().find_node([&](const pugi::xml_node&) { return ++count, false; });
    return count;
}

// The checks walk the whole document: after every step for a small one, at the end for a large
// one (200,000 nested content controls would take seconds a step).
constexpr int kCheckEveryStepUpTo = 20000;

class Session {
public:
    Session(WordDocument& doc, WordSelection& sel)
        : doc_(doc)
        , sel_(sel)
        , bare_(cellsWithoutParagraph(doc))
        , everyStep_(nodeCount(doc) <= kCheckEveryStepUpTo)
    {
    }
    ~Session() { checkDocument(); }

    // A step that makes the document far larger: from here on it is checked at the end only.
    void checkAtTheEndOnly() { everyStep_ = false; }

    // Runs one step; a WordError is the word processor refusing it, which is fine.
    void step(const std::function<void()>& op)
    {
        try {
            op();
        } catch (const WordError&) {
        }
        if (everyStep_) {
            checkDocument();
            (void)sel_.tablePosition();
        }
    }

private:
    void checkDocument()
    {
        check(sel_.isSound(), "the selection holds a node that is not in its document");
        const int bare = cellsWithoutParagraph(doc_);
        check(bare <= bare_, "a cell lost its last paragraph");
        bare_ = bare;
    }

    WordDocument& doc_;
    WordSelection& sel_;
    int bare_;
    bool everyStep_;
};

void work(WordDocument& doc, WordSelection& sel, Steps& steps)
{
    Session s(doc, sel);
    // The deployment notes' own sequence.
    s.step([&] { sel.goToBookmark(QStringLiteral("Folder")); });
    s.step([&] {
        sel.setUnderline(true);
        sel.typeText(QStringLiteral("\\Sales\\Public Objects"));
        sel.setUnderline(false);
    });
    s.step([&] { sel.goToBookmark(QStringLiteral("First_Cell")); });
    for (int i = 0; i < 9; ++i)
        s.step([&] {
            sel.typeText(kTexts[i % 3]);
            sel.moveRightCell();
        });
    s.step([&] { sel.deleteRow(); });
    s.step([&] { sel.sortTable(); });

    // Then steps the input chooses, over every bookmark it has.
    const QStringList names = bookmarks(doc);
    bool buried = false;
    for (int i = 0; i < 24; ++i) {
        switch (steps.next(9)) {
        case 0:
            s.step([&] { sel.goToBookmark(names[int(steps.next(unsigned(names.size())))]); });
            break;
        case 1:
            s.step([&] { sel.typeText(kTexts[steps.next(std::size(kTexts))]); });
            break;
        case 2:
            s.step([&] { sel.setUnderline(steps.next(2) == 0); });
            break;
        case 3:
            s.step([&] { sel.moveRightCell(); });
            break;
        case 4:
            s.step([&] { sel.deleteRow(); });
            break;
        case 5:
            s.step([&] { sel.moveUpLine(); });
            break;
        case 6:
            s.step([&] { sel.sortTable(); });
            break;
        case 7:
            if (!buried) {
                buried = true;
                s.checkAtTheEndOnly();
                s.step([&] { bury(doc, steps.next(64)); });
            }
            break;
        default:
            s.step([&] {
                sel.typeText(kTexts[steps.next(std::size(kTexts))]);
                sel.moveRightCell();
            });
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString in = folder().filePath(QStringLiteral("in.docx"));
    const QString out = folder().filePath(QStringLiteral("out.docx"));
    writeInput(in, data, size);
    QFile::remove(out);

    WordApplication app;
    WordDocument* doc = nullptr;
    try {
        doc = &app.openDocument(in);
    } catch (const WordError&) {
        return 0; // refused as it should be
    }
    Steps steps{seedOf(data, size)};
    work(*doc, app.selection(), steps);
    try {
        doc->saveAs(out);
    } catch (const WordError& e) {
        std::fprintf(stderr, "docx_fuzzer: %s\n", e.what());
        check(false, "the document cannot be saved");
    }
    app.closeDocument(*doc, false);
    checkSavedParts(in, out);

    // What we wrote, we open, and the notes can be written into it again.
    try {
        WordDocument& again = app.openDocument(out);
        Session s(again, app.selection());
        s.step([&] { app.selection().goToBookmark(QStringLiteral("First_Cell")); });
        s.step([&] {
            app.selection().typeText(QStringLiteral("again"));
            app.selection().moveRightCell();
        });
        s.step([&] { app.selection().deleteRow(); });
        s.step([&] { app.selection().sortTable(); });
        again.save();
        checkSavedParts(in, out);
    } catch (const WordError& e) {
        std::fprintf(stderr, "docx_fuzzer: %s\n", e.what());
        check(false, "a saved document does not open again");
    }
    app.quit();
    return 0;
}
