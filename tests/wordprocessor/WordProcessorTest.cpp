// The word processor on documents shaped as office suites write them, read back by python-docx.
#include "office/wordprocessor/DocxPackage.h"
#include "office/wordprocessor/WordApplication.h"
#include "office/wordprocessor/WordError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace wordprocessor;

namespace {

// python-docx lists only the paragraphs directly in the body under "paragraphs", so table text
// shows up only under "tables". "underlined" holds the text of each underlined run, so text split
// over two underlined runs gives two entries.
const char* kDump = R"PY(
import sys, json, docx
d = docx.Document(sys.argv[1])
paras = [{"text": p.text, "underlined": [r.text for r in p.runs if r.underline]} for p in d.paragraphs]
tables = [[[c.text for c in r.cells] for r in t.rows] for t in d.tables]
under = [[[any(r.underline for p in c.paragraphs for r in p.runs) for c in r.cells] for r in t.rows] for t in d.tables]
print(json.dumps({"paragraphs": paras, "tables": tables, "underlined": under}))
)PY";

// The script prints one JSON object, which is parsed here. Output that is not JSON gives an empty
// object, so the checks that follow fail on missing values.
QJsonObject dump(const QString& file)
{
    return QJsonDocument::fromJson(testsupport::runReader(QString::fromUtf8(kDump), {file}).toUtf8()).object();
}

// Both indexes count from zero, so row 0 is the header, while tablePosition() counts from one. The
// indexes must exist in the dump; check the table's size before asking for a row.
QStringList rowTexts(const QJsonObject& d, int table, int row)
{
    QStringList out;
    for (const auto& v : d[u"tables"].toArray()[table].toArray()[row].toArray())
        out << v.toString();
    return out;
}

// The main part needs its own override, since the default for the xml extension names only plain
// XML.
constexpr const char* kTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
// The target has to match the name under which makeDocument stores the main part.
constexpr const char* kRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";

// A document as an office suite saves it after a user edited the template: the folder bookmark
// spans runs of old text, the cell bookmark sits between blocks before the table's first body
// paragraph, rows carry properties and paragraph ids, the header row repeats.
constexpr const char* kEdited = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml">
 <w:body>
  <w:p w14:paraId="1A2B3C4D"><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Folder: </w:t></w:r>
   <w:bookmarkStart w:id="7" w:name="Folder"/><w:proofErr w:type="spellStart"/><w:r><w:rPr><w:i/><w:sz w:val="24"/></w:rPr><w:t>old</w:t></w:r><w:r><w:t xml:space="preserve"> path</w:t></w:r><w:bookmarkEnd w:id="7"/></w:p>
  <w:tbl>
   <w:tblPr><w:tblStyle w:val="LightShading-Accent1"/><w:tblW w:w="0" w:type="auto"/></w:tblPr>
   <w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>
   <w:tr><w:trPr><w:tblHeader/><w:cnfStyle w:val="100000000000"/></w:trPr>
    <w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>Type</w:t></w:r></w:p></w:tc>
    <w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>Name</w:t></w:r></w:p></w:tc>
    <w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>Location</w:t></w:r></w:p></w:tc>
   </w:tr>
   <w:tr><w:trPr><w:trHeight w:val="300"/></w:trPr>
    <w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/><w:shd w:val="clear" w:fill="DDEEFF"/></w:tcPr><w:bookmarkStart w:id="8" w:name="First_Cell"/><w:p w14:paraId="2A2B3C4D"><w:pPr><w:jc w:val="left"/><w:rPr><w:color w:val="333333"/></w:rPr></w:pPr><w:bookmarkEnd w:id="8"/></w:p></w:tc>
    <w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr><w:p/></w:tc>
    <w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr><w:p/></w:tc>
   </w:tr>
  </w:tbl>
  <w:p><w:r><w:t>After the table</w:t></w:r></w:p>
  <w:sectPr/>
 </w:body>
</w:document>)";

