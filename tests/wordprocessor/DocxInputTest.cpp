// The word processor on outside input that once broke it (tests/fixtures/readers/, and the fuzzer's
// findings): packages that declare more than they hold or expand beyond bounds, parts held twice,
// deep nesting, content controls in cells, cells and rows their own row or table does not list,
// bookmark starts without ends, read-only targets.
#include "office/wordprocessor/DocxPackage.h"
#include "office/wordprocessor/WordApplication.h"
#include "office/wordprocessor/WordError.h"
#include "office/wordprocessor/WordXml.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace wordprocessor;

namespace {

using testsupport::PeakMemory;
using testsupport::kSmallMb;

QString fixture(const char* name)
{
    return testsupport::readerFixture(name);
}

constexpr const char* kTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
constexpr const char* kRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";

std::string document(const std::string& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
        + body + "<w:sectPr/></w:body></w:document>";
}

std::string para(const std::string& text)
{
    return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

std::string bookmarked(const std::string& name, const std::string& text = {})
{
    return R"(<w:p><w:bookmarkStart w:id="9" w:name=")" + name + R"("/>)" + (text.empty() ? "" : "<w:r><w:t>" + text + "</w:t></w:r>")
        + R"(<w:bookmarkEnd w:id="9"/></w:p>)";
}

std::string cell(const std::string& content)
{
    return "<w:tc>" + content + "</w:tc>";
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    out.reserve(s.size() * size_t(n));
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The text of every cell of the first table, row by row, and whether each cell holds a paragraph
// (directly or in content controls). python-docx sees only a cell's direct paragraphs, so the
// texts are read from the XML.
const char* kCells = R"PY(
import sys, json, zipfile, xml.etree.ElementTree as ET
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('word/document.xml'))
def blocks(n):
    for c in n:
        if c.tag in (W + 'sdt',):
            yield from blocks(c.find(W + 'sdtContent') if c.find(W + 'sdtContent') is not None else [])
        elif c.tag == W + 'customXml':
            yield from blocks(c)
        else:
            yield c
def has_paragraph(tc):
    return any(b.tag == W + 'p' for b in blocks(tc))
def text(tc):
    return '\n'.join(''.join(t.text or '' for t in b.iter(W + 't')) for b in blocks(tc) if b.tag == W + 'p')
tables = root.iter(W + 'tbl')
t = next(tables, None)
rows = [] if t is None else [r for r in blocks(t) if r.tag == W + 'tr']
print(json.dumps({
  "rows": [[text(c) for c in blocks(r) if c.tag == W + 'tc'] for r in rows],
  "everyCellHasAParagraph": all(has_paragraph(c) for c in root.iter(W + 'tc')),
  "tables": sum(1 for _ in root.iter(W + 'tbl'))}))
)PY";

QJsonObject cells(const QString& file)
{
    return QJsonDocument::fromJson(testsupport::runReader(QString::fromUtf8(kCells), {file}).toUtf8()).object();
}

QJsonArray row(const QStringList& texts)
{
    QJsonArray a;
    for (const auto& t : texts)
        a.append(t);
    return a;
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t modeOf(const QString& file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class DocxInput : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString make(const std::string& documentXml, const QString& name = QStringLiteral("in.docx"))
    {
        DocxPackage package;
        package.set("[Content_Types].xml", kTypes);
        package.set("_rels/.rels", kRels);
        package.set("word/document.xml", documentXml);
        const QString file = dir.filePath(name);
        package.save(file);
        return file;
    }
    QString copy(const char* fixtureName)
    {
        const QString file = dir.filePath(QString::fromLatin1(fixtureName));
        EXPECT_TRUE(QFile::copy(fixture(fixtureName), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        return file;
    }
};

QString openError(const QString& file)
{
    try {
        WordApplication app;
        app.openDocument(file);
    } catch (const WordError& e) {
        return e.description();
    }
    return {};
}

// The deployment notes' sequence (explorer/DeploymentNotes.cpp): the folder, three rows, the
// trailing empty row removed, the rows sorted.
void fillNotes(WordSelection& sel, const QStringList (&rows)[3])
{
    sel.goToBookmark(QStringLiteral("Folder"));
    sel.setUnderline(true);
    sel.typeText(QStringLiteral("\\Sales"));
    sel.setUnderline(false);
    sel.goToBookmark(QStringLiteral("First_Cell"));
    for (const auto& r : rows)
        for (const auto& t : r) {
            sel.typeText(t);
            sel.moveRightCell();
        }
    sel.deleteRow();
    sel.sortTable();
}

const QStringList kRows[3] = {{"Report", "beta", "\\R\\"}, {"metric", "Zeta", "\\M\\"}, {"Metric", "alpha", "\\N\\"}};

void expectSortedNotes(const QJsonObject& d)
{
    const QJsonArray rows = d[u"rows"].toArray();
    ASSERT_EQ(rows.size(), 4) << QJsonDocument(d).toJson().toStdString();
    EXPECT_EQ(rows[0].toArray(), row({"Type", "Name", "Location"}));
    EXPECT_EQ(rows[1].toArray(), row({"Metric", "alpha", "\\N\\"}));
    EXPECT_EQ(rows[2].toArray(), row({"metric", "Zeta", "\\M\\"}));
    EXPECT_EQ(rows[3].toArray(), row({"Report", "beta", "\\R\\"}));
    EXPECT_TRUE(d[u"everyCellHasAParagraph"].toBool());
}

} // namespace

// A 3 KB package whose part declares 4 GB: refused as damaged, nothing that size allocated.
TEST_F(DocxInput, APartDeclaringGigabytesIsDamagedAndNotAllocated)
{
    PeakMemory peak;
    const QString why = openError(fixture("docx_declared_4GB_entry.docx"));
    EXPECT_TRUE(why.startsWith(QStringLiteral("Cannot open the document '"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("the part 'word/_rels/document.xml.rels' is damaged"))) << why.toStdString();
    EXPECT_LT(peak.growthMb(), kSmallMb);
}

// A part whose sizes lie, an honest part too large for a document, and a package whose parts
// together are too large: each refused before its size is allocated.
TEST_F(DocxInput, PartsBeyondTheSizeRatioOrTotalLimitAreDamaged)
{
    const QString lying = dir.filePath(QStringLiteral("lying.docx"));
    const QString huge = dir.filePath(QStringLiteral("huge.docx"));
    const QString many = dir.filePath(QStringLiteral("many.docx"));
    const QString script = QStringLiteral(R"PY(
import sys, zipfile, struct
types = b'<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'
doc = b'<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p/></w:body></w:document>'
def base(z):
    z.writestr('[Content_Types].xml', types); z.writestr('word/document.xml', doc)
def blanks(z, name, mb):
    with z.open(name, 'w') as f:
        for _ in range(mb):
            f.write(b' ' * 1000000)
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    base(z); z.writestr('word/media/image1.png', b'x' * 100)
data = bytearray(open(sys.argv[1], 'rb').read())
name = b'word/media/image1.png'
for sig, at, off in ((b'PK\x03\x04', 22, 30), (b'PK\x01\x02', 24, 46)):
    i = data.find(sig)
    while i >= 0:
        if data[i + off:i + off + len(name)] == name:
            struct.pack_into('<I', data, i + at, 200000000)
        i = data.find(sig, i + 1)
open(sys.argv[1], 'wb').write(data)
with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:
    base(z); blanks(z, 'word/media/big.bin', 300)
with zipfile.ZipFile(sys.argv[3], 'w', zipfile.ZIP_DEFLATED) as z:
    base(z)
    for i in range(3):
        blanks(z, 'word/media/part%d.bin' % i, 200)
)PY");
    testsupport::runReader(script, {lying, huge, many});
    const struct {
        QString file;
        const char* says;
    } cases[] = {
        {lying, "the part 'word/media/image1.png' is damaged"},
        {huge, "the part 'word/media/big.bin' is damaged"},
        {many, "the part 'word/media/part"},
    };
    for (const auto& c : cases) {
        PeakMemory peak;
        const QString why = openError(c.file);
        EXPECT_TRUE(why.startsWith(QStringLiteral("Cannot open the document '"))) << why.toStdString();
        EXPECT_TRUE(why.contains(QLatin1String(c.says)) && why.contains(QStringLiteral("is damaged"))) << why.toStdString();
        EXPECT_LT(peak.growthMb(), kSmallMb) << c.file.toStdString();
    }
}

// 200,000 nested content controls: the document opens, takes typing, saves and opens again.
TEST_F(DocxInput, DeepNestingOpensEditsAndSaves)
{
    const QString file = copy("docx_deep_nesting.docx");
    WordApplication app;
    WordDocument& doc = app.openDocument(file);
    WordSelection& sel = app.selection();
    sel.typeText(QStringLiteral("deep"));
    EXPECT_THROW(sel.goToBookmark(QStringLiteral("First_Cell")), WordError);
    EXPECT_THROW(sel.moveRightCell(), WordError);
    sel.moveUpLine();
    doc.save();
    app.closeDocument(doc, false);
    WordDocument& again = app.openDocument(file);
    EXPECT_TRUE(again.saved());
    EXPECT_NE(bytesOf(file).size(), 0);
}

// Deep content controls around cells, rows and blocks, and deeply nested tables: every table
// operation walks them without recursion.
TEST_F(DocxInput, DeepNestingInTablesAndAroundBlocks)
{
    constexpr int kDepth = 200000;
    const std::string open = "<w:sdt><w:sdtPr/><w:sdtContent>";
    const std::string close = "</w:sdtContent></w:sdt>";
    // A row whose cells sit under 200,000 content controls, in a table whose rows do as well.
    const std::string deepRow = "<w:tr>" + repeat(open, kDepth) + cell(bookmarked("First_Cell")) + cell(para("b")) + repeat(close, kDepth) + "</w:tr>";
    const std::string headerRow = "<w:tr>" + cell(para("Type")) + cell(para("Name")) + "</w:tr>";
    const std::string table = "<w:tbl>" + headerRow + repeat(open, 1000) + deepRow + repeat(close, 1000) + "</w:tbl>";
    // Below the table a paragraph under deep content controls, then one to move up from.
    const std::string below = repeat(open, kDepth) + para("inside") + repeat(close, kDepth) + bookmarked("Below", "x");
    // Tables nested in cells, 20,000 deep.
    constexpr int kTables = 20000;
    const std::string nested = repeat("<w:tbl><w:tr><w:tc>", kTables) + bookmarked("Nested") + repeat("</w:tc></w:tr></w:tbl><w:p/>", kTables);
    const QString file = make(document(bookmarked("Folder") + table + below + nested));

    WordApplication app;
    WordDocument& doc = app.openDocument(file);
    WordSelection& sel = app.selection();
    sel.goToBookmark(QStringLiteral("First_Cell"));
    EXPECT_EQ(sel.tablePosition(), std::make_pair(2, 1));
    sel.typeText(QStringLiteral("zeta"));
    sel.moveRightCell();
    sel.typeText(QStringLiteral("second"));
    sel.moveRightCell(); // past the last cell: a new row
    EXPECT_EQ(sel.tablePosition(), std::make_pair(3, 1));
    sel.typeText(QStringLiteral("alpha"));
    sel.moveUpLine();
    EXPECT_EQ(sel.tablePosition(), std::make_pair(2, 1));
    sel.sortTable();
    sel.goToBookmark(QStringLiteral("Below"));
    sel.moveUpLine();
    EXPECT_EQ(sel.tablePosition(), std::nullopt);
    sel.typeText(QStringLiteral(" more"));
    sel.goToBookmark(QStringLiteral("Nested"));
    sel.typeText(QStringLiteral("n"));
    sel.moveRightCell();
    sel.deleteRow();
    sel.moveUpLine();
    doc.saveAs(dir.filePath(QStringLiteral("out.docx")));
    WordDocument& back = app.openDocument(dir.filePath(QStringLiteral("out.docx")));
    // Sorted: the added row (alpha) now comes before zeta's, and the bookmark stays with the
    // first body row, where a later run types from.
    app.selection().goToBookmark(QStringLiteral("First_Cell"));
    EXPECT_EQ(app.selection().tablePosition(), std::make_pair(2, 1));
    app.closeDocument(back, false);
}

// go-to First_Cell, move right into a cell whose paragraph is in a content control, type, move up.
TEST_F(DocxInput, TypingIntoAContentControlCellKeepsTheSelectionSound)
{
    const QString file = copy("notes_with_content_control.docx");
    WordApplication app;
    WordDocument& doc = app.openDocument(file);
    WordSelection& sel = app.selection();
    sel.goToBookmark(QStringLiteral("First_Cell"));
    sel.moveRightCell();
    sel.typeText(QStringLiteral("Name one"));
    sel.moveUpLine();
    EXPECT_EQ(sel.tablePosition(), std::make_pair(1, 2));
    sel.typeText(QStringLiteral(" (header)"));
    doc.save();
    const QJsonObject d = cells(file);
    const QJsonArray rows = d[u"rows"].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toArray(), row({"Type", "Name (header)", "Location"}));
    EXPECT_EQ(rows[1].toArray(), row({"", "Name one", ""}));
    EXPECT_TRUE(d[u"everyCellHasAParagraph"].toBool());
}

// The deployment notes on a template whose cells hold content controls: every row is kept, every
// cell keeps a paragraph, the sort sees the texts in the controls.
TEST_F(DocxInput, DeploymentNotesOnContentControlCells)
{
    WordApplication app;
    {
        const QString file = copy("notes_with_content_control.docx");
        WordDocument& doc = app.openDocument(file);
        fillNotes(app.selection(), kRows);
        doc.save();
        app.closeDocument(doc, false);
        SCOPED_TRACE("the fixture");
        expectSortedNotes(cells(file));
    }
    {
        // Each cell of the body row in a content control, First_Cell's paragraph among them, and
        // one control around a whole row as well.
        const std::string sdt = R"(<w:sdt><w:sdtPr><w:alias w:val="c"/></w:sdtPr><w:sdtContent>)";
        const std::string end = "</w:sdtContent></w:sdt>";
        const std::string header = "<w:tr>" + cell(para("Type")) + cell(para("Name")) + cell(para("Location")) + "</w:tr>";
        const std::string body = "<w:tr>" + cell(R"(<w:tcPr><w:tcW w:w="2400" w:type="dxa"/></w:tcPr>)" + sdt + bookmarked("First_Cell") + end)
            + cell(sdt + "<w:p/>" + end) + cell(sdt + "<w:p/><w:p/>" + end) + "</w:tr>";
        const QString file = make(document(bookmarked("Folder") + "<w:tbl>" + header + sdt + body + end + "</w:tbl><w:p/>"),
                                  QStringLiteral("controls.docx"));
        WordDocument& doc = app.openDocument(file);
        fillNotes(app.selection(), kRows);
        doc.save();
        app.closeDocument(doc, false);
        SCOPED_TRACE("controls in every cell");
        expectSortedNotes(cells(file));
    }
}

// Deleting the only row of a table nested in a cell leaves that cell a paragraph.
TEST_F(DocxInput, ACellKeepsAParagraphWhenItsNestedTableGoes)
{
    const std::string inner = "<w:tbl><w:tr>" + cell(bookmarked("Inner", "x")) + "</w:tr></w:tbl>";
    const QString file = make(document("<w:tbl><w:tr>" + cell(para("a")) + cell(inner) + "</w:tr></w:tbl><w:p/>"));
    WordApplication app;
    WordDocument& doc = app.openDocument(file);
    WordSelection& sel = app.selection();
    sel.goToBookmark(QStringLiteral("Inner"));
    sel.deleteRow();
    EXPECT_EQ(sel.tablePosition(), std::make_pair(1, 2));
    sel.typeText(QStringLiteral("typed"));
    doc.save();
    const QJsonObject d = cells(file);
    EXPECT_EQ(d[u"tables"].toInt(), 1);
    EXPECT_EQ(d[u"rows"].toArray()[0].toArray(), row({"a", "typed"}));
    EXPECT_TRUE(d[u"everyCellHasAParagraph"].toBool());
}

// A cell its own row does not list (a cell inside a cell): the table operations work on the
// enclosing listed cell, never on a failed look-up's -1.
TEST_F(DocxInput, ACellItsRowDoesNotListIsNoIndexMinusOne)
{
    const std::string rows = "<w:tr>" + cell(para("H1")) + cell(para("H2")) + "</w:tr>"
        + "<w:tr>" + cell(para("A1")) + cell(cell(bookmarked("Inner", "inner")) + "<w:p/>") + "</w:tr>"
        + "<w:tr>" + cell(para("B1")) + cell(para("B2")) + "</w:tr>";
    const QString file = make(document("<w:tbl>" + rows + "</w:tbl><w:p/>"));
    WordApplication app;
    WordDocument& doc = app.openDocument(file);
    WordSelection& sel = app.selection();

    sel.goToBookmark(QStringLiteral("Inner"));
    EXPECT_EQ(sel.tablePosition(), std::make_pair(2, 2));
    sel.moveUpLine(); // placeAbove
    EXPECT_EQ(sel.tablePosition(), std::make_pair(1, 2));

    sel.goToBookmark(QStringLiteral("Inner"));
    sel.deleteRow();
    EXPECT_EQ(sel.tablePosition(), std::make_pair(1, 2));
    doc.save();
    const QJsonArray left = cells(file)[u"rows"].toArray();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].toArray(), row({"H1", "H2"}));
    EXPECT_EQ(left[1].toArray(), row({"B1", "B2"}));

    // Moving right from it goes on to the next listed cell.
    WordDocument& other = app.openDocument(make(document("<w:tbl>" + rows + "</w:tbl><w:p/>"), QStringLiteral("other.docx")));
    app.selection().goToBookmark(QStringLiteral("Inner"));
    app.selection().moveRightCell();
    EXPECT_EQ(app.selection().tablePosition(), std::make_pair(3, 1));
    app.closeDocument(other, false);
}

// Cells in rows their table does not list, and cells outside any row: not in a table.
TEST_F(DocxInput, ACellOutsideAListedRowIsNotInATable)
{
    const std::string listed = "<w:tr>" + cell(para("H1")) + "</w:tr>";
    const struct {
        const char* label;
        std::string body;
    } cases[] = {
        {"a table listing no rows", "<w:tbl><w:ins><w:tr>" + cell(bookmarked("Here", "x")) + "</w:tr></w:ins></w:tbl><w:p/>"},
        {"a row the table does not list", "<w:tbl>" + listed + "<w:ins><w:tr>" + cell(bookmarked("Here", "x")) + "</w:tr></w:ins></w:tbl><w:p/>"},
        {"a row in a second content", "<w:tbl>" + listed + "<w:sdt><w:sdtContent/><w:sdtContent><w:tr>" + cell(bookmarked("Here", "x"))
                                          + "</w:tr></w:sdtContent></w:sdt></w:tbl><w:p/>"},
        {"a cell in no row", "<w:tc>" + bookmarked("Here", "x") + "</w:tc><w:p/>"},
        {"a row in no table", "<w:tr>" + cell(bookmarked("Here", "x")) + "</w:tr><w:p/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WordApplication app;
        app.openDocument(make(document(c.body)));
        WordSelection& sel = app.selection();
        sel.goToBookmark(QStringLiteral("Here"));
        EXPECT_EQ(sel.tablePosition(), std::nullopt);
        EXPECT_THROW(sel.moveRightCell(), WordError);
        EXPECT_THROW(sel.deleteRow(), WordError);
        EXPECT_THROW(sel.sortTable(), WordError);
        sel.moveUpLine();
        sel.typeText(QStringLiteral("typed"));
    }
}

// A read-only document is not replaced: the save fails as saves fail, the file keeps its bytes and mode.
TEST_F(DocxInput, AReadOnlyDocumentIsRefusedAndLeftAsItWas)
{
    const QString file = make(document(bookmarked("Folder")), QStringLiteral("locked.docx"));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    const QByteArray before = bytesOf(file);
    WordApplication app;
    WordDocument& doc = app.openDocument(file);
    app.selection().goToBookmark(QStringLiteral("Folder"));
    app.selection().typeText(QStringLiteral("changed"));
    try {
        doc.save();
        ADD_FAILURE() << "a read-only document was replaced";
    } catch (const WordError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Cannot save the document '%1': the file is read-only").arg(file));
    }
    EXPECT_THROW(app.closeDocument(doc, true), WordError);
    WordDocument& blank = app.addDocument();
    EXPECT_THROW(blank.saveAs(file), WordError);
    EXPECT_EQ(blank.fullName(), QStringLiteral("Document1"));
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(modeOf(file), mode_t(0444));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("locked.docx")});

