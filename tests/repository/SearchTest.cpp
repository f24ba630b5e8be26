/*
 * Checks object searches against the sample repository: what an unrestricted search returns, and
 * how access rights, types, used objects, flags and date limits narrow it. Each test gets a fresh
 * search from the fixture, sets its criteria, runs Execute and compares the names in order. The
 * fixture remembers the object source of the latest search, and objects used as criteria are
 * looked up there. Results are expected oldest first by creation time, or by modification time in
 * the window cases with flag 512.
 */
#include <gtest/gtest.h>

#include "SampleRepository.h"
#include "TestSupport.h"

namespace {

using testsupport::names;

class Search : public ::testing::Test {
protected:
    // Must run before find, which reads the object source stored here. A second call replaces that
    // source, so later lookups use the new user's session.
    Ref<ISearch> newSearch(const QString& user = "admin")
    {
        objects = sample.objects(user);
        auto search = as<ISearch>(objects->NewObject(39));
        search->Reset();
        return search;
    }
    Ref<IObjectInfo> find(const SampleRepository::Node& ref) { return objects->FindObject(ref.id, 0); }

    // Declared before the object source, so it is destroyed after it and the laid-out files
    // outlast the fixture's reference.
    SampleRepository sample;
    Ref<IObjectSource> objects;
};

TEST_F(Search, NothingSetGivesEveryObjectButTheRootOldestFirst)
{
    // The test's reference to the search is gone after this statement, so the result has to stand
    // on its own.
    auto result = newSearch()->Execute(1);
    ASSERT_EQ(result->Count(), 20);
    EXPECT_EQ(result->Item(1)->Name(), "zebra report");
    EXPECT_EQ(result->Item(2)->Name(), "Public Objects");
    EXPECT_EQ(result->Item(20)->Name(), "Schema link");
    EXPECT_FALSE(names(result).contains("Sales Demo"));
    EXPECT_FALSE(names(result).contains("Quiet metric")); // another project
    for (int i = 2; i <= result->Count(); ++i)
        EXPECT_LE(result->Item(i - 1)->CreationTime(), result->Item(i)->CreationTime());
    // A search result has no folder behind it: the folder item count stays 0 although Count is 20,
    // and asking for the folder throws.
    EXPECT_EQ(result->ItemCount(), 0);
    EXPECT_THROW(result->FolderInfo(), MetadataError);
}

TEST_F(Search, HidesObjectsWithoutAccessFromOrdinaryUsers)
{
    auto result = newSearch("ann")->Execute(1);
    // Two fewer than admin's 20: Board Pack and Secret. The hidden flag is a different matter and
    // does not remove an object from a search.
    EXPECT_EQ(result->Count(), 18);
    EXPECT_FALSE(names(result).contains("Board Pack"));
    EXPECT_FALSE(names(result).contains("Secret"));
    EXPECT_TRUE(names(result).contains("Hidden Metric"));
}

TEST_F(Search, TypesLimitTheResult)
{
    auto search = newSearch();
    search->Types()->Add(4);
    search->Types()->Add(3);
    EXPECT_EQ(search->Types()->Count(), 2);
    // A type matches the subtype divided by 256: 1024 gives 4 and 768 gives 3. Dashboard has
    // 14081, which gives 55, so it stays out.
    EXPECT_EQ(names(search->Execute(1)), (QStringList{"zebra report", "Alpha metric", "Revenue", "Revenue Growth",
                                                      "Revenue by Region", "Board Pack", "Hidden Metric"}));
    search->Reset();
    EXPECT_EQ(search->Types()->Count(), 0);
    search->Types()->Add(18);
    EXPECT_EQ(names(search->Execute(1)), (QStringList{"Revenue", "Schema link"}));
}

TEST_F(Search, DirectDependentsOfTheUsedObjects)
{
    auto search = newSearch();
    search->UsedObjects()->Add(find(sample.metric));
    search->setFlags(16);
    // The shortcut to metric is not among its dependents, and neither is the report, which reaches
    // metric through metric2.
    EXPECT_EQ(names(search->Execute(1)), (QStringList{"Revenue Growth", "Board Pack"}));
    search->Reset();
    search->UsedObjects()->Add(find(sample.document)->Definition()); // an IObjectDefinition works too
    search->setFlags(16);
    // Nothing uses the document. An empty set of dependents must give an empty result and not fall
    // back to all 20 objects.
    EXPECT_EQ(search->Execute(1)->Count(), 0);
}

TEST_F(Search, RecurringDependentsFollowChainsAndStopAtCycles)
{
    auto search = newSearch();
    search->UsedObjects()->Add(find(sample.table));
    search->setFlags(32);
    // Creation time decides the order, not distance: Revenue by Region is two links from the
    // table, through Region, yet follows Revenue Growth, which is three away.
    EXPECT_EQ(names(search->Execute(1)), (QStringList{"Revenue Fact", "Region", "Revenue", "Revenue Growth",
                                                      "Revenue by Region", "Dashboard", "Board Pack"}));
    // In a cycle an object can depend on itself.
    search->Reset();
    search->UsedObjects()->Add(find(sample.report));
    search->setFlags(32);
    EXPECT_EQ(names(search->Execute(1)), (QStringList{"Revenue Growth", "Revenue by Region", "Dashboard"}));

    auto ann = newSearch("ann");
    ann->UsedObjects()->Add(find(sample.table));
    ann->setFlags(32);
    EXPECT_FALSE(names(ann->Execute(1)).contains("Board Pack"));
}

TEST_F(Search, TwoSearchesGiveSeparateResults)
{
    auto search = newSearch();
    search->UsedObjects()->Add(find(sample.metric));
    search->setFlags(16);
    auto first = search->Execute(1);
    auto second = search->Execute(1);
    // Running the same search again must hand out a new result, not the earlier one.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Count(), second->Count());
}

// An invalid date stands for a limit that is not set.
struct WindowCase {
    int flags;
    QDate begin;
    QDate end;
    QStringList expected;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter in messages, so it
// has to stay in the same namespace as WindowCase.
void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.flags << " " << c.begin.toString().toStdString() << " - " << c.end.toString().toStdString();
}

class SearchWindow : public Search, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SearchWindow, BeginIsInsideEndIsOutside)
{
    const WindowCase& c = GetParam();
    auto search = newSearch();
    // These four types keep metrics, facts, attributes and tables, and leave out folders, reports,
    // filters and shortcuts that fall in the same windows, such as Region Filter of 8 March.
    search->Types()->Add(4);
    search->Types()->Add(13);
    search->Types()->Add(12);
    search->Types()->Add(15);
    search->setFlags(c.flags);
    if (c.begin.isValid())
        search->setBeginDate(c.begin);
    if (c.end.isValid())
        search->setEndDate(c.end);
    EXPECT_EQ(names(search->Execute(1)), c.expected);
}