// Each test gets its own fixture object and so its own empty folder, which is removed with its
// files when the test ends. Equal file names in different tests do not clash.
class WordFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Wraps the given main part in the smallest package these tests use: content types, root
    // relationship and document. The XML is taken as bytes, not as text, so a test can pass
    // another encoding with zero bytes in it.
    QString makeDocument(const std::string& documentXml, const QString& name = QStringLiteral("edited.docx"))
    {
        DocxPackage package;
        package.set("[Content_Types].xml", kTypes);
        package.set("_rels/.rels", kRels);
        package.set("word/document.xml", documentXml);
        const QString file = dir.filePath(name);
        package.save(file);
        return file;
    }
};

} // namespace

// Takes a template through a whole fill: replace the bookmark's text, type the rows, drop the
// surplus row, sort, save. The result is then checked twice, through python-docx for what a reader
// sees and in the raw XML for what python-docx does not show.
TEST_F(WordFiles, FillsAnEditedTemplateThroughTheSelection)
{
    const QString file = makeDocument(kEdited);
    WordApplication app;
    EXPECT_FALSE(app.visible());
    WordDocument& doc = app.openDocument(file);
    EXPECT_EQ(doc.fullName(), file);
    WordSelection& sel = app.selection();

    // Typing over the bookmark replaces its old text; the underline applies to that text only.
    sel.goToBookmark(QStringLiteral("Folder"));
    // Underlining is switched on before the text it is meant for is typed, and off before the next
    // text.
    sel.setUnderline(true);
    sel.typeText(QStringLiteral("\\Sales\\Public Objects"));
    sel.setUnderline(false);
    // This goes on after the text just typed and does not replace the bookmark's content a second
    // time.
    sel.typeText(QStringLiteral(" (plain)"));

    sel.goToBookmark(QStringLiteral("First_Cell"));
    // The rows are chosen for the sort: "Report" and "report" tie in the first column, and "Alpha"
    // and "alpha" then tie in the second. The third column tells the tied rows apart.
    const QStringList rows[] = {{"Report", "beta", "\\A\\"}, {"report", "Alpha", "\\B\\"}, {"Metric", "gamma", "\\C\\"}, {"Report", "alpha", "\\D\\"}};
    for (const auto& row : rows)
        for (const auto& text : row) {
            sel.typeText(text);
            // From the last cell of a row this goes to the first cell of the next, adding a row
            // when there is none. The template has rows 1 (header) and 2, so the four filled rows
            // end at row 5 and the last move adds row 6.
            sel.moveRightCell();
        }
    // Three writes per row leave the selection in the first cell of a new empty last row.
    EXPECT_EQ(sel.tablePosition(), std::make_pair(6, 1));
    // The empty row must go before the sort, or it would be sorted with the others and the saved
    // table would have six rows.
    sel.deleteRow();
    EXPECT_EQ(sel.tablePosition(), std::make_pair(5, 1));
    sel.sortTable();
    doc.save();

    const QJsonObject d = dump(file);
    // The label before the bookmark is in the same paragraph and must survive the typing, while
    // both old runs inside the bookmark must be gone.
    const QJsonObject folder = d[u"paragraphs"].toArray()[0].toObject();
    EXPECT_EQ(folder[u"text"].toString(), QStringLiteral("Folder: \\Sales\\Public Objects (plain)"));
    EXPECT_EQ(folder[u"underlined"].toArray().size(), 1);
    EXPECT_EQ(folder[u"underlined"].toArray()[0].toString(), QStringLiteral("\\Sales\\Public Objects"));
    const QJsonArray table = d[u"tables"].toArray()[0].toArray();
    // This has to stop the test on a mismatch, because the checks below index rows 0 to 4.
    ASSERT_EQ(table.size(), 5);
    EXPECT_EQ(rowTexts(d, 0, 0), (QStringList{"Type", "Name", "Location"}));
    // First key ignores letter case; equal first keys order by the second, also without case;
    // rows equal in both keys keep their order.
    EXPECT_EQ(rowTexts(d, 0, 1), (QStringList{"Metric", "gamma", "\\C\\"}));
    // This row was typed second and the next one fourth. They are equal in both keys, so only a
    // stable sort that ignores case gives this order.
    EXPECT_EQ(rowTexts(d, 0, 2), (QStringList{"report", "Alpha", "\\B\\"}));
    EXPECT_EQ(rowTexts(d, 0, 3), (QStringList{"Report", "alpha", "\\D\\"}));
    EXPECT_EQ(rowTexts(d, 0, 4), (QStringList{"Report", "beta", "\\A\\"}));
    EXPECT_EQ(d[u"paragraphs"].toArray().last().toObject()[u"text"].toString(), QStringLiteral("After the table"));

    // The added rows copy no bookmark and no paragraph id; the header stays the only repeated row.
    const QString xml = testsupport::runReader(QStringLiteral("import sys,zipfile; print(zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode())"), {file});
    EXPECT_EQ(xml.count(QStringLiteral("w:name=\"First_Cell\"")), 1);
    // The element is empty and written as a single tag, so one match means one row that carries
    // it.
    EXPECT_EQ(xml.count(QStringLiteral("tblHeader")), 1);
    EXPECT_EQ(xml.count(QStringLiteral("2A2B3C4D")), 1);
}

