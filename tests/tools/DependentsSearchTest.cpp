// The two dependents searches over the sample project.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "metadata/modMetadata.h"
#include "tools/SampleProject.h"

namespace {

using testsupport::names;

// Runs SearchDependents and SearchRecurringDependents against the sample project's known links and
// checks the names they return. Set-up logs in, because both the definition() helper and the
// searches work through the global session. The first search stops at direct users, while the
// second also follows users of users.
class DependentsSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample::project().logIn();
    }
    static Ref<IObjectDefinition> definition(const QString& id)
    {
        return modMain::objSession->ObjectSource()->FindObject(id, 0)->Definition();
    }
};

TEST_F(DependentsSearchTest, AnObjectNothingUsesGivesEmptyFolders)
{
    // Nothing in the sample project uses this metric, so both searches must return a folder with a
    // count of 0, not null.
    const auto lonely = definition(sample::kLonely);
    EXPECT_EQ(modMetadata::SearchDependents(lonely)->Count(), 0);
    EXPECT_EQ(modMetadata::SearchRecurringDependents(lonely)->Count(), 0);
}

TEST_F(DependentsSearchTest, DirectUsersOnlyOrThroughOtherObjects)
{
    const auto revenue = definition(sample::kRevenue);
    const QStringList direct = names(modMetadata::SearchDependents(revenue));
    // The library filters nothing: hidden and inaccessible users are in the result.
    for (const char* user : {"Margin", "Sales Report", "Hidden Report", "Locked Report", "Audit Report"})
        EXPECT_TRUE(direct.contains(QString::fromLatin1(user))) << user;
    // Dashboard uses Sales Report and the shortcut S Rev, so it reaches Revenue through them and
    // not directly.
    EXPECT_FALSE(direct.contains(QStringLiteral("Dashboard")));

    const QStringList recurring = names(modMetadata::SearchRecurringDependents(revenue));
    EXPECT_TRUE(recurring.contains(QStringLiteral("Dashboard")));
    // The recurring result must contain the direct one in full.
    for (const QString& user : direct)
        EXPECT_TRUE(recurring.contains(user)) << user.toStdString();
}

TEST_F(DependentsSearchTest, EachCallGivesItsOwnResultAndLeavesTheObjectAlone)
{
    const auto margin = definition(sample::kMargin);
    const auto first = modMetadata::SearchDependents(margin);
    const auto second = modMetadata::SearchDependents(margin);
    // Two calls must not share one folder object, though the names and their order agree.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(names(first), names(second));
    EXPECT_EQ(as<IObjectInfo>(margin)->Name(), QStringLiteral("Margin"));
    // Margin still has its two components, Revenue and Cost, after being searched twice.
    EXPECT_EQ(as<IObjectInfo>(margin)->Components()->Count(), 2);
}

TEST_F(DependentsSearchTest, WithoutASessionTheSearchFails)
{
    // The definition is fetched while the session exists, since definition() needs it too; the
    // throw then comes from the search alone.
    const auto revenue = definition(sample::kRevenue);
    modMain::objSession.reset();
    EXPECT_THROW(modMetadata::SearchDependents(revenue), MetadataError);
}

} // namespace
