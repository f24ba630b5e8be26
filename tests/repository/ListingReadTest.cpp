// What a listing reads per row (owners, comments, shortcut targets, definitions and the objects
// they name, the objects found again by ID) comes in a few statements per listing, inside one read
// transaction, and another connection's changes show at the next listing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QJsonArray>

#include "TestProject.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "repository/ProjectContext.h"
#include "repository/RepositoryObject.h"
#include "repository/SqliteDatabase.h"

namespace {

using testsupport::TestProject;

// Large enough that even one statement per report would exceed the limit of 24 checked below.
constexpr int kReports = 60;

// Fills one folder with rows that need different extra reads. Even reports belong to bob and odd
// ones to admin, every tenth has a shortcut and every third uses the prompt. Report 09 is
// therefore admin's and uses the prompt, while Report 20 is bob's and has a shortcut but no
// prompt.
void describe(TestProject& p)
{
    const int source = p.source(QStringLiteral("Listing Source"));
    // Only admin has a full name, so an owner can show as "Ann Admin" or, without one, by the
    // login name "bob".
    const auto admin = p.user(source, QStringLiteral("admin"),
                              {.password = QStringLiteral("pw"), .admin = true, .fullName = QStringLiteral("Ann Admin")});
    const auto bob = p.user(source, QStringLiteral("bob"), {.password = QStringLiteral("pw")});
    p.project(source, QStringLiteral("Listed"));
    const auto folder = p.folder(p.root(), QStringLiteral("Reports"));
    const auto prompt = p.object(folder, {.name = QStringLiteral("Choose Year"), .subtype = 2563});
    for (int i = 0; i < kReports; ++i) {
        // The name is padded to two digits but the comment is not: number 7 gives "Report 07" with
        // "first of 7".
        const auto report = p.object(folder, {.name = QStringLiteral("Report %1").arg(i, 2, 10, QLatin1Char('0')),
                                              .subtype = 768,
                                              .owner = i % 2 ? admin : bob,
                                              .comments = {QStringLiteral("first of %1").arg(i), QStringLiteral("second")}});
        if (i % 10 == 0)
            p.shortcut(folder, report, QStringLiteral("Shortcut %1").arg(i));
        if (i % 3 == 0)
            p.uses(report, {prompt});
    }
    for (int i = 0; i < 10; ++i) {
        const auto metric = p.object(folder, {.name = QStringLiteral("Metric %1").arg(i), .subtype = 1024, .owner = admin});
        // The prompt is named only inside the definition. The metric must still list it among its
        // components, although uses() is not called for it.
        p.define(metric, {{"formula", "Sum(X)"},
                          {"levels", QJsonArray{QJsonObject{{"unit", 12}, {"prompt", prompt.id}, {"filtering", 3}}}}});
    }
}

// Counts the statements a connection runs while it lives.
class StatementCount {
public:
    // Takes an object of the session only to reach the connection behind it. The cast to a
    // reference throws if the object is of another class.
    explicit StatementCount(const Ref<IObjectInfo>& any)
        : m_db(dynamic_cast<const RepositoryObject&>(*any).context()->db().handle())
    {
        // SQLite keeps one trace callback per connection, so this replaces an earlier one. It also
        // keeps the address of this counter, which is why copying is ruled out.
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCount::count, this);
    }
    // An empty mask ends the tracing; otherwise the connection would go on calling into a
    // destroyed counter.
    ~StatementCount() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;
    int statements() const { return m_count; }

private:
    // Static because SQLite takes a plain function. The counter comes back as the context pointer
    // given at registration.
    static int count(unsigned, void* self, void*, void*)
    {
        ++static_cast<StatementCount*>(self)->m_count;
        return 0;
    }
    // Borrowed from the session, which must outlive the counter.
    sqlite3* m_db;
    int m_count = 0;
};

class ListingRead : public ::testing::Test {
protected:
    ListingRead() : project(describe), session(project.open()), objects(session->ObjectSource()) {}

