/*
 * Exercises the repository's object model through its interfaces: folder listings, headers,
 * components, shortcuts, casts between views, and what a user's access lets through. Most tests
 * ask the fixture's sample repository for an object source under a named user, then reach objects
 * either from the root folder or by ID, and compare names, counts and error texts. Expected
 * failures are run inside a lambda whose error text is compared. The sample's own content fixes
 * the expected lists, so adding or renaming an object there changes the results here. The group
 * access test describes a small project of its own instead.
 */
#include <gtest/gtest.h>

#include "SampleRepository.h"
#include "TestSupport.h"

namespace {

using testsupport::failure;
using testsupport::names;

// Looks the ID up with the folder type, so an ID of some other type fails in FindObject. The cast
// then turns the generic definition into the folder view that has Count, Item and ItemCount.
Ref<IFolder> folder(const Ref<IObjectSource>& objects, const QString& id)
{
    return as<IFolder>(objects->FindObject(id, ObjectType::Folder)->Definition());
}

class ObjectModel : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so every test constructs its own sample.
    SampleRepository sample;
};

TEST_F(ObjectModel, FoldersListSubFoldersFirstByNameAndCountThem)
{
    auto root = sample.objects("admin")->ProjectRoot()->RootFolder();
    // The four subfolders come first in name order, then the remaining objects in name order.
    // "Alpha metric" therefore follows "Secret".
    EXPECT_EQ(names(root), (QStringList{"Hidden Folder", "Public Objects", "Schema Objects", "Secret", "Alpha metric",
                                        "zebra report"}));
    // ItemCount covers subfolders alone: 4 here, while the folder lists 6 items. Code that loops
    // over a folder needs Count as its bound.
    EXPECT_EQ(root->ItemCount(), 4);
    EXPECT_EQ(root->FolderInfo()->Path(), "\\Sales Demo");
    EXPECT_EQ(root->FolderInfo()->Type(), ObjectType::Folder);

    auto publicObjects = folder(sample.objects("admin"), sample.publicObjects.id);
    EXPECT_EQ(names(publicObjects), (QStringList{"Empty", "Reports", "Hidden Metric", "Region Filter", "Revenue",
                                                 "Revenue Growth", "Schema link"}));
    // Only "Empty" and "Reports" are subfolders, so 2 of the 7 listed items count.
    EXPECT_EQ(publicObjects->ItemCount(), 2);
    EXPECT_EQ(publicObjects->FolderInfo()->ID(), sample.publicObjects.id);

    auto empty = folder(sample.objects("admin"), sample.emptyFolder.id);
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_EQ(empty->ItemCount(), 0);
}

TEST_F(ObjectModel, CollectionsAreOneBased)
{
    auto root = sample.objects("admin")->ProjectRoot()->RootFolder();
    EXPECT_EQ(root->Item(1)->Name(), "Hidden Folder");
    // Count itself is the last valid index, so loops run from 1 up to and including Count.
    EXPECT_EQ(root->Item(root->Count())->Name(), "zebra report");
    // With 6 items, 0 and 7 are the nearest indexes outside the range on either side. Both raise
    // an error that states the valid range.
    EXPECT_EQ(failure([&] { root->Item(0); }), "Index 0 is out of range (1 to 6).");
    EXPECT_EQ(failure([&] { root->Item(7); }), "Index 7 is out of range (1 to 6).");
    auto metric = sample.objects("admin")->FindObject(sample.metric.id, 0);
    EXPECT_EQ(metric->Comments()->Item(1), "First comment");
    EXPECT_EQ(metric->Comments()->Item(2), "Second comment");
    // The metric has two comments, so 3 is the first index past the end.
    EXPECT_FALSE(failure([&] { metric->Comments()->Item(3); }).isEmpty());
    EXPECT_FALSE(failure([&] { metric->Components()->Item(0); }).isEmpty());
}

