#include "office/spreadsheet/XlsxReader.h"

#include "office/spreadsheet/CellText.h"
#include "office/spreadsheet/SpreadsheetError.h"
#include "office/spreadsheet/Workbook.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>

namespace spreadsheet {

namespace {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Deflate gives at most 1032 bytes per compressed byte, so a part that claims more than that is
// damaged (or a zip bomb).
constexpr zip_uint64_t kMaxRatio = 1100;
constexpr zip_uint64_t kChunk = 64 * 1024;

// What one workbook may expand to while it is read, whatever its parts declare: the bytes of its
// parts, and the nodes their parsing makes (elements, texts and attributes, each some 40 to 64
// bytes). Together they keep an open well under a gigabyte; a workbook beyond them is damaged.
constexpr zip_uint64_t kMaxBytes = zip_uint64_t(128) << 20;
constexpr zip_uint64_t kMaxNodes = zip_uint64_t(6) << 20;

struct Budget {
    zip_uint64_t bytes = kMaxBytes;
    zip_uint64_t nodes = kMaxNodes;
};

// A part that is there but cannot be read as the package declares it, or would take more than
// the workbook may.
struct DamagedPart {
    std::string name;
};

// Takes nodes from the budget: those a part's parsing makes, and what a sheet makes of them
// beyond (row slots, widths set column by column).
void charge(Budget& budget, zip_uint64_t nodes, const std::string& part)
{
    if (nodes > budget.nodes)
        throw DamagedPart{part};
    budget.nodes -= nodes;
}

bool plausible(const zip_stat_t& st, zip_uint64_t fileSize)
{
    constexpr zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((st.valid & needed) != needed || st.comp_size > fileSize)
        return false;
    if (st.comp_method == ZIP_CM_STORE)
        return st.size == st.comp_size;
    return st.size <= kMaxRatio * std::max<zip_uint64_t>(st.comp_size, 1);
}

// At most this many nodes come of parsing the text: each element and each text between two tags
// needs a "<" of its own or the one after it, and each attribute an "=".
zip_uint64_t nodeBound(const std::string& xml)
{
    zip_uint64_t lt = 0;
    zip_uint64_t eq = 0;
    for (const char c : xml) {
        lt += c == '<';
        eq += c == '=';
    }
    return 2 * lt + 1 + eq;
}

// The part's bytes, read in chunks up to its declared size; nullopt when there is no such part.
// Throws DamagedPart for a part beyond the limits or one that does not read as declared.
std::optional<std::string> readEntry(zip_t* zip, zip_uint64_t fileSize, Budget& budget, const std::string& name)
{
    const zip_int64_t index = zip_name_locate(zip, name.c_str(), 0);
    if (index < 0)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) != 0 || !plausible(st, fileSize) || st.size > budget.bytes)
        throw DamagedPart{name};
    budget.bytes -= st.size;
    zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(index), 0);
    if (!f)
        throw DamagedPart{name};
    // Grown as the data comes, never to more than the part declares.
    std::string data;
    std::vector<char> chunk(kChunk);
    while (data.size() < st.size) {
        const zip_int64_t n = zip_fread(f, chunk.data(), std::min<zip_uint64_t>(kChunk, st.size - data.size()));
        if (n <= 0)
            break;
        data.append(chunk.data(), size_t(n));
    }
    zip_fclose(f);
    if (data.size() != st.size)
        throw DamagedPart{name};
    charge(budget, nodeBound(data), name);
    return data;
}

// Parsed where it lies: the text must outlive the document.
bool parse(pugi::xml_document& doc, std::string& data)
{
    return bool(doc.load_buffer_inplace(data.data(), data.size()));
}

// A relationship target is relative to the part's folder unless it starts with "/".
std::string resolveTarget(const std::string& folder, const std::string& target)
{
    if (!target.empty() && target[0] == '/')
        return target.substr(1);
    std::vector<std::string> parts;
    std::string path = folder + target;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

// Elements are matched by local name so prefixed and default namespaces read alike.
const char* localName(const pugi::xml_node& n)
{
    const char* name = n.name();
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

pugi::xml_node child(const pugi::xml_node& n, const char* local)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (std::strcmp(localName(c), local) == 0)
            return c;
    return {};
}

template <class F>
void forChildren(const pugi::xml_node& n, const char* local, F&& f)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (std::strcmp(localName(c), local) == 0)
            f(c);
}

pugi::xml_attribute attribute(const pugi::xml_node& n, const char* local)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char* colon = std::strchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0)
            return a;
    }
    return {};
}

// The text of a string item: its <t>, or the <t> of each rich-text run; phonetic runs left out.
std::string itemText(const pugi::xml_node& si)
{
    std::string text;
    for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
        if (std::strcmp(localName(c), "t") == 0)
            text += c.text().get();
        else if (std::strcmp(localName(c), "r") == 0)
            text += child(c, "t").text().get();
    }
    return text;
}