    // Runs a new search on each call, so the result shows what the repository holds at that
    // moment.
    Ref<IFolder> everything() const
    {
        auto search = as<ISearch>(objects->NewObject(ObjectType::Search));
        search->Reset();
        return search->Execute(1);
    }
    // Searches anew each time and throws with the wanted name as the message, so a missing row is
    // easy to recognise in the test output.
    Ref<IObjectInfo> find(const QString& name) const
    {
        const auto result = everything();
        for (int i = 1; i <= result->Count(); ++i)
            if (result->Item(i)->Name() == name)
                return result->Item(i);
        throw MetadataError(name);
    }
    static QString ownerName(const IObjectInfo& object) { return object.Owner()->User()->Info()->Name(); }

    // Members are built in this order and destroyed in reverse: the session needs the laid-out
    // project, and the object source comes from the session.
    TestProject project;
    Ref<ISession> session;
    Ref<IObjectSource> objects;
};

TEST_F(ListingRead, ARowsReadsComeInAFewStatementsPerListing)
{
    const auto result = everything();
    // With too few rows the limit on statements would prove nothing.
    ASSERT_GT(result->Count(), kReports);
    // Created after the search, so the search's own statements are left out, and before the scope,
    // so what the listing reads in advance is counted.
    StatementCount count(result->Item(1));
    QStringList seen;
    {
        const ListingScope listing(result);
        for (int i = 1; i <= result->Count(); ++i) {
            const auto item = result->Item(i);
            // Each row is looked up again by ID and its definition taken, as a caller that holds
            // only IDs would do.
            const auto found = as<IObjectInfo>(objects->FindObject(item->ID(), item->Type())->Definition());
            QString line = found->Name();
            if (item->Type() == ObjectType::Shortcut)
                line += QStringLiteral(" -> ") + as<IShortcut>(item)->Target()->Name();
            if (item->Type() == ObjectType::Report || item->Type() == ObjectType::Metric)
                line += QStringLiteral(" by ") + ownerName(*item);
            const auto comments = item->Comments();
            if (comments->Count() > 0)
                line += QStringLiteral(": ") + comments->Item(1);
            // Items count from 1, so the count is also the index of the last component.
            if (const int uses = item->Components()->Count())
                line += QStringLiteral(" uses ") + item->Components()->Item(uses)->Name();
            if (item->Type() == ObjectType::Metric)
                line += QStringLiteral(" asks ") +
                        as<IMetric>(found)->Dimensionality()->Item(1)->Prompt()->Info()->Name();
            seen << line;
        }
    }
    // A line must match as a whole, so a part too many fails as well. Report 07 has an odd number,
    // hence Ann Admin, and 7 is not divisible by 3, hence no "uses".
    EXPECT_TRUE(seen.contains(QStringLiteral("Report 07 by Ann Admin: first of 7")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Report 08 by bob: first of 8")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Report 09 by Ann Admin: first of 9 uses Choose Year")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Shortcut 20 -> Report 20")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Metric 3 by Ann Admin uses Choose Year asks Choose Year")));
    // One statement per row, or several, would be well over a hundred.
    EXPECT_LE(count.statements(), 24) << seen.join(u'\n').toStdString();
}

TEST_F(ListingRead, OwnerNamesChangedByAnotherConnectionShowAtTheNextListing)
{
    // This object is kept across both listings, to show that an owner's name is not frozen in an
    // object once it has been read.
    const auto report = find(QStringLiteral("Report 01"));
    {
        const ListingScope listing(objects);
        EXPECT_EQ(ownerName(*report), QStringLiteral("Ann Admin"));
    }
    // Runs between the two scopes, because an open listing would make the other connection's
    // commit fail.
    project.execute(QStringLiteral("UPDATE users SET full_name = 'Ann Renamed' WHERE name = 'admin'"));
    {
        const ListingScope listing(objects);
        // Checks a row found anew and the row kept from before; both must show the new name.
        EXPECT_EQ(ownerName(*find(QStringLiteral("Report 03"))), QStringLiteral("Ann Renamed"));
        EXPECT_EQ(ownerName(*report), QStringLiteral("Ann Renamed"));
    }
    // Outside a listing, as the properties window reads it.
    project.execute(QStringLiteral("UPDATE users SET full_name = '' WHERE name = 'admin'"));
    // With an empty full name the owner falls back to the login name.
    EXPECT_EQ(ownerName(*report), QStringLiteral("admin"));
}

