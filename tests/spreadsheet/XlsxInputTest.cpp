// The spreadsheet application on outside input that once broke it (tests/fixtures/readers/, and the
// fuzzer's findings), on read-only targets and on texts that look like the file format's escape.
#include "office/spreadsheet/SpreadsheetApplication.h"
#include "office/spreadsheet/SpreadsheetError.h"
#include "office/spreadsheet/XlsxReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace spreadsheet;

// (Failures show texts as texts: tests/support/QtPrinters.h.)

namespace {

using testsupport::PeakMemory;
using testsupport::kSmallMb;

QString fixture(const char* name)
{
    return testsupport::readerFixture(name);
}

void writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& parts)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

const std::string kRels = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                          R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Target="worksheets/sheet2.xml"/></Relationships>)";

std::string workbookXml(const std::string& bookViews = {})
{
    return R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        + bookViews + R"(<sheets><sheet name="One" r:id="rId1"/><sheet name="Two" r:id="rId2"/></sheets></workbook>)";
}

std::string sheetXml(const std::string& views, const std::string& data)
{
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + views + "<sheetData>" + data
        + "</sheetData></worksheet>";
}

class XlsxInput : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString book(const std::string& workbook, const std::string& sheet1, const std::string& sheet2 = sheetXml({}, {}))
    {
        const QString file = path(QStringLiteral("in.xlsx"));
        writeZip(file, {{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", kRels},
                        {"xl/worksheets/sheet1.xml", sheet1}, {"xl/worksheets/sheet2.xml", sheet2}});
        return file;
    }
};

QString readError(const QString& file)
{
    try {
        SpreadsheetApplication app;
        app.openWorkbook(file);
    } catch (const SpreadsheetError& e) {
        return e.description();
    }
    return {};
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

} // namespace