// With 6 March as both begin and end the window is empty: metric was created at 00:00 that day,
// which the begin admits but the end shuts out. In the last case metric was created inside the
// window but modified in May, so flag 512 leaves it out.
INSTANTIATE_TEST_SUITE_P(
    Edges, SearchWindow,
    ::testing::Values(
        // created 4 Mar 23:59 (table), 5 Mar 00:00 (fact), 5 Mar 12:00 (attribute), 6 Mar 00:00 (metric)
        WindowCase{0, QDate(2024, 3, 5), QDate(2024, 3, 6), {"Revenue Fact", "Region"}},
        WindowCase{0, QDate(2024, 3, 4), QDate(2024, 3, 5), {"LU_REGION"}},
        WindowCase{0, QDate(2024, 3, 6), QDate(2024, 3, 6), {}},
        WindowCase{0, QDate(2024, 3, 7), {}, {"Revenue Growth", "Hidden Metric"}},
        WindowCase{0, {}, QDate(2023, 1, 7), {"Alpha metric"}},
        // modification times: metric 1 May 08:00, metric2 1 Apr; ordered by modification time
        WindowCase{512, QDate(2024, 4, 1), QDate(2024, 5, 2), {"Revenue Growth", "Revenue"}},
        WindowCase{512, QDate(2024, 5, 1), QDate(2024, 5, 2), {"Revenue"}},
        WindowCase{512, QDate(2024, 3, 6), QDate(2024, 3, 7), {}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
