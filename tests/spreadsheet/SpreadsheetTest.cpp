// The spreadsheet application on real files, read back by openpyxl.
#include "office/spreadsheet/SpreadsheetApplication.h"
#include "office/spreadsheet/SpreadsheetError.h"
#include "office/spreadsheet/XlsxReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace spreadsheet;

namespace {

// Run with the workbook's path as its argument, this prints one JSON object about the first sheet.
// A formula and a text that starts with "=" give the same string as value, so "types" carries
// openpyxl's data type to tell them apart. Widths come from the raw XML, which keeps each range as
// it was written; the pattern needs min, max and width in that order.
const char* kDump = R"PY(
import sys, json, zipfile, re, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells, types, bold = {}, {}, []
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = c.value if isinstance(c.value, str) else repr(c.value)
            types[c.coordinate] = c.data_type
        if c.font is not None and c.font.b:
            bold.append(c.coordinate)
xml = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()
cols = [[int(a), int(b), float(w)] for a, b, w in re.findall(r'<col min="(\d+)" max="(\d+)" width="([0-9.]+)"', xml)]
print(json.dumps({"sheets": wb.sheetnames, "cells": cells, "types": types, "bold": bold, "cols": cols,
                  "filter": ws.auto_filter.ref, "freeze": ws.freeze_panes}))
)PY";

// Output that is not a JSON object gives an empty one here, so the lookups in a test yield empty
// strings and arrays and its expectations fail, with no parse error reported.
QJsonObject dump(const QString& file)
{
    return QJsonDocument::fromJson(testsupport::runReader(QString::fromUtf8(kDump), {file}).toUtf8()).object();
}

class SpreadsheetFiles : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so files of the same name in two tests never
    // meet, and the folder goes away with the fixture.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST(CellRangeTest, ParsesTheAddressesTheStylesUse)
{
    struct Case {
        const char* address;
        // First row, first column, last row, last column, all counted from 1: A1:E1 is row 1,
        // columns 1 to 5. Columns alone span all rows, rows alone all columns, and corners given
        // in reverse are put in order, so $B$2:A1 becomes {1, 1, 2, 2}.
        CellRange range;
    } cases[] = {
        {"A1", {1, 1, 1, 1}},
        {"A1:E1", {1, 1, 1, 5}},
        {"a:f", {1, 1, CellRange::kMaxRows, 6}},
        {"I:I", {1, 9, CellRange::kMaxRows, 9}},
        {"2:3", {2, 1, 3, CellRange::kMaxColumns}},
        {"$B$2:A1", {1, 1, 2, 2}},
        {"XFD1048576", {CellRange::kMaxRows, CellRange::kMaxColumns, CellRange::kMaxRows, CellRange::kMaxColumns}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellRange::parse(QString::fromLatin1(c.address)), c.range) << c.address;
    // XFE1 and A1048577 lie one column and one row past the sheet. A lone "A" or "1" is no range,
    // though "I:I" is, and "A1:B" mixes a cell with a column.
    for (const char* bad : {"", "A", "1", "A0", "A1:B", "XFE1", "A1048577", "A1:", "1A"})
        EXPECT_THROW(CellRange::parse(QString::fromLatin1(bad)), SpreadsheetError) << bad;
}

TEST(WorksheetTest, CurrentRegionIsTheBlockAroundTheCell)
{
    Workbook book(QStringLiteral("Book1"));
    Worksheet& s = book.worksheet(1);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c)
            s.setCell(r, c, QStringLiteral("x"));
    // The filled block ends at row 4, column 3; counting this corner neighbour stretches the
    // region to row 5, column 4.
    s.setCell(5, 4, QStringLiteral("diagonal")); // touches the block at a corner
    // Rows 6 and 7 are empty, which keeps this cell out of the region above.
    s.setCell(8, 1, QStringLiteral("apart"));
    EXPECT_EQ(s.currentRegion(1, 1), (CellRange{1, 1, 5, 4}));
    EXPECT_EQ(s.currentRegion(8, 1), (CellRange{8, 1, 8, 1}));
    EXPECT_THROW(s.setCell(0, 1, QStringLiteral("x")), SpreadsheetError);
    // One character over the 32,767 a cell can hold.
    EXPECT_THROW(s.setCell(1, 1, QString(32768, u'x')), SpreadsheetError);
}