// A 671-byte file whose entries declare 4 GB and 2 GB: refused as damaged, nothing that size allocated.
TEST_F(XlsxInput, AnEntryDeclaringGigabytesIsDamagedAndNotAllocated)
{
    PeakMemory peak;
    const QString why = readError(fixture("xlsx_declared_4GB_entry.xlsx"));
    EXPECT_TRUE(why.startsWith(QStringLiteral("Cannot open the workbook '"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("is damaged"))) << why.toStdString();
    EXPECT_LT(peak.growthMb(), kSmallMb);
}

// Entries whose sizes lie (more than deflate can give from so little) or that are honestly too
// large for a workbook part: both refused before their size is allocated.
TEST_F(XlsxInput, EntriesBeyondTheSizeOrRatioLimitAreDamaged)
{
    const QString lying = path(QStringLiteral("lying.xlsx"));
    const QString huge = path(QStringLiteral("huge.xlsx"));
    testsupport::runReader(QStringLiteral(R"PY(
import sys, zipfile, struct
wb = b'<workbook><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>'
rels = b'<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>'
sheet = b'<worksheet><sheetData/></worksheet>'
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', wb); z.writestr('xl/_rels/workbook.xml.rels', rels)
    z.writestr('xl/worksheets/sheet1.xml', sheet)
# The sheet's headers claim 200 MB: a ratio no deflate stream of that size reaches.
data = bytearray(open(sys.argv[1], 'rb').read())
name = b'xl/worksheets/sheet1.xml'
for sig, at in ((b'PK\x03\x04', 22), (b'PK\x01\x02', 24)):
    i = data.find(sig)
    while i >= 0:
        off = 30 if sig == b'PK\x03\x04' else 46
        if data[i + off:i + off + len(name)] == name:
            struct.pack_into('<I', data, i + at, 200000000)
        i = data.find(sig, i + 1)
open(sys.argv[1], 'wb').write(data)
# An honest entry of 300 MB of blanks (about 300 KB compressed).
with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', wb); z.writestr('xl/_rels/workbook.xml.rels', rels)
    with z.open('xl/worksheets/sheet1.xml', 'w') as f:
        f.write(b'<worksheet><sheetData>')
        for _ in range(300):
            f.write(b' ' * 1000000)
        f.write(b'</sheetData></worksheet>')
)PY"),
                           {lying, huge});
    for (const QString& file : {lying, huge}) {
        PeakMemory peak;
        const QString why = readError(file);
        EXPECT_TRUE(why.contains(QStringLiteral("the part 'xl/worksheets/sheet1.xml' is damaged"))) << why.toStdString();
        EXPECT_LT(peak.growthMb(), kSmallMb) << file.toStdString();
    }
}

// One cell at column XFD in each of 3,000 rows: the rows hold their cells, not 16,384 slots each.
TEST_F(XlsxInput, SparseRowsCostTheirCellsOnly)
{
    PeakMemory peak;
    SpreadsheetApplication app;
    Workbook& book = app.openWorkbook(fixture("xlsx_sparse_rows.xlsx"));
    const Worksheet& s = book.worksheet(1);
    EXPECT_LT(peak.growthMb(), kSmallMb);
    ASSERT_EQ(s.rowCount(), 3000);
    for (int r : {1, 2, s.rowCount()}) {
        EXPECT_EQ(s.cell(r, CellRange::kMaxColumns), QStringLiteral("1")) << r;
        EXPECT_EQ(s.cell(r, CellRange::kMaxColumns - 1), QString()) << r;
    }
    EXPECT_EQ(s.currentRegion(1, CellRange::kMaxColumns), (CellRange{1, CellRange::kMaxColumns, s.rowCount(), CellRange::kMaxColumns}));

    // Written back, the far cells are where they were.
    const QString out = path(QStringLiteral("sparse.xlsx"));
    book.saveAs(out);
    const QString far = testsupport::runReader(QStringLiteral(R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(ws.max_row, ws.max_column, ws.cell(row=ws.max_row, column=16384).value)
)PY"),
                                               {out});
    EXPECT_EQ(far.trimmed(), QStringLiteral("%1 16384 1").arg(s.rowCount()));
}

// The engine itself: far cells, cells written out of order and cells emptied again.
TEST(WorksheetCells, FarAndOutOfOrderCellsAreKeptSparsely)
{
    PeakMemory peak;
    Workbook book(QStringLiteral("Book1"));
    Worksheet& s = book.worksheet(1);
    for (int r = 1; r <= 3000; ++r)
        s.setCell(r * 300, CellRange::kMaxColumns, QStringLiteral("far"));
    s.setCell(CellRange::kMaxRows, 1, QStringLiteral("last"));
    EXPECT_LT(peak.growthMb(), kSmallMb);

    Worksheet& t = s;
    t.setCell(5, 3, QStringLiteral("c"));
    t.setCell(5, 1, QStringLiteral("a"));
    t.setCell(5, 2, QStringLiteral("b"));
    t.setCell(2, 2, QStringLiteral("up"));
    EXPECT_EQ(t.cell(5, 1), QStringLiteral("a"));
    EXPECT_EQ(t.cell(5, 2), QStringLiteral("b"));
    EXPECT_EQ(t.cell(5, 3), QStringLiteral("c"));
    EXPECT_EQ(t.cell(2, 2), QStringLiteral("up"));
    EXPECT_EQ(t.rowCount(), CellRange::kMaxRows);
    t.setCell(CellRange::kMaxRows, 1, QString());
    EXPECT_EQ(t.cell(CellRange::kMaxRows, 1), QString());
    EXPECT_EQ(t.currentRegion(5, 2), (CellRange{5, 1, 5, 3}));
}

// Row numbers and pane and tab positions at the end of int's range stay inside the sheet.
TEST_F(XlsxInput, PositionsAtTheEndOfTheIntRangeDoNotOverflow)
{
    // A row without a number after row 2147483647 lies outside the sheet.
    const QString why = readError(book(workbookXml(), sheetXml({}, R"(<row r="2147483647"/><row><c><v>1</v></c></row>)")));
    EXPECT_TRUE(why.startsWith(QStringLiteral("Cannot open the workbook '"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("the worksheet 'One' cannot be read"))) << why.toStdString();

    SpreadsheetApplication app;
    const struct {
        const char* pane;
        std::optional<std::pair<int, int>> frozen;
    } panes[] = {
        {R"(ySplit="2147483647")", std::make_pair(CellRange::kMaxRows, 1)},
        {R"(xSplit="2147483647")", std::make_pair(1, CellRange::kMaxColumns)},
        {R"(xSplit="2147483647" ySplit="2147483647")", std::make_pair(CellRange::kMaxRows, CellRange::kMaxColumns)},
        {R"(ySplit="-2147483648")", std::nullopt},
        {R"(ySplit="3" xSplit="-5")", std::make_pair(4, 1)},
    };
    for (const auto& p : panes) {
        const std::string views = std::string(R"(<sheetViews><sheetView workbookViewId="0"><pane )") + p.pane + R"( state="frozen"/></sheetView></sheetViews>)";
        Workbook& wb = app.openWorkbook(book(workbookXml(), sheetXml(views, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row>)")));
        EXPECT_EQ(wb.worksheet(1).frozenAt(), p.frozen) << p.pane;
        // Written back, the file says what the sheet holds.
        wb.saveAs(path(QStringLiteral("panes.xlsx")));
        EXPECT_EQ(XlsxReader::read(path(QStringLiteral("panes.xlsx")))->worksheet(1).frozenAt(), p.frozen) << p.pane;
        app.closeWorkbook(wb, false);
    }

    // A tab beyond the last one activates the last one; one before the first, the first.
    const struct {
        const char* tab;
        int active;
    } tabs[] = {{"2147483647", 2}, {"-2147483648", 1}, {"1", 2}, {"0", 1}};
    for (const auto& t : tabs) {
        Workbook& wb = app.openWorkbook(book(workbookXml(std::string(R"(<bookViews><workbookView activeTab=")") + t.tab + R"("/></bookViews>)"),
                                             sheetXml({}, {})));
        EXPECT_EQ(wb.activeIndex(), t.active) << t.tab;
        app.closeWorkbook(wb, false);
    }
}

// Cells and bold runs outside the sheet make the worksheet unreadable, they are not stored.
TEST_F(XlsxInput, CellsOutsideTheSheetAreDamage)
{
    const char* rows[] = {
        R"(<row r="1048577"><c r="A1048577"><v>1</v></c></row>)",
        R"(<row r="0"><c><v>1</v></c></row>)",
        R"(<row r="-3"><c><v>1</v></c></row>)",
        R"(<row r="1"><c r="XFD1"><v>1</v></c><c><v>2</v></c></row>)",
        R"(<row r="1048576"/><row/>)",
    };
    for (const char* row : rows) {
        const QString why = readError(book(workbookXml(), sheetXml({}, row)));
        EXPECT_TRUE(why.startsWith(QStringLiteral("Cannot open the workbook '"))) << row << ": " << why.toStdString();
    }
}

// A read-only workbook is not replaced: the save fails as saves fail, the file keeps its bytes and mode.
TEST_F(XlsxInput, AReadOnlyWorkbookIsRefusedAndLeftAsItWas)
{
    const QString file = path(QStringLiteral("locked.xlsx"));
    SpreadsheetApplication app;
    Workbook& first = app.addWorkbook();
    first.worksheet(1).setCell(1, 1, QStringLiteral("first"));
    first.saveAs(file);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    const QByteArray before = bytesOf(file);

    Workbook& second = app.addWorkbook();
    second.worksheet(1).setCell(1, 1, QStringLiteral("second"));
    try {
        second.saveAs(file);
        ADD_FAILURE() << "a read-only workbook was replaced";
    } catch (const SpreadsheetError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Cannot save the workbook '%1': the file is read-only").arg(file));
    }
    // Saving in place fails the same way.
    Workbook& opened = app.openWorkbook(file);
    opened.worksheet(1).setCell(2, 1, QStringLiteral("more"));
    EXPECT_THROW(opened.save(), SpreadsheetError);
    EXPECT_THROW(app.closeWorkbook(opened, true), SpreadsheetError);
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(modeOf(file), mode_t(0444));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("locked.xlsx")});

    // A writable file keeps its own mode when it is replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
    second.saveAs(file);
    EXPECT_EQ(modeOf(file), mode_t(0600));
    EXPECT_EQ(XlsxReader::read(file)->worksheet(1).cell(1, 1), QStringLiteral("second"));
}

// Texts that look like the format's _xHHHH_ escape are written with their underscore escaped
// (_x005F_), so a spreadsheet program shows them as they were typed.
TEST_F(XlsxInput, TextsThatLookLikeTheEscapeReadBackUnchanged)
{
    const QStringList texts = {
        QStringLiteral("Order_x0020_Date"), QStringLiteral("_x005F_"), QStringLiteral("_x0041_x0042_"),
        QStringLiteral("a\x01_x00e9_b"),   QStringLiteral("_x12_ and _xABCG_ and _X0020_ stay"), QStringLiteral("tail_x0020"),
        // The fuzzer's finding: an escaped character right after "_xHHHH" closes the pattern.
        QStringLiteral("_x0020\x1C_y"),
    };
    Workbook book(QStringLiteral("Book1"));
    for (int i = 0; i < texts.size(); ++i)
        book.worksheet(1).setCell(i + 1, 1, texts[i]);
    const QString file = path(QStringLiteral("escape.xlsx"));
    book.saveAs(file);

    const auto back = XlsxReader::read(file);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(back->worksheet(1).cell(i + 1, 1), texts[i]) << i;

    // openpyxl gives inline strings as the file has them; its own decoder of the escape (as a
    // spreadsheet program applies it) must give back the typed text.
    const QString json = testsupport::runReader(QStringLiteral(R"PY(
import sys, json, zipfile, openpyxl
from openpyxl.utils.escape import unescape
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
xml = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()
print(json.dumps({"cells": [unescape(ws.cell(row=r, column=1).value) for r in range(1, ws.max_row + 1)],
                  "raw": "Order_x005F_x0020_Date" in xml}))
)PY"),
                                                {file});
    const QJsonObject d = QJsonDocument::fromJson(json.toUtf8()).object();
    EXPECT_TRUE(d[u"raw"].toBool());
    const QJsonArray cells = d[u"cells"].toArray();
    ASSERT_EQ(cells.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(cells[i].toString(), texts[i]) << i;

    // Excel's own escapes, as other programs write them, still decode.
    const QString excel = path(QStringLiteral("excel.xlsx"));
    writeZip(excel, {{"xl/workbook.xml", R"(<workbook><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>)"},
                     {"xl/_rels/workbook.xml.rels", kRels},
                     {"xl/worksheets/sheet1.xml", sheetXml({}, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a_x0009_b_x005F_x0020_</t></is></c></row>)")}});
    EXPECT_EQ(XlsxReader::read(excel)->worksheet(1).cell(1, 1), QStringLiteral("a\tb_x0020_"));
}

// What XML cannot carry (control characters, U+FFFE, U+FFFF, a surrogate without its other half)
// is spelt _xHHHH_: other programs can read the file, and our reader gives the text back.
TEST_F(XlsxInput, TextsXmlCannotCarryAreEscaped)
{
    const QString texts[] = {
        QStringLiteral("bell\x07"), QString(QChar(0xFFFF)) + QStringLiteral(" and ") + QChar(0xFFFE),
        QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" high"), QStringLiteral("lone ") + QChar(0xDC00) + QStringLiteral(" low"),
        QStringLiteral("pair \U0001F600 kept"), QString(QChar(0xDBFF)),
    };
    Workbook book(QStringLiteral("Book1"));
    for (int i = 0; i < int(std::size(texts)); ++i)
        book.worksheet(1).setCell(i + 1, 1, texts[i]);
    const QString file = path(QStringLiteral("chars.xlsx"));
    book.saveAs(file);
    const auto back = XlsxReader::read(file);
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(back->worksheet(1).cell(i + 1, 1), texts[i]) << i;
    const QString read = testsupport::runReader(QStringLiteral(R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(ws.max_row, ws.cell(row=5, column=1).value == "pair \U0001F600 kept")
)PY"),
                                                {file});
    EXPECT_EQ(read.trimmed(), QStringLiteral("6 True"));
}

// A filter that ends above the sheet's last row (a list with an empty row) is written: the
// writer's constant-memory mode refuses one set after the rows (a finding of the fuzzer).
TEST_F(XlsxInput, AFilterAboveTheLastRowsIsKept)
{
    Workbook book(QStringLiteral("Book1"));
    Worksheet& s = book.worksheet(1);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            s.setCell(r, c, QStringLiteral("x"));
    s.setCell(5, 1, QStringLiteral("after an empty row"));
    s.setCell(CellRange::kMaxRows, 1, QStringLiteral("last"));
    s.setAutoFilter(s.currentRegion(1, 1));
    s.freezePanes(2, 1);
    const QString file = path(QStringLiteral("filter.xlsx"));
    book.saveAs(file);
    EXPECT_EQ(XlsxReader::read(file)->worksheet(1).autoFilter(), (CellRange{1, 1, 3, 2}));
    const QString ref = testsupport::runReader(
        QStringLiteral("import sys, openpyxl; ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]; print(ws.auto_filter.ref, ws.freeze_panes)"), {file});
    EXPECT_EQ(ref.trimmed(), QStringLiteral("A1:B3 A2"));
}

// Readers decode more than Excel's four digits (LibreOffice takes "_xF_" and "_x1_" too): every
// "_x", hex digits and "_" in a text is written with its underscore escaped, whatever the count
// of digits, so each reader shows the text as it was typed.
TEST_F(XlsxInput, EscapeFormsOfAnyLengthAreEscaped)
{
    const struct {
        QString text;
        const char* written; // in the sheet's XML
    } cases[] = {
        {QStringLiteral("_xF_"), "_x005F_xF_"},
        {QStringLiteral("a_x1_b"), "a_x005F_x1_b"},
        {QStringLiteral("_x12_"), "_x005F_x12_"},
        {QStringLiteral("_x123_"), "_x005F_x123_"},
        {QStringLiteral("_x00041_"), "_x005F_x00041_"},
        {QStringLiteral("_xABCDEF012_"), "_x005F_xABCDEF012_"},
        {QStringLiteral("_x1_x2_"), "_x005F_x1_x005F_x2_"},
        // Closed by the escape of the character after the digits.
        {QStringLiteral("_x1\x01"), "_x005F_x1_x0001_"},
        {QStringLiteral("_x_ _xG_ _x1 x_1_"), "_x_ _xG_ _x1 x_1_"},
    };
    Workbook book(QStringLiteral("Book1"));
    for (int i = 0; i < int(std::size(cases)); ++i)
        book.worksheet(1).setCell(i + 1, 1, cases[i].text);
    const QString file = path(QStringLiteral("short.xlsx"));
    book.saveAs(file);
    const auto back = XlsxReader::read(file);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(back->worksheet(1).cell(i + 1, 1), cases[i].text) << i;

    // The cells as they stand in the file, and as three decoders read them: Excel's four digits,
    // one to four digits, and any number of digits.
    const QString json = testsupport::runReader(QStringLiteral(R"PY(
import sys, json, re, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
raw = [ws.cell(row=r, column=1).value for r in range(1, ws.max_row + 1)]
def decoder(pattern):
    return lambda s: re.sub(pattern, lambda m: chr(int(m.group(1), 16)), s)
decoded = {name: [decoder(p)(s) for s in raw] for name, p in
           (("four", "_x([0-9A-Fa-f]{4})_"), ("upToFour", "_x([0-9A-Fa-f]{1,4})_"), ("any", "_x([0-9A-Fa-f]+)_"))}
print(json.dumps({"raw": raw, "decoded": decoded}))
)PY"),
                                                {file});
    const QJsonObject d = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonArray raw = d[u"raw"].toArray();
    ASSERT_EQ(raw.size(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(raw[i].toString(), QString::fromUtf8(cases[i].written)) << i;
    for (const char* decoder : {"four", "upToFour", "any"}) {
        const QJsonArray cells = d[u"decoded"].toObject()[QLatin1String(decoder)].toArray();
        ASSERT_EQ(cells.size(), int(std::size(cases))) << decoder;
        for (int i = 0; i < int(std::size(cases)); ++i)
            EXPECT_EQ(cells[i].toString(), cases[i].text) << decoder << " " << i;
    }
}

// The cell limit is on the text as the file carries it: a text whose escapes take it past 32,767
// is refused when it is set, not when the workbook is saved (the writer refuses it then).
TEST(WorksheetCells, TheLimitCountsTheTextAsWritten)
{
    const struct {
        QString text;
        bool fits;
    } cases[] = {
        {QString(32767, u'a'), true},
        {QString(32768, u'a'), false},
        {QString(4681, QChar(1)), true}, // 7 units each: 32,767
        {QString(4682, QChar(1)), false},
        {QString(5000, QChar(1)), false},
        {QString(5000, QChar(0xFFFF)), false},
        {QStringLiteral("_x0041_").repeated(4571), false}, // 31,997 characters, 59,423 written
        {QStringLiteral("_x0041_").repeated(2520), true},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        Workbook book(QStringLiteral("Book1"));
        Worksheet& s = book.worksheet(1);
        if (c.fits) {
            s.setCell(1, 1, c.text);
            // What a cell takes, the file holds.
            const QString file = dir.filePath(QStringLiteral("limit.xlsx"));
            EXPECT_NO_THROW(book.saveAs(file)) << c.text.size();
            EXPECT_TRUE(XlsxReader::read(file)->worksheet(1).cell(1, 1) == c.text) << c.text.size();
        } else {
            EXPECT_THROW(s.setCell(1, 1, c.text), SpreadsheetError) << c.text.size();
            EXPECT_TRUE(s.cell(1, 1).isEmpty()) << c.text.size();
        }
    }
}

// A sheet name goes into the file's XML as it is: one that XML cannot carry is refused, in a
// workbook and in a file being opened, so no saved workbook holds it.
TEST_F(XlsxInput, SheetNamesXmlCannotCarryAreRefused)
{
    Workbook wb(QStringLiteral("Book1"));
    for (const QString& name : {QStringLiteral("Big") + QChar(0xFFFF), QString(QChar(0xFFFE)), QStringLiteral("lone ") + QChar(0xD800),
                                QStringLiteral("low ") + QChar(0xDC00) + QStringLiteral(" first")}) {
        EXPECT_THROW(wb.worksheet(1).setName(name), SpreadsheetError);
        EXPECT_EQ(wb.worksheet(1).name(), QStringLiteral("Sheet1"));
    }
    wb.worksheet(1).setName(QStringLiteral("pair \U0001F600"));
    EXPECT_EQ(wb.worksheet(1).name(), QStringLiteral("pair \U0001F600"));

    const std::string named = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                              R"(<sheets><sheet name="Big&#xFFFF;Name" r:id="rId1"/></sheets></workbook>)";
    EXPECT_FALSE(readError(book(named, sheetXml({}, {}))).isEmpty());
}

// A 350 KB file holding 240 MB of shared strings, and floods within the byte limit but of many
// small nodes, row slots or column widths: refused as damaged, each open far under a gigabyte.
// What lies within the limits opens, still under a gigabyte.
TEST_F(XlsxInput, WhatAWorkbookExpandsToIsBounded)
{
    {
        PeakMemory peak;
        const QString why = readError(fixture("xlsx_shared_strings_flood.xlsx"));
        EXPECT_TRUE(why.contains(QStringLiteral("the part 'xl/sharedStrings.xml' is damaged"))) << why.toStdString();
        EXPECT_LT(peak.growthMb(), 1024);
    }
    const QString nodes = path(QStringLiteral("nodes.xlsx"));
    const QString attributes = path(QStringLiteral("attributes.xlsx"));
    const QString rows = path(QStringLiteral("rows.xlsx"));
    const QString widths = path(QStringLiteral("widths.xlsx"));
    const QString within = path(QStringLiteral("within.xlsx"));
    testsupport::runReader(QStringLiteral(R"PY(
import sys, zipfile
wb = lambda n: ('<workbook><sheets>' + ''.join('<sheet name="S%d" r:id="rId1"/>' % i for i in range(n)) + '</sheets></workbook>').encode()
rels = b'<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>'
def book(name, sheets, sst, sheet):
    with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('xl/workbook.xml', wb(sheets)); z.writestr('xl/_rels/workbook.xml.rels', rels)
        if sst is not None:
            z.writestr('xl/sharedStrings.xml', sst)
        z.writestr('xl/worksheets/sheet1.xml', sheet)
# 60 MB of empty string items: 12 million elements.
book(sys.argv[1], 1, b'<sst>' + b'<si/>' * 12000000 + b'</sst>', b'<worksheet><sheetData/></worksheet>')
# 100 MB of attributes on one element.
book(sys.argv[2], 1, None, b'<worksheet a0="" ' + b'b="" ' * 20000000 + b'><sheetData/></worksheet>')
# A sheet whose one cell is on the last row, named by 40 sheets.
book(sys.argv[3], 40, None, b'<worksheet><sheetData><row r="1048576"><c r="A1048576"><v>1</v></c></row></sheetData></worksheet>')
# 2,000 widths over every column.
book(sys.argv[5], 1, None, b'<worksheet><cols>' + b'<col min="1" max="16384" width="9"/>' * 2000 + b'</cols><sheetData/></worksheet>')
# Near the limits: 1,800 texts of 32,000 characters, each in 300 cells.
sst = b'<sst>' + b''.join(b'<si><t>' + (b'%04d' % i) * 8000 + b'</t></si>' for i in range(1800)) + b'</sst>'
cells = b''.join(b'<row r="%d">' % (r + 1) + b''.join(b'<c t="s"><v>%d</v></c>' % ((r * 6 + k) % 1800) for k in range(6)) + b'</row>' for r in range(90000))
book(sys.argv[4], 1, sst, b'<worksheet><sheetData>' + cells + b'</sheetData></worksheet>')
)PY"),
                           {nodes, attributes, rows, within, widths});
    const struct {
        QString file;
        const char* part;
    } floods[] = {{nodes, "xl/sharedStrings.xml"},
                  {attributes, "xl/worksheets/sheet1.xml"},
                  {rows, "xl/worksheets/sheet1.xml"},
                  {widths, "xl/worksheets/sheet1.xml"}};
    for (const auto& f : floods) {
        PeakMemory peak;
        const QString why = readError(f.file);
        EXPECT_TRUE(why.contains(QStringLiteral("the part '%1' is damaged").arg(QLatin1String(f.part)))) << why.toStdString();
        EXPECT_LT(peak.growthMb(), 1024) << f.file.toStdString();
    }
    PeakMemory peak;
    const auto opened = XlsxReader::read(within);
    EXPECT_LT(peak.growthMb(), 1024);
    const Worksheet& s = opened->worksheet(1);
    EXPECT_EQ(s.rowCount(), 90000);
    EXPECT_EQ(s.cell(90000, 6), QStringLiteral("%1").arg((89999 * 6 + 5) % 1800, 4, 10, QLatin1Char('0')).repeated(8000));
}
