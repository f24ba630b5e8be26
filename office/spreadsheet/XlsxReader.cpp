#include "office/spreadsheet/XlsxReader.h"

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

std::optional<std::string> readEntry(zip_t* zip, const std::string& name)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(zip, name.c_str(), 0, &st) != 0)
        return std::nullopt;
    zip_file_t* f = zip_fopen(zip, name.c_str(), 0);
    if (!f)
        return std::nullopt;
    std::string data(size_t(st.size), '\0');
    const zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (n < 0 || zip_uint64_t(n) != st.size)
        return std::nullopt;
    return data;
}

bool parse(pugi::xml_document& doc, const std::string& data)
{
    return bool(doc.load_buffer(data.data(), data.size()));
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

// Excel writes _xHHHH_ for characters XML cannot carry.
QString unescape(const std::string& raw)
{
    QString text = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() + 0 && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const uint code = text.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool isTrue(const pugi::xml_attribute& a, bool absent)
{
    if (!a)
        return absent;
    const std::string v = a.value();
    return v == "1" || v == "true";
}

} // namespace

std::unique_ptr<Workbook> XlsxReader::read(const QString& absolutePath)
{
    const auto fail = [&](const QString& why) {
        return SpreadsheetError(QStringLiteral("Cannot open the workbook '%1': %2").arg(absolutePath, why));
    };
    if (!QFileInfo(absolutePath).isFile())
        throw fail(QStringLiteral("the file does not exist"));
    int error = 0;
    ZipPtr zip(zip_open(QFile::encodeName(absolutePath).constData(), ZIP_RDONLY, &error));
    if (!zip)
        throw fail(QStringLiteral("the file is not an Office Open XML workbook"));

    const auto workbookXml = readEntry(zip.get(), "xl/workbook.xml");
    pugi::xml_document wb;
    if (!workbookXml || !parse(wb, *workbookXml))
        throw fail(QStringLiteral("the file holds no workbook part"));
    std::map<std::string, std::string> targets;
    if (const auto rels = readEntry(zip.get(), "xl/_rels/workbook.xml.rels")) {
        pugi::xml_document doc;
        if (parse(doc, *rels))
            forChildren(doc.first_child(), "Relationship", [&](const pugi::xml_node& r) {
                targets[r.attribute("Id").value()] = resolveTarget("xl/", r.attribute("Target").value());
            });
    }

    std::vector<std::string> shared;
    if (const auto sst = readEntry(zip.get(), "xl/sharedStrings.xml")) {
        pugi::xml_document doc;
        if (parse(doc, *sst))
            forChildren(doc.first_child(), "si", [&](const pugi::xml_node& si) { shared.push_back(itemText(si)); });
    }

    // Bold comes from the cell's format: cellXfs[s].fontId names a font with <b/>.
    std::vector<bool> boldStyle;
    if (const auto styles = readEntry(zip.get(), "xl/styles.xml")) {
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
        const auto xml = readEntry(zip.get(), target->second);
        pugi::xml_document doc;
        if (!xml || !parse(doc, *xml))
            throw fail(QStringLiteral("the worksheet '%1' cannot be read").arg(sheet.name()));
        const pugi::xml_node ws = doc.first_child();

        forChildren(child(ws, "cols"), "col", [&](const pugi::xml_node& col) {
            const pugi::xml_attribute width = col.attribute("width");
            if (!width)
                return;
            // The file's width carries the cell padding; the column width is counted without it.
            const double pixels = std::round(width.as_double() * 7.0);
            const double characters = std::max(0.0, std::round((pixels - 5.0) / 7.0 * 100.0) / 100.0);
            const int first = std::max(1, col.attribute("min").as_int());
            const int last = std::min(CellRange::kMaxColumns, std::max(first, col.attribute("max").as_int()));
            sheet.setColumnWidth(first, last, characters);
        });

        int rowNumber = 0;
        forChildren(child(ws, "sheetData"), "row", [&](const pugi::xml_node& row) {
            rowNumber = row.attribute("r") ? row.attribute("r").as_int() : rowNumber + 1;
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
                column = ref ? CellRange::parse(QString::fromUtf8(ref.value())).firstColumn : column + 1;
                const std::string type = c.attribute("t").value();
                std::string raw;
                if (type == "inlineStr")
                    raw = itemText(child(c, "is"));
                else if (type == "s") {
                    const size_t index = size_t(child(c, "v").text().as_uint());
                    raw = index < shared.size() ? shared[index] : std::string();
                } else if (type == "b")
                    raw = child(c, "v").text().as_int() ? "TRUE" : "FALSE";
                else
                    raw = child(c, "v").text().get();
                if (!raw.empty())
                    sheet.setCell(rowNumber, column, unescape(raw));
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
        const pugi::xml_node pane = child(child(child(ws, "sheetViews"), "sheetView"), "pane");
        if (pane && std::string(pane.attribute("state").value()).starts_with("frozen"))
            sheet.freezePanes(pane.attribute("ySplit").as_int() + 1, pane.attribute("xSplit").as_int() + 1);
    });
    if (book->worksheetCount() == 0)
        throw fail(QStringLiteral("the workbook lists no worksheets"));
    const int activeTab = child(child(root, "bookViews"), "workbookView").attribute("activeTab").as_int();
    book->selectSheet(book->worksheet(std::clamp(activeTab + 1, 1, book->worksheetCount())).name());
    book->markSaved(absolutePath);
    return book;
}

} // namespace spreadsheet