TEST_F(SpreadsheetFiles, WritesTextsWidthsBoldFilterAndFrozenRows)
{
    SpreadsheetApplication app;
    Workbook& book = app.addWorkbook();
    Worksheet& s = book.worksheet(1);
    s.setCell(1, 1, QStringLiteral("Name"));
    s.setCell(1, 2, QStringLiteral("ID"));
    // Must stay text: written as a formula it would come back with another data type. The next
    // value would lose its leading zeros as a number.
    s.setCell(2, 1, QStringLiteral("=SUM(1,2)"));
    s.setCell(2, 2, QStringLiteral("00042"));
    s.setCell(3, 1, QStringLiteral("bell\x07 and <tag> & \"quote\" ünï"));
    // Overlapping widths as a style gives them: the last one set wins, ranges must not overlap.
    s.setColumnWidth(1, 6, 25);
    s.setColumnWidth(2, 2, 13);
    s.setColumnWidth(6, 6, 17);
    // C1 has no text, so this also checks that a cell with only a format reaches the file.
    s.setBold(CellRange::parse(QStringLiteral("A1:C1")), true);
    // Taken after the cells are set, since the region follows from them: rows 1 to 3, columns 1
    // and 2, hence A1:B3.
    s.setAutoFilter(s.currentRegion(1, 1));
    // Row 2 is the first that scrolls, so the file names A2 and row 1 stays in view.
    s.freezePanes(2, 1);
    book.saveAs(path(QStringLiteral("out.xlsx")));

    const QJsonObject d = dump(path(QStringLiteral("out.xlsx")));
    EXPECT_EQ(d[u"sheets"].toArray().first().toString(), QStringLiteral("Sheet1"));
    const QJsonObject cells = d[u"cells"].toObject();
    EXPECT_EQ(cells[u"A2"].toString(), QStringLiteral("=SUM(1,2)"));
    EXPECT_EQ(cells[u"B2"].toString(), QStringLiteral("00042"));
    EXPECT_EQ(d[u"types"].toObject()[u"A2"].toString(), QStringLiteral("s"));
    EXPECT_EQ(d[u"types"].toObject()[u"B2"].toString(), QStringLiteral("s"));
    EXPECT_TRUE(cells[u"A3"].toString().contains(QStringLiteral("<tag> & \"quote\" ünï")));
    QStringList bold;
    for (const auto& v : d[u"bold"].toArray())
        bold << v.toString();
    EXPECT_EQ(bold, (QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")}));
    EXPECT_EQ(d[u"filter"].toString(), QStringLiteral("A1:B3"));
    EXPECT_EQ(d[u"freeze"].toString(), QStringLiteral("A2"));

    const QJsonArray cols = d[u"cols"].toArray();
    ASSERT_EQ(cols.size(), 4);
    // Columns 1 to 6 at 25, cut by 13 at column 2 and 17 at column 6, leave four pieces: 1, 2, 3
    // to 5, and 6.
    const double expected[][3] = {{1, 1, 25}, {2, 2, 13}, {3, 5, 25}, {6, 6, 17}};
    int previousMax = 0;
    for (int i = 0; i < 4; ++i) {
        const QJsonArray c = cols[i].toArray();
        // Starting from 0, each range must begin after the end of the one before.
        EXPECT_GT(c[0].toInt(), previousMax) << "column ranges overlap or are unsorted";
        previousMax = c[1].toInt();
        EXPECT_EQ(c[0].toInt(), int(expected[i][0]));
        EXPECT_EQ(c[1].toInt(), int(expected[i][1]));
        // The file holds the set width plus 0.7109375, so 25 stands there as 25.7109375; the
        // reader must take that off again to give exactly 25.0 below.
        EXPECT_NEAR(c[2].toDouble(), expected[i][2] + 0.7109375, 0.001);
    }

    // Our own reader gives back what was written.
    const auto back = XlsxReader::read(path(QStringLiteral("out.xlsx")));
    const Worksheet& r = back->worksheet(1);
    EXPECT_EQ(r.cell(2, 2), QStringLiteral("00042"));
    // Compares the whole text, bell character included, where the check through openpyxl looks
    // only at the part after it.
    EXPECT_EQ(r.cell(3, 1), s.cell(3, 1));
    EXPECT_EQ(r.columnWidth(2), 13.0);
    EXPECT_EQ(r.columnWidth(4), 25.0);
    EXPECT_TRUE(r.isBold(1, 3));
    EXPECT_FALSE(r.isBold(2, 1));
    EXPECT_EQ(r.autoFilter(), (CellRange{1, 1, 3, 2}));
    EXPECT_EQ(r.frozenAt(), std::make_pair(2, 1));
}

TEST_F(SpreadsheetFiles, SavingReplacesAnExistingFileAndAFailedSaveLeavesItAlone)
{
    const QString file = path(QStringLiteral("book.xlsx"));
    {
        // The inner scope closes the file, and so flushes it, before the workbook is saved over
        // it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
    }
    SpreadsheetApplication app;
    Workbook& book = app.addWorkbook();
    book.worksheet(1).setCell(1, 1, QStringLiteral("first"));
    book.saveAs(file);
    EXPECT_EQ(dump(file)[u"cells"].toObject()[u"A1"].toString(), QStringLiteral("first"));

    // A sheet name the file format refuses makes the save fail: the old file stays whole.
    book.worksheet(1).setCell(1, 1, QStringLiteral("second"));
    book.addWorksheet();
    EXPECT_THROW(book.worksheet(1).setName(QStringLiteral("bad[name]")), SpreadsheetError);
    // These two saves fail on their targets: a folder that does not exist, and a file name of 305
    // characters, longer than common file systems allow.
    EXPECT_THROW(book.saveAs(path(QStringLiteral("missing/folder/book.xlsx"))), SpreadsheetError);
    EXPECT_THROW(book.saveAs(path(QString(300, u'n') + QStringLiteral(".xlsx"))), SpreadsheetError);
    // The workbook in memory says "second" by now, so "first" shows that the file was not touched.
    EXPECT_EQ(dump(file)[u"cells"].toObject()[u"A1"].toString(), QStringLiteral("first"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.xlsx")});
}

TEST_F(SpreadsheetFiles, OpensWorkbooksWithSharedStringsAndSeveralSheets)
{
    // openpyxl writes shared strings, numbers and a second sheet: the other common shape of a file.
    const QString file = path(QStringLiteral("other.xlsx"));
    testsupport::runReader(QStringLiteral(R"PY(
import sys, openpyxl
from openpyxl.styles import Font
wb = openpyxl.Workbook(); ws = wb.active; ws.title = "Data"
ws["A1"] = "Header"; ws["A1"].font = Font(bold=True); ws["B2"] = 12.5; ws["C3"] = "third"
ws.column_dimensions["C"].width = 30
wb.create_sheet("More")["A1"] = "x"
wb.save(sys.argv[1])
)PY"),
                           {file});
    SpreadsheetApplication app;
    Workbook& book = app.openWorkbook(file);
    EXPECT_EQ(book.fullName(), file);
    ASSERT_EQ(book.worksheetCount(), 2);
    EXPECT_EQ(book.worksheet(2).name(), QStringLiteral("More"));
    const Worksheet& s = book.worksheet(1);
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("Header"));
    // A numeric cell is given back as text.
    EXPECT_EQ(s.cell(2, 2), QStringLiteral("12.5"));
    EXPECT_EQ(s.cell(3, 3), QStringLiteral("third"));
    EXPECT_TRUE(s.isBold(1, 1));
    EXPECT_NEAR(*s.columnWidth(3), 30, 1);
    // Compares addresses: opening a path that is already open returns the same workbook, not a
    // second copy.
    EXPECT_EQ(&app.openWorkbook(file), &book);
    EXPECT_THROW(app.openWorkbook(path(QStringLiteral("none.xlsx"))), SpreadsheetError);
}
