/*
 * Turns the object model's numeric codes into the words shown to the user, from constant tables
 * and one switch. Subtype codes go through a binary search; the group look-up tries its own switch
 * first and falls back to the plain name. The category look-up works on names instead of codes,
 * and relies on the leading blank that the subtype look-up puts before a positive code it does not
 * know. Transaction and change codes arrive as text and are matched by position in their lists. No
 * look-up fails: each has a fallback text.
 */
#include "metadata/modMetadata.h"

#include <algorithm>
#include <array>
#include <utility>

namespace modMetadata {

namespace {

// The code is the object type times 256 plus a variant: 3072 is 12 * 256, an attribute, and 3328
// is 13 * 256, a fact.
struct SubType {
    qint16 code;
    const char* name;
};

// Sorted by code, so a look-up is a binary search.
constexpr std::array<SubType, 72> kSubTypes = {{
    {256, "Filter"}, {257, "Custom Group"}, {512, "Template"}, {768, "Grid"}, {769, "Graph"}, {770, "SQL"},
    {772, "Data Mart Report"}, {774, "Grid Graph"}, {775, "Non Interactive"}, {776, "Data Cube"},
    {1024, "Metric"}, {1025, "Subtotal"}, {1026, "Function"}, {1027, "Predictive Metric"}, {1536, "Autostyle"},
    {1792, "Base Formula"}, {2048, "Folder"}, {2049, "Folder"}, {2304, "Device"}, {2563, "Text Prompt"},
    {2564, "Numeric Prompt"}, {2565, "Date Prompt"}, {2566, "Object Prompt"}, {2567, "Elements Prompt"},
    {2568, "Expression Prompt"}, {2816, "Function"}, {3072, "Attribute"}, {3074, "Transformation"},
    {3328, "Fact"}, {3584, "Hierarchy"}, {3585, "Hierarchy"}, {3587, "Hierarchy"}, {3840, "Logical Table"},
    {3842, "Warehouse Partition Mapping"}, {4608, "Shortcut"}, {5377, "Attribute Element"},
    {5378, "Attribute Element"}, {5632, "Schema"}, {5888, "Schema"}, {6144, "Catalog"},
    {6400, "Catalog Definition"}, {6656, "Column"}, {7168, "Property Set"}, {7424, "Database Instance"},
    {7680, "Database Login"}, {7936, "Database Connection"}, {8192, "Project"}, {8448, "Project Source"},
    {8704, "User"}, {8705, "User Group"}, {8960, "Transmitter"}, {9216, "Configuration"}, {9472, "Request"},
    {9984, "Search"}, {10752, "Function Definition"}, {11009, "Transformation"}, {11264, "Security Role"},
    {11520, "Language"}, {12032, "Consolidation"}, {12288, "Derived Element"}, {12544, "Event"},
    {13056, "Schedule"}, {13312, "Link"}, {13568, "Logical Table"}, {13569, "Logical Table"},
    {14080, "HTML Document"}, {14081, "Document"}, {14336, "Drill Map"}, {14592, "DBMS"},
    {14848, "Security Filter"}, {15360, "Prompt Answer"}, {15616, "Graph Element"},
}};

// A row inserted out of order stops the build, since the binary search would miss codes. Equal
// codes still pass, and the look-up then takes the first.
static_assert(std::is_sorted(kSubTypes.begin(), kSubTypes.end(),
                             [](const SubType& a, const SubType& b) { return a.code < b.code; }));

// Gives null for a code without a group, which tells GetSubTypeGroupName to use the code's own
// name. So 769 gives "Report", while 776 keeps "Data Cube".
const char* findGroup(qint16 code)
{
    switch (code) {
    case 768: case 769: case 770: case 774:
        return "Report";
    case 1027:
        return "Metric";
    case 2563: case 2564: case 2565: case 2566: case 2567: case 2568:
        return "Prompt";
    case 3840: case 13568: case 13569:
        return "Table";
    default:
        return nullptr;
    }
}

// The code is the 1-based position in the list, so "4" picks names[3]. "0", an empty text or a
// number past N falls through to "Other".
template <std::size_t N>
QString byCode(const std::array<const char*, N>& names, const QString& code)
{
    // Exact text comparison against "1", "2", ...: " 1" and "01" are no match.
    for (std::size_t i = 0; i < N; ++i) {
        if (code == QString::number(i + 1))
            return QString::fromLatin1(names[i]);
    }
    return QStringLiteral("Other");
}

// Position is meaning here: the repeated "Save" (4 and 5) and "Delete" (7 and 8) must both stay,
// or every later code would get the wrong word.
constexpr std::array<const char*, 13> kTransactionTypes = {
    "Enable Change Journal", "Disable Change Journal", "Purge Change Journal", "Save", "Save", "Save Link Items",
    "Delete", "Delete", "Copy", "Merge User", "Collect Garbage", "Write System Property",
    "Write Database Password"};

constexpr std::array<const char*, 10> kChangeTypes = {
    "Create", "Change", "Delete", "Touch Folder", "Create Link Item", "Change Link Item", "Delete Link Item",
    "Change Journal Enable", "Change Journal Disable", "Change Journal Purge"};

} // namespace

QString GetSubTypeName(qint16 subType)
{
    // Lists name every row: hand out shared texts instead of making one per call.
    static const auto names = [] {
        // Filled once, on the first call, in the order of kSubTypes, so an index found there is
        // valid here too.
        std::array<QString, kSubTypes.size()> texts;
        for (std::size_t i = 0; i < kSubTypes.size(); ++i)
            texts[i] = QString::fromLatin1(kSubTypes[i].name);
        return texts;
    }();
    // lower_bound gives the first row whose code is not smaller, hence the equality test below:
    // 771 lands on 772, fails it and comes out as " 771".
    const auto it = std::lower_bound(kSubTypes.begin(), kSubTypes.end(), subType,
                                     [](const SubType& s, qint16 c) { return s.code < c; });
    if (it != kSubTypes.end() && it->code == subType)
        return names[static_cast<std::size_t>(it - kSubTypes.begin())];
    // The place of the sign: a blank before a positive number, the minus sign before a negative one.
    return subType < 0 ? QString::number(subType) : QLatin1Char(' ') + QString::number(subType);
}

QString GetSubTypeGroupName(qint16 subType)
{
    if (const char* group = findGroup(subType))
        return QString::fromLatin1(group);
    return GetSubTypeName(subType);
}

QString GetTypeCategory(const QString& typeName)
{
    static const std::pair<const char*, const char*> kCategories[] = {
        {"Request", "Other"}, {"Link", "Other"}, {"Schedule", "Other"}, {"Event", "Other"},
        {"Configuration", "Other"}, {"Property Set", "Other"}, {"Column", "Other"}, {"Catalog", "Other"},
        {"Catalog Definition", "Other"}, {"Schema", "Other"},
        {"Prompt Answer", "Prompt"}, {"Text Prompt", "Prompt"}, {"Numeric Prompt", "Prompt"},
        {"Date Prompt", "Prompt"}, {"Object Prompt", "Prompt"}, {"Elements", "Prompt"},
        {"Elements Prompt", "Prompt"}, {"Expression Prompt", "Prompt"},
        {"Function Definition", "Function"},
        {"Data Mart Report", "Grid"}, {"Non Interactive", "Grid"},
    };
    // Unknown subtypes are named with a blank in front: they all take the icon "Other".
    if (typeName.startsWith(QLatin1Char(' ')))
        return QStringLiteral("Other");
    // Whole names are compared, case included, so "Catalog" does not cover "Catalog Definition"
    // and each needs its own row.
    for (const auto& [name, category] : kCategories) {
        if (typeName == QLatin1String(name))
            return QString::fromLatin1(category);
    }
    // A name without a row is its own category: "Metric" stays "Metric", whereas "Text Prompt"
    // became "Prompt" above.
    return typeName;
}

QString GetTransactionTypeName(const QString& code)
{
    return byCode(kTransactionTypes, code);
}

// For example, "4" gives "Touch Folder" and "11", one past the list, gives "Other".
QString GetChangeTypeName(const QString& code)
{
    return byCode(kChangeTypes, code);
}

} // namespace modMetadata