TEST_F(ListingRead, AListingReadsOneStateAndAnotherConnectionsChangeShowsAtTheNext)
{
    // Changes a comment, a user name and the set of objects, one for each kind of read checked
    // below. If the first call throws, the deletion is not reached.
    const auto change = [this](const QString& gone) {
        project.execute(QStringLiteral("UPDATE comments SET text = 'changed' WHERE position = 1 AND object_id ="
                                       " (SELECT id FROM objects WHERE name = 'Report 04');"
                                       "UPDATE users SET full_name = 'bob the builder' WHERE name = 'bob'"));
        project.deleteObject(gone);
    };
    QString gone;
    {
        const auto result = everything();
        const ListingScope listing(result);
        // Looks in the result at hand, unlike find(), which would run another search.
        const auto item = [&](const QString& name) {
            for (int i = 1; i <= result->Count(); ++i)
                if (result->Item(i)->Name() == name)
                    return result->Item(i);
            throw MetadataError(name);
        };
        EXPECT_EQ(item(QStringLiteral("Report 00"))->Comments()->Item(1), QStringLiteral("first of 0"));
        EXPECT_EQ(ownerName(*item(QStringLiteral("Report 00"))), QStringLiteral("bob"));
        {
            // An inner scope must not end the outer one's transaction. The change refused further
            // down shows that it is still open.
            const ListingScope nested(objects);
            EXPECT_EQ(ownerName(*item(QStringLiteral("Report 02"))), QStringLiteral("bob"));
        }
        gone = item(QStringLiteral("Report 05"))->ID();

        // The listing reads inside one read transaction: another client's commit waits for its end,
        // and every row reads what was there when the listing began.
        EXPECT_THROW(change(gone), MetadataError);
        // Report 04 is the row whose comment the refused change was to replace, and this is the
        // first time the test reads it.
        EXPECT_EQ(item(QStringLiteral("Report 04"))->Comments()->Item(1), QStringLiteral("first of 4"));
        EXPECT_EQ(ownerName(*item(QStringLiteral("Report 06"))), QStringLiteral("bob"));
        // The object to be deleted must still be found, since the deletion did not go through.
        EXPECT_NO_THROW(objects->FindObject(gone, 0));
    }
    // Once it has ended, the change goes in and the next listing shows it.
    ASSERT_NO_THROW(change(gone));
    const auto result = everything();
    const ListingScope listing(result);
    // Values are collected and compared as lists, so the test also fails when the row is missing
    // from the result and no comparison would have taken place.
    QStringList comments;
    QStringList owners;
    for (int i = 1; i <= result->Count(); ++i) {
        const auto item = result->Item(i);
        if (item->Name() == QStringLiteral("Report 04"))
            comments << item->Comments()->Item(1);
        if (item->Name() == QStringLiteral("Report 06"))
            owners << ownerName(*item);
        EXPECT_NE(item->ID(), gone);
    }
    EXPECT_EQ(comments, QStringList{QStringLiteral("changed")});
    EXPECT_EQ(owners, QStringList{QStringLiteral("bob the builder")});
    // Nor may a lookup by ID bring the deleted object back from what the earlier listing had read.
    EXPECT_THROW(objects->FindObject(gone, 0), MetadataError);
}

TEST_F(ListingRead, ObjectsReadBeforeAChangeAreLookedUpAgain)
{
    // A folder listed a while ago, documented after another client deleted one of its objects.
    const auto result = everything();
    QString gone;
    for (int i = 1; i <= result->Count(); ++i)
        if (result->Item(i)->Name() == QStringLiteral("Report 05"))
            gone = result->Item(i)->ID();
    // Deleted after the search but before the scope opens, so the result still holds a row whose
    // object is gone.
    project.deleteObject(gone);
    // The scope is given the outdated result. It may read its rows together, but must not take
    // their presence in the result as proof that they exist.
    const ListingScope listing(result);
    for (int i = 1; i <= result->Count(); ++i) {
        if (result->Item(i)->ID() != gone) {
            EXPECT_NO_THROW(objects->FindObject(result->Item(i)->ID(), 0));
        }
    }
    // The one deleted row has to fail on its own, without spoiling the lookups of the others.
    EXPECT_THROW(objects->FindObject(gone, 0), MetadataError);
}

} // namespace