// A failed call must leave the selection usable: the same selection goes on to the next step after
// each exception.
TEST_F(WordFiles, SelectionFailuresAndMovesAtTheEdges)
{
    WordApplication app;
    WordDocument& doc = app.openDocument(makeDocument(kEdited));
    WordSelection& sel = app.selection();
    EXPECT_THROW(sel.goToBookmark(QStringLiteral("Nowhere")), WordError);
    sel.goToBookmark(QStringLiteral("Folder"));
    // The folder bookmark lies in a paragraph outside the table, where the table operations have
    // no cell to work on.
    EXPECT_THROW(sel.moveRightCell(), WordError);
    EXPECT_THROW(sel.deleteRow(), WordError);
    EXPECT_THROW(sel.sortTable(), WordError);
    // Deleting the template's only body row leaves the header row and the selection in it.
    sel.goToBookmark(QStringLiteral("First_Cell"));
    // No row follows the deleted one, so the selection goes to the row above it, in the first
    // column.
    sel.deleteRow();
    EXPECT_EQ(sel.tablePosition(), std::make_pair(1, 1));
    // Up from the table's first row is the paragraph above the table.
    sel.moveUpLine();
    // No position at all, rather than a zero pair, stands for a selection outside a table.
    EXPECT_EQ(sel.tablePosition(), std::nullopt);
    doc.saveAs(dir.filePath(QStringLiteral("copy.docx")));
    // The one row left is the header, so the table itself outlives its last body row.
    EXPECT_EQ(dump(dir.filePath(QStringLiteral("copy.docx")))[u"tables"].toArray()[0].toArray().size(), 1);
}

TEST_F(WordFiles, OpenFailsClearlyForWhatIsNoOfficeOpenXmlDocument)
{
    // The file object is destroyed on return, which flushes and closes the file before the
    // application opens it. A fatal assertion cannot be used here, because the lambda returns a
    // value.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };
    // The signature's 8 bytes and 504 zeros make a file of 512 bytes.
    const QString legacy = write(QStringLiteral("Template.doc"), QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    const QString text = write(QStringLiteral("notes.docx"), "plain text");
    WordApplication app;
    const struct {
        QString file;
        const char* says;
    } cases[] = {
        {legacy, "legacy binary document"},
        {text, "not an Office Open XML document"},
        {dir.filePath(QStringLiteral("missing.docx")), "does not exist"},
    };
    for (const auto& c : cases) {
        try {
            app.openDocument(c.file);
            // Reached only if the open did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "opened " << c.file.toStdString();
        } catch (const WordError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(c.says))) << e.what();
        }
    }
    // A refused file must not leave a half-opened document in the application's count.
    EXPECT_EQ(app.documentCount(), 0);
}