TEST_F(ObjectModel, HeaderCarriesEveryProperty)
{
    // Read as "ann" although the owner is Administrator, so the owner checked below cannot simply
    // be the logged-in user.
    auto metric = sample.objects("ann")->FindObject(sample.metric.id, ObjectType::Metric);
    EXPECT_EQ(metric->Name(), "Revenue");
    EXPECT_EQ(metric->ID(), sample.metric.id);
    EXPECT_EQ(metric->ID().size(), 32);
    EXPECT_EQ(metric->Type(), 4);
    // 1024 / 256 is 4, the type checked just above. The shortcut further down fits the same
    // relation: 4608 / 256 is 18.
    EXPECT_EQ(metric->SubType(), 1024);
    EXPECT_EQ(metric->Description(), "Sum of revenue");
    // A path starts with a backslash and the project name, and it ends with the object's own name.
    EXPECT_EQ(metric->Path(), "\\Sales Demo\\Public Objects\\Revenue");
    EXPECT_EQ(metric->CreationTime(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_EQ(metric->ModificationTime(), QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    EXPECT_EQ(metric->VersionID(), "V-METRIC-1");
    EXPECT_EQ(metric->Owner()->User()->Info()->Name(), "Administrator");
    EXPECT_EQ(metric->Comments()->Count(), 2);
    EXPECT_FALSE(metric->Hidden());
    EXPECT_EQ(metric->AccessGranted(), 255);
    // Header and definition are two views of one object, and a cast leads from either to the
    // other.
    EXPECT_EQ(as<IObjectInfo>(metric->Definition())->ID(), sample.metric.id);
    EXPECT_EQ(as<IObjectDefinition>(metric)->Info()->Name(), "Revenue");
    // One read serves every property: the same object comes back each time.
    EXPECT_EQ(metric->Comments(), metric->Comments());
    EXPECT_EQ(sample.objects("ann")->FindObject(sample.report.id, 0)->Path(),
              "\\Sales Demo\\Public Objects\\Reports\\Revenue by Region");
}

TEST_F(ObjectModel, ComponentsInTheirOrder)
{
    auto report = sample.objects("admin")->FindObject(sample.report.id, 0);
    auto components = report->Components();
    ASSERT_EQ(components->Count(), 3);
    EXPECT_EQ(components->Item(1)->Name(), "Revenue Growth");
    EXPECT_EQ(components->Item(2)->Name(), "Region");
    EXPECT_EQ(components->Item(3)->Name(), "Region Filter");
    // An object without components gives an empty collection that can still be asked for its
    // Count, not a null one.
    EXPECT_EQ(sample.objects("admin")->FindObject(sample.table.id, 0)->Components()->Count(), 0);
}

TEST_F(ObjectModel, FindObjectByTypeAndAnyType)
{
    auto objects = sample.objects("admin");
    // Type 0 matches an object of any type. A nonzero type has to fit the object, so the report is
    // found with 3 and refused with 4.
    EXPECT_EQ(objects->FindObject(sample.report.id, 0)->Name(), "Revenue by Region");
    EXPECT_EQ(objects->FindObject(sample.report.id, 3)->Name(), "Revenue by Region");
    EXPECT_EQ(objects->FindObject(sample.schema.id, 8)->Name(), "Schema Objects");
    EXPECT_EQ(failure([&] { objects->FindObject(sample.report.id, 4); }),
              "The object with ID '" + sample.report.id + "' and type 4 was not found.");
    // The message leaves out the type when the search was for any type.
    EXPECT_EQ(failure([&] { objects->FindObject("00000000000000000000000000000000", 0); }),
              "The object with ID '00000000000000000000000000000000' was not found.");
    // The caller trims; the library takes the ID as given. Quotes are just text, never SQL.
    EXPECT_FALSE(failure([&] { objects->FindObject(" " + sample.report.id, 0); }).isEmpty());
    EXPECT_FALSE(failure([&] { objects->FindObject("' OR 1=1 --", 0); }).isEmpty());
    EXPECT_EQ(failure([&] { objects->NewObject(4); }), "Objects of type 4 cannot be created.");
}

TEST_F(ObjectModel, ShortcutsNameTheirTargets)
{
    auto objects = sample.objects("admin");
    auto reports = folder(objects, sample.reports.id);
    Ref<IObjectInfo> item;
    // The loop does not stop at a match, so the last shortcut in the folder is the one examined.
    // If there is none, item stays null and the assertion after the loop ends the test before it
    // is used.
    for (int i = 1; i <= reports->Count(); ++i)
        if (reports->Item(i)->Type() == ObjectType::Shortcut)
            item = reports->Item(i);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->SubType(), 4608);
    auto shortcut = as<IShortcut>(item);
    EXPECT_EQ(shortcut->TargetID(), sample.metric.id);
    EXPECT_EQ(shortcut->TargetType(), ObjectType::Metric);
    EXPECT_EQ(shortcut->Target()->Name(), "Revenue");
    EXPECT_EQ(shortcut->Target()->Path(), "\\Sales Demo\\Public Objects\\Revenue");

    auto folderShortcut = as<IShortcut>(objects->FindObject(sample.folderShortcut.id, 18)->Definition());
    EXPECT_EQ(folderShortcut->TargetType(), ObjectType::Folder);
    // The target folder holds three objects and no subfolder, so ItemCount is 0 while Count is 3.
    EXPECT_EQ(as<IFolder>(folderShortcut->Target())->ItemCount(), 0);
    EXPECT_EQ(as<IFolder>(folderShortcut->Target())->Count(), 3);
}

TEST_F(ObjectModel, ViewsOnlyWhatTheObjectOffers)
{
    auto objects = sample.objects("admin");
    auto metric = objects->FindObject(sample.metric.id, 0);
    EXPECT_EQ(failure([&] { as<IFolder>(metric->Definition()); }), "The object does not support this interface");
    EXPECT_EQ(failure([&] { as<IShortcut>(metric); }), "The object does not support this interface");
    // Casting a null reference raises the same error as casting to a view the object lacks, so a
    // caller never gets a null result from this cast.
    EXPECT_EQ(failure([&] { as<IFolder>(Ref<IObjectInfo>()); }), "The object does not support this interface");
    EXPECT_TRUE(as<IJournaledObject>(metric->Definition()));
    EXPECT_TRUE(as<ISearch>(objects->NewObject(39)));
}

TEST_F(ObjectModel, ObjectsWithoutAccessExistOnlyForAdministrators)
{
    auto ann = sample.objects("ann");
    auto root = ann->ProjectRoot()->RootFolder();
    // The secret folder is gone; the hidden one stays (hidden is only a flag).
    EXPECT_EQ(names(root), (QStringList{"Hidden Folder", "Public Objects", "Schema Objects", "Alpha metric", "zebra report"}));
    // One fewer than the administrator's 4, because "Secret" is left out of the count as well as
    // the listing.
    EXPECT_EQ(root->ItemCount(), 3);
    EXPECT_TRUE(root->Item(1)->Hidden());
    EXPECT_FALSE(names(folder(ann, sample.reports.id)).contains("Board Pack"));
    // Leaving an object out of listings is not enough: a direct lookup by a known ID has to fail
    // too.
    EXPECT_FALSE(failure([&] { ann->FindObject(sample.secretReport.id, 0); }).isEmpty());
    EXPECT_FALSE(failure([&] { ann->FindObject(sample.secret.id, 8); }).isEmpty());
    EXPECT_EQ(ann->FindObject(sample.metric.id, 0)->Components()->Count(), 1);

    auto admin = sample.objects("admin");
    EXPECT_EQ(admin->FindObject(sample.secret.id, 8)->AccessGranted(), 255);
    EXPECT_EQ(admin->FindObject(sample.secretReport.id, 0)->AccessGranted(), 199);
    // An administrator sees objects on which the access list gives them nothing, with 0.
    auto win = sample.open("win", "", "Sales Demo", AuthMode::Windows)->ObjectSource();
    EXPECT_EQ(names(folder(win, sample.reports.id)), (QStringList{"Dashboard", "Revenue", "Revenue by Region"}));
}

TEST_F(ObjectModel, AccessListsWorkThroughGroups)
{
    testsupport::TestProject groups;
    const int s = groups.source("G");
    const auto boss = groups.admin(s, "boss", "a");
    const auto user = groups.user(s, "user", "u");
    // The user is a member of Team, so entries given to the group apply to this user as well.
    const auto team = groups.group(s, "Team", {user});
    const int p = groups.project(s, "P");
    groups.allow(p, user);
    const auto shared = groups.object(groups.root(p), "Team report", 768);
    // The group's 1 and the user's own 4 combine into the 5 expected below. Taking just one of the
    // two entries would give 1 or 4.
    groups.access(shared, team, 1);
    groups.access(shared, user, 4);
    // This object names only boss in its access list, so it must not appear in the user's root
    // folder.
    groups.access(groups.object(groups.root(p), "Boss report", 768), boss, 255);
    // The whole project is described before it is laid out, and it is opened only afterwards.
    groups.layOut();

    auto root = groups.open({"user"})->ObjectSource()->ProjectRoot()->RootFolder();
    ASSERT_EQ(root->Count(), 1);
    EXPECT_EQ(root->Item(1)->Name(), "Team report");
    EXPECT_EQ(root->Item(1)->AccessGranted(), 5);
}

TEST_F(ObjectModel, AProjectWhoseRootShowsNothing)
{
    auto quiet = sample.open("ann", "ann-pw", "Quiet")->ObjectSource()->ProjectRoot()->RootFolder();
    EXPECT_EQ(quiet->ItemCount(), 0);
    // The root's single item is not a subfolder, which is why the two counts differ.
    EXPECT_EQ(quiet->Count(), 1);
}

} // namespace