    // A writable document keeps its own mode when it is replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
    doc.save();
    EXPECT_EQ(modeOf(file), mode_t(0600));
    EXPECT_NE(bytesOf(file), before);
}

// A package that expands far beyond its size (240 MB of empty paragraphs in 350 KB), and one
// that holds its main part twice (the second copy would be saved over the edited first): both
// refused as damaged, neither costing more than a bounded amount of memory.
TEST_F(DocxInput, FloodsAndDoubledPartsAreDamaged)
{
    const struct {
        const char* file;
        const char* says;
        long mostMb;
    } cases[] = {
        {"flood_p_240MB.docx", "the part 'word/document.xml' is damaged", 1024},
        {"dup_main.docx", "the part 'word/document.xml' is damaged", kSmallMb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PeakMemory peak;
        const QString why = openError(fixture(c.file));
        EXPECT_TRUE(why.startsWith(QStringLiteral("Cannot open the document '"))) << why.toStdString();
        EXPECT_TRUE(why.contains(QLatin1String(c.says))) << why.toStdString();
        EXPECT_LT(peak.growthMb(), c.mostMb);
    }
    // Part names are not told apart by letter case either.
    const QString twice = dir.filePath(QStringLiteral("twice.docx"));
    testsupport::runReader(QStringLiteral(R"PY(
import sys, zipfile
doc = b'<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p/></w:body></w:document>'
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('[Content_Types].xml', b'<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr('word/document.xml', doc)
    z.writestr('Word/Document.xml', doc)
)PY"),
                           {twice});
    EXPECT_TRUE(openError(twice).contains(QStringLiteral("the part 'Word/Document.xml' is damaged"))) << openError(twice).toStdString();
}

// The bound on a part's nodes leaves room for the notes of a folder of 100,000 objects, as the
// notes write their rows.
TEST_F(DocxInput, TheNotesOfAHundredThousandObjectsOpen)
{
    constexpr int kObjects = 100000;
    const std::string header = "<w:tr>" + cell(para("Type")) + cell(para("Name")) + cell(para("Location")) + "</w:tr>";
    const auto typed = [](const std::string& width, const std::string& text) {
        return R"(<w:tc><w:tcPr><w:tcW w:w=")" + width + R"(" w:type="dxa"/></w:tcPr><w:p><w:r><w:t xml:space="preserve">)" + text
            + "</w:t></w:r></w:p></w:tc>";
    };
    const std::string row = "<w:tr>" + typed("2400", "Report") + typed("3400", "Object name") + typed("3560", "\\Public Objects\\Reports\\") + "</w:tr>";
    const QString file = make(document(bookmarked("Folder") + "<w:tbl>" + header + repeat(row, kObjects) + "</w:tbl><w:p/>"));
    PeakMemory peak;
    WordApplication app;
    app.openDocument(file);
    app.selection().goToBookmark(QStringLiteral("Folder"));
    EXPECT_LT(peak.growthMb(), 1024);
}

// A first cell holding 100,000 nested content controls: the notes are written into it (the added
// rows copy the cell and drop what it holds), saved, and written again.
TEST_F(DocxInput, TheNotesFillAFirstCellNestedDeep)
{
    const QString file = copy("sdt_100k.docx");
    WordApplication app;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        WordDocument& doc = app.openDocument(file);
        fillNotes(app.selection(), kRows);
        doc.save();
        app.closeDocument(doc, false);
    }
    WordDocument& doc = app.openDocument(file);
    const pugi::xml_node table = WordXml::child(doc.body(), "tbl");
    QStringList rows;
    for (const pugi::xml_node& r : WordXml::rows(table)) {
        QStringList texts;
        for (const pugi::xml_node& c : WordXml::cells(r))
            texts << WordXml::cellText(c);
        rows << texts.join(u'|');
    }
    EXPECT_EQ(rows, (QStringList{"H||", "Metric|alpha|\\N\\", "metric|Zeta|\\M\\", "Report|beta|\\R\\"}));
}

// Office suites converting a template may leave a bookmark start without its end before the real
// one: that start marks nothing, so a second run types over the first run's text, not before it.
TEST_F(DocxInput, ABookmarkStartWithoutAnEndIsNoBookmark)
{
    const std::string header = "<w:tr>" + cell(para("Type")) + cell(para("Name")) + cell(para("Location")) + "</w:tr>";
    const std::string firstCell = R"(<w:tc><w:bookmarkStart w:id="3" w:name="First_Cell"/><w:p><w:bookmarkStart w:id="4" w:name="First_Cell"/><w:bookmarkEnd w:id="4"/></w:p></w:tc>)";
    const std::string body = "<w:tr>" + firstCell + cell("<w:p/>") + cell("<w:p/>") + "</w:tr>";
    const QString file = make(document(bookmarked("Folder") + "<w:tbl>" + header + body + "</w:tbl><w:p/>"));
    WordApplication app;
    for (int run = 1; run <= 2; ++run) {
        WordDocument& doc = app.openDocument(file);
        fillNotes(app.selection(), kRows);
        doc.save();
        app.closeDocument(doc, false);
    }
    SCOPED_TRACE("two runs");
    expectSortedNotes(cells(file));

    // A start alone is no bookmark at all; an end before its start closes nothing.
    const struct {
        const char* label;
        std::string marks;
    } alone[] = {
        {"a start alone", R"(<w:p><w:bookmarkStart w:id="1" w:name="Here"/></w:p>)"},
        {"an end before its start", R"(<w:p><w:bookmarkEnd w:id="1"/><w:bookmarkStart w:id="1" w:name="Here"/></w:p>)"},
        {"the end of another start", R"(<w:p><w:bookmarkStart w:id="1" w:name="Here"/><w:bookmarkStart w:id="1" w:name="There"/><w:bookmarkEnd w:id="1"/></w:p>)"},
    };
    for (const auto& c : alone) {
        SCOPED_TRACE(c.label);
        WordApplication other;
        other.openDocument(make(document(c.marks), QStringLiteral("alone.docx")));
        EXPECT_THROW(other.selection().goToBookmark(QStringLiteral("Here")), WordError);
    }
}