TEST_F(WordFiles, BlankDocumentsSaveAndReplaceExistingFiles)
{
    const QString file = dir.filePath(QStringLiteral("blank.docx"));
    {
        // The inner scope closes the file, so its old content is on disk before saveAs replaces
        // it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    WordApplication app;
    WordDocument& doc = app.addDocument();
    EXPECT_EQ(doc.fullName(), QStringLiteral("Document1"));
    app.selection().typeText(QStringLiteral("Hello\tthere"));
    doc.saveAs(file);
    EXPECT_EQ(doc.fullName(), file);
    EXPECT_EQ(dump(file)[u"paragraphs"].toArray()[0].toObject()[u"text"].toString(), QStringLiteral("Hello\tthere"));
    // The folder does not exist, so the save fails, and the document must keep the name of its
    // last successful save.
    EXPECT_THROW(doc.saveAs(dir.filePath(QStringLiteral("no/such/folder/x.docx"))), WordError);
    EXPECT_EQ(doc.fullName(), file);
    app.closeDocument(doc, true);
    EXPECT_EQ(app.documentCount(), 0);
    // With the last document closed there is nothing to select in, so asking for the selection
    // throws.
    EXPECT_THROW(app.selection(), WordError);
}

// XML 1.0 carries no control character but tab and line breaks, no U+FFFE or U+FFFF and no lone
// surrogate, and a document has no escape for them: controls are dropped, the others become
// U+FFFD. What is written opens in python-docx (a strict parser), and reads as that.
TEST_F(WordFiles, TypedTextIsWhatXmlCarries)
{
    // Replacement keeps the length and dropping does not: "a", U+D800, "b", U+DC00 reads back as
    // four characters, while the three controls in "bell nul end" leave no trace. A proper
    // surrogate pair is one character and passes unchanged.
    const struct {
        const char* label;
        QString typed;
        QString reads;
    } cases[] = {
        {"noncharacters", QStringLiteral("Big") + QChar(0xFFFF) + QChar(0xFFFE) + QStringLiteral("Name"),
         QStringLiteral("Big\uFFFD\uFFFDName")},
        {"lone surrogates", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00),
         QStringLiteral("a\uFFFDb\uFFFD")},
        {"a surrogate pair", QString::fromUtf16(u"x\U0001F600y"), QString::fromUtf16(u"x\U0001F600y")},
        {"control characters", QStringLiteral("bell\x07 nul") + QChar(0) + QStringLiteral("\x1F end"), QStringLiteral("bell nul end")},
        {"the highest characters", QString::fromUtf16(u"\uFFFD\U0010FFFF\uE000\uD7FF"), QString::fromUtf16(u"\uFFFD\U0010FFFF\uE000\uD7FF")},
    };
    WordApplication app;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString file = dir.filePath(QStringLiteral("chars.docx"));
        // Each case uses the same file name, so the old file is removed first; otherwise a save
        // that wrote nothing could pass on the previous case's text.
        QFile::remove(file);
        WordDocument& doc = app.addDocument();
        app.selection().typeText(c.typed);
        doc.saveAs(file);
        app.closeDocument(doc, false);
        const QJsonArray paragraphs = dump(file)[u"paragraphs"].toArray();
        // Stops before the first paragraph is indexed, for instance when the reader could not open
        // the file.
        ASSERT_FALSE(paragraphs.isEmpty());
        EXPECT_EQ(paragraphs[0].toObject()[u"text"].toString(), c.reads);
    }
}

// A main part written in UTF-16 is saved in UTF-8, and its declaration says so.
TEST_F(WordFiles, AUtf16DocumentIsSavedAsUtf8)
{
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-16" standalone="yes"?>)"
                                       R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
                                       R"(<w:p><w:r><w:t>café </w:t></w:r><w:bookmarkStart w:id="0" w:name="Here"/><w:bookmarkEnd w:id="0"/></w:p></w:body></w:document>)");
    // The length is given explicitly for the two bytes of the byte order mark, which announces
    // little-endian text.
    QByteArray utf16("\xFF\xFE", 2);
    // Each UTF-16 unit takes two bytes, hence the doubled size. The units are copied in the
    // machine's own order, so they match the mark on a little-endian machine.
    utf16.append(reinterpret_cast<const char*>(xml.utf16()), xml.size() * 2);
    const QString file = makeDocument(utf16.toStdString(), QStringLiteral("utf16.docx"));
    WordApplication app;
    WordDocument& doc = app.openDocument(file);
    app.selection().goToBookmark(QStringLiteral("Here"));
    // The bookmark is empty, so nothing is replaced and the word lands after the existing run and
    // its trailing space.
    app.selection().typeText(QStringLiteral("cr\u00e8me"));
    doc.save();
    // One accented letter comes from the UTF-16 source and one from typing. Both read back
    // correctly only if the saved bytes and the declared encoding agree.
    EXPECT_EQ(dump(file)[u"paragraphs"].toArray()[0].toObject()[u"text"].toString(), QStringLiteral("caf\u00e9 cr\u00e8me"));
}