bool isTrue(const pugi::xml_attribute& a, bool absent)
{
    if (!a)
        return absent;
    const std::string v = a.value();
    return v == "1" || v == "true";
}

// A shared text, decoded once: the cells that name it share its characters.
struct SharedText {
    QString text;
    bool fits = true;
};

void readSheet(const pugi::xml_node& ws, Worksheet& sheet, const std::vector<SharedText>& shared, const std::vector<bool>& boldStyle,
               Budget& budget, const std::string& part)
{
    const auto outside = [] { throw SpreadsheetError(QStringLiteral("a position outside the sheet")); };
    forChildren(child(ws, "cols"), "col", [&](const pugi::xml_node& col) {
        const pugi::xml_attribute width = col.attribute("width");
        if (!width)
            return;
        // The file's width carries the cell padding; the column width is counted without it.
        const double pixels = std::round(width.as_double() * 7.0);
        const double characters = std::max(0.0, std::round((pixels - 5.0) / 7.0 * 100.0) / 100.0);
        const int first = std::max(1, col.attribute("min").as_int());
        const int last = std::min(CellRange::kMaxColumns, std::max(first, col.attribute("max").as_int()));
        // A width is set column by column: one element can cost thousands.
        if (last >= first)
            charge(budget, zip_uint64_t(last - first + 1), part);
        sheet.setColumnWidth(first, last, characters);
    });

    // A row or cell without its number follows the one before; either way it must lie in the sheet.
    int rowNumber = 0;
    forChildren(child(ws, "sheetData"), "row", [&](const pugi::xml_node& row) {
        const pugi::xml_attribute r = row.attribute("r");
        if (!r && rowNumber >= CellRange::kMaxRows)
            outside();
        rowNumber = r ? r.as_int() : rowNumber + 1;
        if (rowNumber < 1 || rowNumber > CellRange::kMaxRows)
            outside();
        int column = 0;
        int boldFrom = 0;
        const auto closeBold = [&](int upTo) {
            if (boldFrom)
                sheet.setBold(CellRange{rowNumber, boldFrom, rowNumber, upTo}, true);
            boldFrom = 0;
        };
        forChildren(row, "c", [&](const pugi::xml_node& c) {
            const pugi::xml_attribute ref = c.attribute("r");
            const int previous = column;
            if (!ref && column >= CellRange::kMaxColumns)
                outside();
            column = ref ? CellRange::parse(QString::fromUtf8(ref.value())).firstColumn : column + 1;
            const std::string type = c.attribute("t").value();
            if (type == "s") {
                const size_t index = size_t(child(c, "v").text().as_uint());
                if (index < shared.size() && !shared[index].text.isEmpty()) {
                    if (!shared[index].fits)
                        throw SpreadsheetError(QStringLiteral("a shared text longer than a cell holds"));
                    sheet.setFittingCell(rowNumber, column, shared[index].text);
                }
            } else {
                std::string raw;
                if (type == "inlineStr")
                    raw = itemText(child(c, "is"));
                else if (type == "b")
                    raw = child(c, "v").text().as_int() ? "TRUE" : "FALSE";
                else
                    raw = child(c, "v").text().get();
                if (!raw.empty())
                    sheet.setCell(rowNumber, column, readCellText(raw.data(), qsizetype(raw.size())));
            }
            const size_t style = size_t(c.attribute("s").as_uint());
            const bool bold = style < boldStyle.size() && boldStyle[style];
            if (boldFrom && (!bold || column != previous + 1))
                closeBold(previous);
            if (bold && !boldFrom)
                boldFrom = column;
        });
        closeBold(column);
    });

    if (const pugi::xml_node filter = child(ws, "autoFilter"))
        sheet.setAutoFilter(CellRange::parse(QString::fromUtf8(filter.attribute("ref").value())));
    // Splits count the rows above and the columns left of the frozen cell, which lies in the sheet.
    const pugi::xml_node pane = child(child(child(ws, "sheetViews"), "sheetView"), "pane");
    if (pane && std::string(pane.attribute("state").value()).starts_with("frozen")) {
        const auto split = [&](const char* name, int count) { return std::clamp(pane.attribute(name).as_int(), 0, count - 1) + 1; };
        sheet.freezePanes(split("ySplit", CellRange::kMaxRows), split("xSplit", CellRange::kMaxColumns));
    }
}

