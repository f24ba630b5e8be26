/*
 * Pins down how numeric subtype codes and textual journal codes turn into display names, and how
 * those names fall into broader categories. The two subtype suites share one case struct and run
 * one test per code, while the category and journal tests loop over pairs. The parts are linked:
 * the text produced for an unknown subtype code, such as " 4864", is itself an input to the
 * category lookup.
 */
#include "metadata/modMetadata.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

using namespace modMetadata;

namespace {

struct CodeCase {
    qint16 code;
    const char* name;
};

// Readable test names: the code, with "minus" for a negative one.
std::string codeName(const ::testing::TestParamInfo<CodeCase>& info)
{
    // Widened to int so that -32768 can be negated. Test names take no minus sign, and the index
    // keeps them unique: -32768 in the last slot becomes minus32768_15.
    const int code = info.param.code;
    return (code < 0 ? "minus" + std::to_string(-code) : std::to_string(code)) + "_" + std::to_string(info.index);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CodeCase.
void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << c.code << " -> \"" << c.name << '"';
}

class SubTypeName : public ::testing::TestWithParam<CodeCase> {};

TEST_P(SubTypeName, NamesTheCode)
{
    EXPECT_EQ(GetSubTypeName(GetParam().code), QString::fromLatin1(GetParam().name));
}

// 3586 sits right beside the named 3587 and must still fall back to digits. 32767 and -32768
// exercise that fallback at both ends of qint16.
INSTANTIATE_TEST_SUITE_P(Table, SubTypeName,
                         ::testing::Values(CodeCase{4608, "Shortcut"}, CodeCase{2049, "Folder"},
                                           CodeCase{256, "Filter"}, CodeCase{15616, "Graph Element"},
                                           CodeCase{14080, "HTML Document"}, CodeCase{3587, "Hierarchy"},
                                           // Not in the table: the sign's place, then the digits.
                                           CodeCase{771, " 771"}, CodeCase{773, " 773"}, CodeCase{3073, " 3073"},
                                           CodeCase{3586, " 3586"}, CodeCase{3841, " 3841"}, CodeCase{0, " 0"},
                                           CodeCase{4864, " 4864"}, CodeCase{-1, "-1"},
                                           CodeCase{32767, " 32767"}, CodeCase{-32768, "-32768"}),
                         codeName);

class SubTypeGroupName : public ::testing::TestWithParam<CodeCase> {};

TEST_P(SubTypeGroupName, FoldsOnlyTheGroupedCodes)
{
    EXPECT_EQ(GetSubTypeGroupName(GetParam().code), QString::fromLatin1(GetParam().name));
}

// Folding cannot go by range: 768 to 770 and 774 are Report, but 772, 775 and 776 have names of
// their own.
INSTANTIATE_TEST_SUITE_P(Table, SubTypeGroupName,
                         ::testing::Values(CodeCase{768, "Report"}, CodeCase{769, "Report"}, CodeCase{770, "Report"},
                                           CodeCase{774, "Report"}, CodeCase{772, "Data Mart Report"},
                                           CodeCase{775, "Non Interactive"}, CodeCase{776, "Data Cube"},
                                           CodeCase{1027, "Metric"}, CodeCase{1024, "Metric"},
                                           CodeCase{2563, "Prompt"}, CodeCase{2568, "Prompt"},
                                           CodeCase{3840, "Table"}, CodeCase{13568, "Table"},
                                           CodeCase{13569, "Table"}, CodeCase{15360, "Prompt Answer"},
                                           CodeCase{9999, " 9999"}, CodeCase{-5, "-5"}),
                         codeName);

TEST(TypeCategory, TableOfNames)
{
    // A name without a category comes back unchanged, and matching is case-sensitive: "Schema"
    // gives Other, "schema" stays as it is.
    const std::pair<QString, QString> cases[] = {
        {"Prompt Answer", "Prompt"},   {"Elements", "Prompt"},         {"Expression Prompt", "Prompt"},
        {"Function Definition", "Function"}, {"Non Interactive", "Grid"}, {"Data Mart Report", "Grid"},
        {"Schema", "Other"},           {"Catalog Definition", "Other"}, {"Request", "Other"},
        {"Metric", "Metric"},          {" 4864", "Other"},             {"-1", "-1"},
        {"schema", "schema"},          {"", ""},                       {"Shortcut", "Shortcut"},
    };
    for (const auto& [name, category] : cases)
        EXPECT_EQ(GetTypeCategory(name), category) << name.toStdString();
}

TEST(TypeCategory, EveryUnknownSubTypeGetsOther)
{
    // Steps of 97 sample the non-negative codes. Negative ones are left out because their text
    // starts with a minus and passes through unchanged, like "-1" above.
    for (int code = 0; code < 32767; code += 97) {
        const QString name = GetSubTypeName(static_cast<qint16>(code));
        if (name.startsWith(QLatin1Char(' '))) {
            EXPECT_EQ(GetTypeCategory(name), QStringLiteral("Other")) << code;
        }
    }
}

TEST(JournalNames, TransactionAndChangeTypes)
{
    // Codes are matched as exact text, not as numbers, so " 1" and "01" both miss the entry for
    // "1".
    const std::pair<QString, QString> transactions[] = {
        {"1", "Enable Change Journal"}, {"5", "Save"}, {"4", "Save"}, {"8", "Delete"}, {"9", "Copy"},
        {"13", "Write Database Password"}, {"14", "Other"}, {"0", "Other"}, {" 1", "Other"}, {"01", "Other"},
        {"", "Other"},
    };
    for (const auto& [code, name] : transactions)
        EXPECT_EQ(GetTransactionTypeName(code), name) << code.toStdString();

    const std::pair<QString, QString> changes[] = {
        {"1", "Create"}, {"2", "Change"}, {"4", "Touch Folder"}, {"10", "Change Journal Purge"},
        {"11", "Other"}, {"-1", "Other"},
    };
    for (const auto& [code, name] : changes)
        EXPECT_EQ(GetChangeTypeName(code), name) << code.toStdString();
}

} // namespace
