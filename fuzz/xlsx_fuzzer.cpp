// libFuzzer target for the .xlsx reader (office/spreadsheet). The input is opened as a workbook
// through the spreadsheet application, as clsMSOffice::openExcelFile opens one, and used as the
// exports use a workbook: its sheets and cells, a header style's steps, a save; the saved file
// must read back with the same sheets and cells, and every part of it must be XML that a strict
// parser other than the writer's accepts. A text made too long for a cell is cut to fit. An input that is no zip package is taken as the
// first sheet of a small workbook (with shared strings and a bold style), so that mutations reach
// the sheet reader without breaking the package around it.
#include "office/spreadsheet/CellText.h"
#include "office/spreadsheet/SpreadsheetApplication.h"
#include "office/spreadsheet/SpreadsheetError.h"
#include "office/spreadsheet/XlsxReader.h"

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace spreadsheet;

namespace {

// One folder per process: several fuzzing processes run side by side.
const QTemporaryDir& folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ordavel-xlsx-fuzzer-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    return dir;
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "xlsx_fuzzer: %s\n", what);
        std::abort();
    }
}

void writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    check(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size), "cannot write the input file");
}

void writePackage(const QString& path, const std::vector<std::pair<std::string, std::string>>& parts)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    check(z != nullptr, "cannot make the package");
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        check(src && zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) >= 0, "cannot add a part");
        zip_set_file_compression(z, zip_uint64_t(zip_name_locate(z, name.c_str(), 0)), ZIP_CM_STORE, 0);
    }
    check(zip_close(z) == 0, "cannot write the package");
}

void wrapSheet(const QString& path, const uint8_t* data, size_t size)
{
    writePackage(path, {
        {"[Content_Types].xml", R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"xl/workbook.xml", R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                            R"(<bookViews><workbookView activeTab="1"/></bookViews><sheets><sheet name="Fuzz" r:id="rId1"/><sheet name="Second" r:id="rId2"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels", R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                                       R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Target="/xl/worksheets/sheet2.xml"/></Relationships>)"},
        {"xl/sharedStrings.xml", R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Name</t></si><si><r><t>rich </t></r><r><rPr><b/></rPr><t>text</t></r></si><si><t>a_x000A_b</t></si></sst>)"},
        {"xl/styles.xml", R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="2"><font/><font><b/></font></fonts>)"
                          R"(<cellXfs count="2"><xf fontId="0"/><xf fontId="1"/></cellXfs></styleSheet>)"},
        {"xl/worksheets/sheet1.xml", std::string(reinterpret_cast<const char*>(data), size)},
        {"xl/worksheets/sheet2.xml", R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)"},
    });
}

// Line breaks do not survive XML as they were typed (a parser reads CR LF as LF); the rest must.
QString comparable(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// How far a sheet's cells are compared: a fuzzed sheet may reach row 1,048,576.
constexpr int kRowsCompared = 5000;

void touch(Worksheet& sheet)
{
    const int rows = sheet.rowCount();
    for (int r = 1; r <= rows && r <= kRowsCompared; ++r)
        for (const auto& [column, text] : sheet.rowCells(r))
            check(!text.isEmpty() && sheet.cell(r, column) == text, "a stored cell does not read back");
    if (rows > 0)
        (void)sheet.rowCells(rows);
    (void)sheet.currentRegion(1, 1);
    (void)sheet.isBold(1, 1);
    (void)sheet.columnWidth(1);
    (void)sheet.frozenAt();
    (void)sheet.autoFilter();
}

// Every part of a saved package, read by Qt's parser: well-formed, declared namespaces, and only
// characters XML 1.0 allows.
void checkPartsAreXml(const QString& path)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    check(z != nullptr, "the saved package does not open");
    const zip_int64_t entries = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        check(zip_stat_index(z, zip_uint64_t(i), 0, &st) == 0, "a saved part cannot be listed");
        const std::string name = st.name;
        if (!name.ends_with(".xml") && !name.ends_with(".rels"))
            continue;
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        check(f && zip_fread(f, data.data(), st.size) == zip_int64_t(st.size), "a saved part cannot be read");
        zip_fclose(f);
        QXmlStreamReader xml(data);
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError()) {
            std::fprintf(stderr, "xlsx_fuzzer: %s: %s\n", name.c_str(), xml.errorString().toUtf8().constData());
            check(false, "a saved part is not well-formed XML");
        }
    }
    zip_discard(z);
}