template <class Fail>
std::unique_ptr<Workbook> readWorkbook(zip_t* zip, zip_uint64_t fileSize, const QString& absolutePath, const Fail& fail)
{
    Budget budget;
    const auto entry = [&](const std::string& name) { return readEntry(zip, fileSize, budget, name); };

    auto workbookXml = entry("xl/workbook.xml");
    pugi::xml_document wb;
    if (!workbookXml || !parse(wb, *workbookXml))
        throw fail(QStringLiteral("the file holds no workbook part"));
    std::map<std::string, std::string> targets;
    if (auto rels = entry("xl/_rels/workbook.xml.rels")) {
        pugi::xml_document doc;
        if (parse(doc, *rels))
            forChildren(doc.first_child(), "Relationship", [&](const pugi::xml_node& r) {
                targets[r.attribute("Id").value()] = resolveTarget("xl/", r.attribute("Target").value());
            });
    }

    std::vector<SharedText> shared;
    if (auto sst = entry("xl/sharedStrings.xml")) {
        pugi::xml_document doc;
        if (parse(doc, *sst))
            forChildren(doc.first_child(), "si", [&](const pugi::xml_node& si) {
                const std::string raw = itemText(si);
                QString text = readCellText(raw.data(), qsizetype(raw.size()));
                const bool fits = fitsCell(text);
                shared.push_back({std::move(text), fits});
            });
    }

    // Bold comes from the cell's format: cellXfs[s].fontId names a font with <b/>.
    std::vector<bool> boldStyle;
    if (auto styles = entry("xl/styles.xml")) {
        pugi::xml_document doc;
        if (parse(doc, *styles)) {
            std::vector<bool> boldFont;
            forChildren(child(doc.first_child(), "fonts"), "font", [&](const pugi::xml_node& f) {
                const pugi::xml_node b = child(f, "b");
                boldFont.push_back(b && isTrue(attribute(b, "val"), true));
            });
            forChildren(child(doc.first_child(), "cellXfs"), "xf", [&](const pugi::xml_node& xf) {
                const size_t font = size_t(xf.attribute("fontId").as_uint());
                boldStyle.push_back(font < boldFont.size() && boldFont[font]);
            });
        }
    }

    auto book = std::make_unique<Workbook>(QFileInfo(absolutePath).fileName(), Workbook::Empty{});
    const pugi::xml_node root = wb.first_child();
    forChildren(child(root, "sheets"), "sheet", [&](const pugi::xml_node& s) {
        Worksheet& sheet = book->appendWorksheet(QString::fromUtf8(s.attribute("name").value()));
        const auto target = targets.find(attribute(s, "id").value());
        if (target == targets.end())
            return;
        auto xml = entry(target->second);
        pugi::xml_document doc;
        if (!xml || !parse(doc, *xml))
            throw fail(QStringLiteral("the worksheet '%1' cannot be read").arg(sheet.name()));
        const pugi::xml_node ws = doc.first_child();
        // What does not fit the sheet (a position outside it, a width beyond 255) is damage.
        try {
            readSheet(ws, sheet, shared, boldStyle, budget, target->second);
        } catch (const SpreadsheetError&) {
            throw fail(QStringLiteral("the worksheet '%1' cannot be read").arg(sheet.name()));
        }
        // The sheet holds a slot for every row up to its last one, however few it fills.
        charge(budget, zip_uint64_t(sheet.rowCount()), target->second);
    });
    if (book->worksheetCount() == 0)
        throw fail(QStringLiteral("the workbook lists no worksheets"));
    // The tab is 0-based; one beyond the last (or before the first) names the last (or the first).
    const int activeTab = child(child(root, "bookViews"), "workbookView").attribute("activeTab").as_int();
    const int count = book->worksheetCount();
    book->selectSheet(book->worksheet(activeTab < 0 ? 1 : activeTab >= count ? count : activeTab + 1).name());
    book->markSaved(absolutePath);
    return book;
}

} // namespace

std::unique_ptr<Workbook> XlsxReader::read(const QString& absolutePath)
{
    const auto fail = [&](const QString& why) {
        return SpreadsheetError(QStringLiteral("Cannot open the workbook '%1': %2").arg(absolutePath, why));
    };
    const QFileInfo info(absolutePath);
    if (!info.isFile())
        throw fail(QStringLiteral("the file does not exist"));
    int error = 0;
    ZipPtr zip(zip_open(QFile::encodeName(absolutePath).constData(), ZIP_RDONLY, &error));
    if (!zip)
        throw fail(QStringLiteral("the file is not an Office Open XML workbook"));
    const auto fileSize = zip_uint64_t(info.size());
    try {
        return readWorkbook(zip.get(), fileSize, absolutePath, fail);
    } catch (const DamagedPart& damaged) {
        throw fail(QStringLiteral("the part '%1' is damaged").arg(QString::fromStdString(damaged.name)));
    }
}

} // namespace spreadsheet
