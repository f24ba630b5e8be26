/*
 * Feeds in-memory fakes of the metadata interfaces to the text functions of modMetadata and
 * compares the strings they return. Small builders make single units, and a table combines them
 * into levels. One parameterised test passes each level through both GetDimensionalityText and
 * GetTransformationText, so a row also shows that units of one sort stay out of the other text.
 * Separate tests cover reads that throw, very long levels, the condition text and the names of the
 * codes.
 */
#include <optional>
#include <stdexcept>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "metadata/modMetadata.h"
#include "metadata/service/Metadata.h"
#include "repository/DefinitionExpression.h"
#include "repository/DefinitionObjectRef.h"
#include "repository/DefinitionPartInfo.h"

using namespace modMetadata;

namespace {

Ref<IObjectInfo> named(const QString& name)
{
    return std::make_shared<DefinitionPartInfo>(name, false);
}

// Info() is the one member with content. Title and description are empty, so the name in an
// expected prompt text must come from the object info.
class FakePrompt : public IPrompt {
public:
    explicit FakePrompt(QString name) : m_name(std::move(name)) {}
    Ref<IObjectInfo> Info() const override { return named(m_name); }
    QString DisplayDescription() const override { return {}; }
    QString Title() const override { return {}; }
    int RequiredFlag() const override { return 0; }

private:
    QString m_name;
};

// A level unit whose answers are plain fields. An unset optional makes its getter return null, and
// the two flags make a getter throw instead. The defaults for filtering, grouping and standard
// read as "Standard - Standard".
struct Unit : IDimensionalityUnit {
    int kind = 12;
    std::optional<QString> target, prompt, transformation;
    int filtering = 1, grouping = 1;
    bool standard = true;
    bool targetFails = false, groupingFails = false;

    int UnitKind() const override { return kind; }
    Ref<IObjectInfo> Target() const override
    {
        // Checked before the target is looked at, so a unit can have a name and still fail to
        // deliver it.
        if (targetFails)
            throw MetadataError(QStringLiteral("no target"));
        return target ? named(*target) : nullptr;
    }
    Ref<IPrompt> Prompt() const override { return prompt ? std::make_shared<FakePrompt>(*prompt) : nullptr; }
    int Filtering() const override { return filtering; }
    int Grouping() const override
    {
        if (groupingFails)
            throw MetadataError(QStringLiteral("no grouping"));
        return grouping;
    }
    bool GroupingStandard() const override { return standard; }
    Ref<ITransformationRef> Transformation() const override
    {
        // As the library does: a unit that names no transformation answers with nothing.
        if (!transformation)
            return nullptr;
        return std::make_shared<DefinitionObjectRef>(named(*transformation));
    }
};

struct Units : IDimensionality {
    std::vector<std::shared_ptr<Unit>> units;
    int Count() const override { return static_cast<int>(units.size()); }
    // Items are numbered from 1, so index 1 is units[0]. Index 0 wraps to a huge size_t, and at()
    // throws instead of reading outside the vector.
    Ref<IDimensionalityUnit> Item(int index) const override { return units.at(static_cast<size_t>(index - 1)); }
};

// The base of the other builders except transformation(): they start from this unit and take away
// or replace what differs.
std::shared_ptr<Unit> attribute(const QString& name, int filtering = 1, int grouping = 1, bool standard = true)
{
    auto u = std::make_shared<Unit>();
    u->target = name;
    u->filtering = filtering;
    u->grouping = grouping;
    u->standard = standard;
    return u;
}
std::shared_ptr<Unit> reportLevel(int filtering = 1, int grouping = 1, bool standard = true)
{
    auto u = attribute({}, filtering, grouping, standard);
    // Passing {} stores an empty QString, which still counts as a set target. The reset is what
    // makes Target() return null; onPrompt and bare do the same for their fields.
    u->target.reset();
    u->kind = DimensionalityUnitKind::ReportLevel;
    return u;
}
std::shared_ptr<Unit> transformation(const QString& name)
{
    auto u = std::make_shared<Unit>();
    u->kind = DimensionalityUnitKind::Transformation;
    u->transformation = name;
    return u;
}
std::shared_ptr<Unit> onPrompt(const QString& name, int filtering = 1, int grouping = 1)
{
    auto u = attribute({}, filtering, grouping);
    u->target.reset();
    u->prompt = name;
    return u;
}
std::shared_ptr<Unit> bare(int filtering, int grouping)
{
    auto u = onPrompt({}, filtering, grouping);
    u->prompt.reset();
    return u;
}

// A level and the two texts expected for it. Copies of a case share their units through the
// pointers, so a test must not change them.
struct LevelCase {
    const char* name;
    std::vector<std::shared_ptr<Unit>> units;
    QString dimensionality;
    QString transformation;
};

// Names the case in test logs by its table row, not by its bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

// The table rows run as Cases/LevelTexts, the plain tests below as LevelTexts, so a filter of
// LevelTexts.* alone misses the rows.
class LevelTexts : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelTexts, DimensionalityAndTransformation)
{
    auto units = std::make_shared<Units>();
    units->units = GetParam().units;
    EXPECT_EQ(GetDimensionalityText(units), GetParam().dimensionality);
    EXPECT_EQ(GetTransformationText(units), GetParam().transformation);
}