// A text made longer than a cell holds is cut to the longest start that fits, between two characters.
void checkCut(const QString& seed)
{
    if (seed.isEmpty())
        return;
    const QString text = seed.repeated(int(kMaxCellText / seed.size()) + 2);
    const QString fitted = fitToCell(text);
    check(fitsCell(fitted) && writtenLength(fitted) <= kMaxCellText, "a cut text does not fit");
    check(text.startsWith(fitted), "a cut text is not the start of the text");
    const qsizetype k = fitted.size();
    check(k == 0 || !QChar::isHighSurrogate(text[k - 1].unicode()) || !QChar::isLowSurrogate(text[k].unicode()), "a cut splits a surrogate pair");
    const qsizetype next = k + (QChar::isHighSurrogate(text[k].unicode()) && k + 1 < text.size() && QChar::isLowSurrogate(text[k + 1].unicode()) ? 2 : 1);
    check(!fitsCell(text.left(next)), "a cut text is shorter than it needs to be");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString in = folder().filePath(QStringLiteral("in.xlsx"));
    const QString out = folder().filePath(QStringLiteral("out.xlsx"));
    if (size >= 2 && data[0] == 'P' && data[1] == 'K')
        writeFile(in, data, size);
    else
        wrapSheet(in, data, size);

    SpreadsheetApplication app;
    Workbook* opened = nullptr;
    try {
        opened = &app.openWorkbook(in);
    } catch (const SpreadsheetError&) {
        return 0; // refused as it should be
    }
    Workbook& book = *opened;
    check(book.worksheetCount() >= 1, "a workbook without sheets was opened");
    for (int i = 1; i <= book.worksheetCount(); ++i)
        touch(book.worksheet(i));

    // A header style's steps on the first sheet, then the cell writes of an export.
    Worksheet& sheet = book.worksheet(1);
    book.selectSheet(sheet.name());
    sheet.select(QStringLiteral("A:F"));
    sheet.setColumnWidth(sheet.selection().firstColumn, sheet.selection().lastColumn, 25);
    sheet.select(QStringLiteral("A1"));
    sheet.setAutoFilter(sheet.currentRegion(1, 1));
    sheet.setBold(CellRange::parse(QStringLiteral("A1:F1")), true);
    sheet.freezePanes(2, 1);
    checkCut(sheet.cell(1, 1));
    checkCut(sheet.cell(2, 1));
    sheet.setCell(1, 1, QStringLiteral("Name_x0020_"));
    sheet.setCell(2, 2, QString());

    try {
        book.saveAs(out);
    } catch (const SpreadsheetError&) {
        return 0;
    }
    checkPartsAreXml(out);
    // What we wrote, we read: the same sheets and cells.
    std::unique_ptr<Workbook> back;
    try {
        back = XlsxReader::read(out);
    } catch (const SpreadsheetError& e) {
        std::fprintf(stderr, "xlsx_fuzzer: %s\n", e.what());
        check(false, "a saved workbook does not open");
    }
    check(back->worksheetCount() == book.worksheetCount(), "the sheet count changed");
    for (int i = 1; i <= book.worksheetCount(); ++i) {
        const Worksheet& a = book.worksheet(i);
        const Worksheet& b = back->worksheet(i);
        check(a.name() == b.name(), "a sheet name changed");
        for (int r = 1; r <= a.rowCount() && r <= kRowsCompared; ++r) {
            const auto& cellsA = a.rowCells(r);
            const auto& cellsB = b.rowCells(r);
            check(cellsA.size() == cellsB.size(), "a row's cells changed");
            for (size_t k = 0; k < cellsA.size(); ++k)
                if (cellsA[k].first != cellsB[k].first || comparable(cellsA[k].second) != comparable(cellsB[k].second)) {
                    std::fprintf(stderr, "row %d column %d: '%s' became '%s' (column %d)\n", r, cellsA[k].first,
                                 cellsA[k].second.toUtf8().toPercentEncoding(" ").constData(),
                                 cellsB[k].second.toUtf8().toPercentEncoding(" ").constData(), cellsB[k].first);
                    check(false, "a cell's text changed");
                }
        }
        check(a.frozenAt() == b.frozenAt(), "the frozen panes changed");
        check(a.autoFilter() == b.autoFilter(), "the filter changed");
    }
    app.quit();
    return 0;
}