// The name "Gone" is set on purpose: its absence from the expected text shows that the failed read
// was not replaced by it.
std::shared_ptr<Unit> failingTarget()
{
    auto u = attribute("Gone");
    u->targetFails = true;
    return u;
}
std::shared_ptr<Unit> failingGrouping()
{
    auto u = attribute("Year");
    u->groupingFails = true;
    return u;
}

// A unit reads "name: (filtering - grouping)", and " || " joins the parts: attribute("Region", 2,
// 4) gives "Region: (Absolute - Beginning (lookup))". The opening bracket comes with the name, so
// a unit without one loses both, and bare(4, 1) gives "None - Standard)". Codes that have no name
// leave their place empty, as in " - )".
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTexts,
    testing::Values(
        LevelCase{"NoUnits", {}, "", ""},
        LevelCase{"ReportLevel", {reportLevel()}, "Report Level: (Standard - Standard)", ""},
        LevelCase{"TwoAttributes",
                  {attribute("Region", 2, 4), attribute("Year", 3, 5)},
                  "Region: (Absolute - Beginning (lookup)) || Year: (Ignore - Ending (lookup))", ""},
        LevelCase{"TransformationsOnly",
                  {transformation("Year Ago"), transformation("Month Ago")}, "", "Year Ago || Month Ago"},
        LevelCase{"TransformationBetweenAttributes",
                  {attribute("Region"), transformation("Year Ago"), attribute("Year", 4, 2)},
                  "Region: (Standard - Standard) || Year: (None - Beginning (fact))", "Year Ago"},
        LevelCase{"TransformationFirst",
                  {transformation("Year Ago"), reportLevel(1, 3)}, "Report Level: (Standard - Ending (fact))", "Year Ago"},
        LevelCase{"PromptWithoutTarget", {onPrompt("Pick Level")}, "Pick Level (prompt) : (Standard - Standard)", ""},
        LevelCase{"NeitherTargetNorPrompt", {bare(4, 1)}, "None - Standard)", ""},
        LevelCase{"UnknownCodes", {bare(0, 6)}, " - )", ""},
        LevelCase{"GroupingOneWithoutStandardFlag", {reportLevel(1, 1, false)}, "Report Level: (Standard - None)", ""},
        LevelCase{"ReportLevelAfterAttribute",
                  {attribute("Region"), reportLevel(2, 2)},
                  "Region: (Standard - Standard) || Report Level: (Absolute - Beginning (fact))", ""},
        // Failing reads of an attribute unit lose only their own part.
        LevelCase{"FailingTargetIsSkipped", {failingTarget()}, "Standard - Standard)", ""},
        LevelCase{"FailingGroupingIsSkipped", {failingGrouping()}, "Year: (Standard - )", ""}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(LevelTexts, FailuresBeforeTheFirstAttributeUnitPassOn)
{
    auto units = std::make_shared<Units>();
    auto report = reportLevel();
    // The same failure as in the row FailingGroupingIsSkipped, but on a report level with no
    // attribute unit before it; here the error must reach the caller.
    report->groupingFails = true;
    units->units = {report};
    EXPECT_THROW(GetDimensionalityText(units), MetadataError);
    auto broken = transformation("x");
    // Transformation() now returns null although the kind says there is one. The caller must see a
    // metadata error with a description, not a null dereference.
    broken->transformation.reset();
    units->units = {broken};
    try {
        GetTransformationText(units);
        // Without this the test would pass when nothing is thrown. An exception of another type
        // leaves the try block and fails the test through GoogleTest.
        ADD_FAILURE() << "a unit without its transformation must fail as a metadata error";
    } catch (const MetadataError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Object variable not set"));
    }
}

// Many units, all one: an index outside 1 to the count fails as the library's does, and a loop
// that asks for more items than the count is stopped before it can run for ever.
struct ManyUnits : IDimensionality {
    int count = 0;
    std::shared_ptr<Unit> unit;
    // Mutable because Item() is const. The count runs on over calls until a test resets it.
    mutable int asked = 0;
    int Count() const override { return count; }
    Ref<IDimensionalityUnit> Item(int index) const override
    {
        // With a count of 3 the fourth request throws, so each unit may be fetched just once. The
        // type is not MetadataError, so that a handler written for metadata errors does not
        // swallow the guard.
        if (++asked > count)
            throw std::logic_error("more items asked for than there are");
        if (index < 1 || index > count)
            throw MetadataError(QStringLiteral("Index out of range"));
        return unit;
    }
};

TEST(LevelTexts, EveryUnitOfALongLevelIsRead)
{
    // The values lie around the limits of a 16-bit counter: 32767 is the largest signed one, 32768
    // is one past it, 65535 is the largest unsigned one, and 70000 is beyond both.
    for (const int count : {32767, 32768, 65535, 70000}) {
        SCOPED_TRACE(count);
        auto units = std::make_shared<ManyUnits>();
        units->count = count;
        units->unit = attribute("Region");
        const QString part = QStringLiteral("Region: (Standard - Standard)");
        const QString text = GetDimensionalityText(units);
        // One part has 29 characters and a separator 4, with one separator fewer than parts: two
        // units would give 2 * 29 + 4 = 62. Comparing the length avoids building the whole
        // expected text.
        EXPECT_EQ(text.size(), count * part.size() + (count - 1) * 4);
        EXPECT_TRUE(text.endsWith(QStringLiteral(" || ") + part));

        // The second function reads all the units again; without the reset its first request would
        // already exceed the count.
        units->asked = 0;
        units->unit = transformation("Year Ago");
        EXPECT_EQ(GetTransformationText(units).count(QStringLiteral("Year Ago")), count);
    }
}

struct FakeFilter : IFilter {
    Ref<IObjectInfo> Info() const override { return named("Current Year"); }
    Ref<IExpression> Expression() const override
    {
        return std::make_shared<DefinitionExpression>("Year = 2024");
    }
};
// The filter starts as null, which is the case of a metric without a condition.
struct FakeCondition : IConditionality {
    Ref<IFilter> filter;
    Ref<IFilter> Filter() const override { return filter; }
};

TEST(ConditionalityText, NameAndExpressionOrEmpty)
{
    auto condition = std::make_shared<FakeCondition>();
    // A null filter must give an empty text and not be dereferenced.
    EXPECT_EQ(GetConditionalityText(condition), "");
    condition->filter = std::make_shared<FakeFilter>();
    EXPECT_EQ(GetConditionalityText(condition), "Current Year (Year = 2024)");
}

// One code is looked up in both tables; the standard flag is passed to the grouping look-up alone.
struct CodeCase {
    int code;
    bool standard;
    QString filtering;
    QString grouping;
};

TEST(LevelCodeNames, Tables)
{
    // For code 1 the flag decides between "Standard" and "None" as the grouping. Code 5 has a
    // grouping name but no filtering name, and codes outside the tables, such as 0, 6 and -1, give
    // empty texts in both.
    const CodeCase cases[] = {
        {0, true, "", ""},
        {1, true, "Standard", "Standard"},
        {1, false, "Standard", "None"},
        {2, true, "Absolute", "Beginning (fact)"},
        {3, true, "Ignore", "Ending (fact)"},
        {4, true, "None", "Beginning (lookup)"},
        {5, true, "", "Ending (lookup)"},
        {6, true, "", ""},
        {-1, true, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFilteringName(c.code), c.filtering) << c.code;
        EXPECT_EQ(GetGroupingName(c.code, c.standard), c.grouping) << c.code << c.standard;
    }
}

}
