// The folder tree and the folder contents list over small builder repositories.
#include <QApplication>
#include <QProgressBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "WindowTest.h"
#include "explorer/FolderContentsList.h"
#include "explorer/FolderTree.h"
#include "platform/IProgress.h"

namespace {

using Ref = testsupport::ObjectRef;
using Spec = testsupport::Item;

// Builds the description the builder calls take; fields other than these three keep their
// defaults. The subtype is a multiple of 256 in these tests, and the list's type code is that
// multiple: 1024 is listed as 4 and 4608 as 18.
Spec object(const QString& name, int subtype, bool hidden = false)
{
    // Designated initialisers have to follow the order in which the members are declared, so
    // reordering the item's fields breaks this line.
    return {.name = name, .subtype = subtype, .hidden = hidden};
}

// Shared set-up for the window tests. A test calls startRepository, adds folders, objects and
// denials through the builder, and then calls openAs; clicks and expansions come after that,
// because openAs is what creates the window they act on.
class FolderBrowsingTest : public testsupport::WindowTest {
protected:
    // A source "Test" with one project "P", an administrator "admin" and a user "joe".
    void startRepository()
    {
        // A second call in the same test starts over: the new project is constructed first, then
        // the assignment destroys the previous one, so IDs and refs taken from the old builder
        // must not be used again.
        builder = std::make_unique<testsupport::TestProject>();
        source = builder->source(QStringLiteral("Test"));
        builder->admin(source, QStringLiteral("admin"), QStringLiteral("admin-pw"));
        joe = builder->user(source, QStringLiteral("joe"), QStringLiteral("joe-pw"));
        project = builder->project(source, QStringLiteral("P"));
        builder->allow(project, joe);
        root = builder->root(project);
    }

    // Lays out what has been built so far before opening the window on it. The user goes in as a
    // one-element list, and God Mode is chosen separately from the user, so an administrator can
    // be tested with and without it.
    void openAs(const QString& user, bool godMode)
    {
        builder->layOut();
        openMain(*builder, {user}, godMode);
    }

    std::unique_ptr<testsupport::TestProject> builder;
    // Both stay at -1 until startRepository fills them in.
    int source = -1;
    int project = -1;
    testsupport::Principal joe;
    Ref root;
};

TEST_F(FolderBrowsingTest, FirstLevelLeavesOutHiddenAndNoAccessFoldersOutsideGodMode)
{
    startRepository();
    builder->folder(root, QStringLiteral("Public"));
    builder->folder(root, QStringLiteral("schema"));
    Spec hidden = object(QStringLiteral("Hidden"), 2048, true);
    builder->folder(root, QStringLiteral("Hidden"), hidden);
    const Ref locked = builder->folder(root, QStringLiteral("Locked"));
    // The denial names joe, yet the window is opened as the administrator, and the folder is still
    // expected to be missing from the first level.
    builder->deny(locked, {joe});
    // Deeper down a folder without access is shown; a hidden one is not.
    const Ref deepLocked = builder->folder(builder->folder(root, QStringLiteral("Archive")), QStringLiteral("Old"));
    builder->deny(deepLocked, {joe});
    // Asks for the project's root a second time instead of using the stored ref; Zulu is expected
    // beside the other folders, so both refs lead to the same place.
    builder->folder(builder->root(project), QStringLiteral("Zulu"));
    // The library hands objects without access to administrators only: one without God Mode
    // sees what the window itself leaves out.
    openAs(QStringLiteral("admin"), false);

    FolderTree& tree = main->folderTree();
    // A fatal check, because the lines below dereference the root.
    ASSERT_NE(tree.root(), nullptr);
    EXPECT_EQ(tree.root()->text(0), QStringLiteral("P"));
    EXPECT_TRUE(tree.root()->font(0).bold());
    EXPECT_EQ(FolderTree::imageKey(tree.root()), QStringLiteral("Project"));
    // The order ignores case: by character code "Zulu" would come before "schema", since Z is 90
    // and s is 115. Hidden and Locked are absent.
    EXPECT_EQ(tree.childTexts(tree.root()), (QStringList{"Archive", "Public", "schema", "Zulu"}));
    EXPECT_TRUE(tree.root()->isExpanded());
    QTreeWidgetItem* archive = tree.root()->child(0);
    // Expanding the node makes the tree read its children, so this has to come before looking at
    // them.
    archive->setExpanded(true);
    // Old is denied to joe just as Locked is, but it lies on the second level, where the access
    // filter no longer applies.
    EXPECT_EQ(tree.childTexts(archive), QStringList{"Old"});
}

TEST_F(FolderBrowsingTest, GodModeShowsEveryFolder)
{
    startRepository();
    builder->folder(root, QStringLiteral("Public"));
    builder->folder(root, QStringLiteral("Hidden"), object(QStringLiteral("Hidden"), 2048, true));
    const Ref locked = builder->folder(root, QStringLiteral("Locked"));
    builder->deny(locked, {joe});
    openAs(QStringLiteral("admin"), true);
    // The same hidden and denied folders as in the test without God Mode, now listed in name order
    // with the ordinary one.
    EXPECT_EQ(main->folderTree().childTexts(main->folderTree().root()), (QStringList{"Hidden", "Locked", "Public"}));
}

TEST_F(FolderBrowsingTest, ExpandingReadsOneLevelAndNeverDuplicates)
{
    startRepository();
    const Ref archive = builder->folder(root, QStringLiteral("Archive"));
    const Ref old = builder->folder(archive, QStringLiteral("Old"));
    builder->deny(old, {joe});
    builder->folder(archive, QStringLiteral("Hidden"), object(QStringLiteral("Hidden"), 2048, true));
    builder->folder(archive, QStringLiteral("new"));
    // An object among the folders: the tree shows folders alone, so this name must not turn up
    // under Archive.
    builder->object(archive, object(QStringLiteral("A metric"), 1024));
    builder->folder(old, QStringLiteral("Older"));
    openAs(QStringLiteral("admin"), false);

    FolderTree& tree = main->folderTree();
    QTreeWidgetItem* archiveNode = node(archive);
    ASSERT_NE(archiveNode, nullptr);
    // Before its first expansion the node holds a placeholder in place of real children, which
    // marks it as not yet read.
    EXPECT_TRUE(tree.hasPlaceholder(archiveNode));
    EXPECT_EQ(archiveNode->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);  // the expand button
    archiveNode->setExpanded(true);
    EXPECT_FALSE(tree.hasPlaceholder(archiveNode));
    // Hidden is filtered out on this level too, and "new" precedes "Old" because case is ignored;
    // by character code O (79) would come before n (110).
    EXPECT_EQ(tree.childTexts(archiveNode), (QStringList{"new", "Old"}));
    // Old has appeared but has not been read itself: its child Older stays behind a placeholder
    // until Old is expanded.
    EXPECT_TRUE(tree.hasPlaceholder(node(old)));
    EXPECT_FALSE(node(old)->isExpanded());

    archiveNode->setExpanded(false);
    archiveNode->setExpanded(true);
    EXPECT_EQ(tree.childTexts(archiveNode), (QStringList{"new", "Old"}));
    // Qt's own child count, independent of childTexts: two children mean the second expansion
    // added no copies and left no extra row.
    EXPECT_EQ(archiveNode->childCount(), 2);

    // Expanding the root reads nothing and changes no child.
    const QStringList before = tree.childTexts(tree.root());
    tree.root()->setExpanded(false);
    tree.root()->setExpanded(true);
    EXPECT_EQ(tree.childTexts(tree.root()), before);
}

TEST_F(FolderBrowsingTest, AnEmptyFolderCollapsesAgainAndLosesItsButton)
{
    startRepository();
    const Ref parent = builder->folder(root, QStringLiteral("Parent"));
    const Ref leaf = builder->folder(parent, QStringLiteral("Leaf"));
    // Leaf is empty as far as the tree is concerned, since an object gives it no child node.
    builder->object(leaf, object(QStringLiteral("Only an object"), 1024));
    openAs(QStringLiteral("joe"), false);

    FolderTree& tree = main->folderTree();
    node(parent)->setExpanded(true);
    QTreeWidgetItem* leafNode = node(leaf);
    ASSERT_NE(leafNode, nullptr);
    EXPECT_TRUE(tree.hasPlaceholder(leafNode));
    main->treeView()->setCurrentItem(leafNode);
    // The read finds no subfolder, so the node is closed again before this call returns; the next
    // line checks that without running the event loop.
    leafNode->setExpanded(true);
    EXPECT_FALSE(leafNode->isExpanded());
    EXPECT_EQ(FolderTree::imageKey(leafNode), QStringLiteral("Folder"));
    EXPECT_FALSE(tree.hasPlaceholder(leafNode));

    // Collapsing and expanding the parent gives the empty folder no second placeholder.
    node(parent)->setExpanded(false);
    node(parent)->setExpanded(true);
    EXPECT_FALSE(tree.hasPlaceholder(leafNode));
    // With no placeholder and no children left, another expansion has nothing to show.
    EXPECT_EQ(leafNode->childCount(), 0);
}

TEST_F(FolderBrowsingTest, MoreThanAThousandEmptyFoldersKeepTheirExpandButtons)
{
    startRepository();
    const Ref big = builder->folder(root, QStringLiteral("Big"));
    QList<Ref> parents;
    // Numbers are padded to four digits, so 7 gives "Sub 0007", and the names sort in the order
    // they were created.
    for (int i = 0; i < 1100; ++i)
        parents << builder->folder(big, QStringLiteral("Sub %1").arg(i, 4, 10, QLatin1Char('0')));
    const Ref late = builder->folder(root, QStringLiteral("Late"));
    const Ref lateChild = builder->folder(late, QStringLiteral("Late child"));
    openAs(QStringLiteral("joe"), false);

    node(big)->setExpanded(true);
    int withButton = 0;
    // Counts the buttons instead of asserting on each folder, so a failure reports one number,
    // such as 1000 out of 1100, and not a long run of messages.
    for (const Ref& sub : parents)
        withButton += main->folderTree().hasPlaceholder(node(sub)) ? 1 : 0;
    EXPECT_EQ(withButton, 1100);
    // A folder first seen after the 1100 others must get its button as well, which would fail if
    // the tree stopped handing them out past some total.
    node(late)->setExpanded(true);
    EXPECT_TRUE(main->folderTree().hasPlaceholder(node(lateChild)));
}

TEST_F(FolderBrowsingTest, ListsFoldersFirstEachGroupByUpperCasedName)
{
    startRepository();
    const Ref folder = builder->folder(root, QStringLiteral("Reports"));
    builder->object(folder, object(QStringLiteral("beta"), 1024));
    builder->object(folder, object(QStringLiteral("Alpha"), 768));
    builder->folder(folder, QStringLiteral("Zeta"));
    builder->folder(folder, QStringLiteral("alpha2"));
    openAs(QStringLiteral("joe"), false);

    clickNode(folder);
    // Folders come first, compared as ALPHA2 and ZETA, then objects as ALPHA and BETA. Without
    // upper-casing, "Zeta" would precede "alpha2".
    EXPECT_EQ(listNames(), (QStringList{"alpha2", "Zeta", "Alpha", "beta"}));
    EXPECT_EQ(main->statusText(), QStringLiteral("4 items found."));
    // Model rows count from 1: row 1 is alpha2, row 3 is Alpha with subtype 768, and row 4 is
    // beta, whose subtype 1024 gives type code 4.
    const ReportListModel* model = main->listView()->listModel();
    EXPECT_EQ(model->text(1, FrmExplorer_new::kType), QStringLiteral("Folder"));
    EXPECT_EQ(model->iconKey(1), QStringLiteral("Folder"));
    EXPECT_EQ(model->text(3, FrmExplorer_new::kType), QStringLiteral("Grid"));
    EXPECT_EQ(model->text(4, FrmExplorer_new::kTypeCode), QStringLiteral("4"));
    // The first row is selected, but that is no click: the object tools stay off.
    EXPECT_EQ(main->listView()->selectedPosition(), std::optional<int>(1));
    for (int pos : {5, 6, 8, 9, 10})
        EXPECT_FALSE(main->isToolButtonEnabled(pos)) << pos;
    for (int pos : {12, 13, 14, 16})
        EXPECT_TRUE(main->isToolButtonEnabled(pos)) << pos;
    EXPECT_TRUE(modMain::bFolderSelected);
    EXPECT_EQ(main->currentID(), folder.id);
    EXPECT_EQ(FolderTree::imageKey(node(folder)), QStringLiteral("Folder Open"));
    // The progress bar reached its n + 150 steps and is hidden again.
    EXPECT_EQ(main->progress().maximum(), 4 + 150);
    // Four rows plus 150 make 154, and the value has to reach the maximum exactly.
    EXPECT_EQ(main->progress().value(), 4 + 150);
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(FolderBrowsingTest, ShortcutsShowTheirTargetsNameAndTypeWithTheirOwnIdentity)
{
    startRepository();
    const Ref data = builder->folder(root, QStringLiteral("Data"));
    const Ref revenue = builder->object(data, object(QStringLiteral("Revenue"), 1024));
    const Ref shortcuts = builder->folder(root, QStringLiteral("Shortcuts"));
    // The shortcut's own name must not reach the list; row 4 is expected to read Revenue, after
    // its target.
    Spec s = object(QStringLiteral("S"), 4608);
    const Ref metricShortcut = builder->shortcut(shortcuts, revenue, s);
    builder->shortcut(shortcuts, data, object(QStringLiteral("To data"), 4608));
    builder->object(shortcuts, object(QStringLiteral("Mid"), 1024));
    builder->folder(shortcuts, QStringLiteral("Sub"));
    openAs(QStringLiteral("joe"), false);

    clickNode(shortcuts);
    // Sub is the one real folder and leads. The shortcut to Data sorts with the objects by its
    // target's name, ahead of Mid and Revenue; by its own name, "To data", it would come last.
    EXPECT_EQ(listNames(), (QStringList{"Sub", "Data", "Mid", "Revenue"}));
    const ReportListModel* model = main->listView()->listModel();
    EXPECT_EQ(model->text(2, FrmExplorer_new::kType), QStringLiteral("Folder Shortcut"));
    EXPECT_EQ(model->iconKey(2), QStringLiteral("Folder Shortcut"));
    EXPECT_EQ(model->text(4, FrmExplorer_new::kType), QStringLiteral("Metric Shortcut"));
    EXPECT_EQ(model->iconKey(4), QStringLiteral("Metric Shortcut"));
    // The name comes from the target but the ID is the shortcut's own, so actions on the row
    // address the shortcut and not the metric.
    EXPECT_EQ(model->text(4, FrmExplorer_new::kID), metricShortcut.id);
    EXPECT_EQ(model->text(4, FrmExplorer_new::kTypeCode), QStringLiteral("18"));

    // A folder shortcut is no folder: a double click on it does nothing.
    main->listView()->selectPosition(2);
    main->contentsList().ListView1_DblClick();
    EXPECT_EQ(main->currentID(), shortcuts.id);
}

TEST_F(FolderBrowsingTest, HiddenAndNoAccessObjectsOnlyInGodMode)
{
    for (const bool godMode : {false, true}) {
        SCOPED_TRACE(godMode);
        // The loop opens two windows in one test, so the earlier one is torn down before its
        // builder is replaced. On the first pass nothing is open yet, and the framework calls this
        // again at the end, so TearDown has to tolerate both.
        TearDown();
        startRepository();
        const Ref folder = builder->folder(root, QStringLiteral("F"));
        builder->object(folder, object(QStringLiteral("Shown"), 1024));
        builder->object(folder, object(QStringLiteral("Hidden"), 1024, true));
        const Ref locked = builder->object(folder, object(QStringLiteral("Locked"), 1024));
        builder->deny(locked, {joe});
        // Without God Mode the user is joe, whom the denial names; with it, the administrator.
        openAs(godMode ? QStringLiteral("admin") : QStringLiteral("joe"), godMode);
        clickNode(folder);
        if (godMode) {
            EXPECT_EQ(listNames(), (QStringList{"Hidden", "Locked", "Shown"}));
            EXPECT_EQ(main->statusText(), QStringLiteral("3 items found."));
        } else {
            EXPECT_EQ(listNames(), QStringList{"Shown"});
            // One item takes the singular; zero and three take the plural.
            EXPECT_EQ(main->statusText(), QStringLiteral("1 item found."));
        }
    }
}

TEST_F(FolderBrowsingTest, AnEmptyFolderListsNothingAndSelectsNothing)
{
    startRepository();
    const Ref empty = builder->folder(root, QStringLiteral("Empty"));
    openAs(QStringLiteral("joe"), false);
    // Leaves the bar part-way, at 3 of 7, so the listing of an empty folder starts from stale
    // progress and must still end with the bar hidden.
    main->progress().setMaximum(7);
    main->progress().setValue(3);
    clickNode(empty);
    EXPECT_TRUE(listNames().isEmpty());
    EXPECT_EQ(main->statusText(), QStringLiteral("0 items found."));
    EXPECT_FALSE(main->listView()->selectedPosition().has_value());
    EXPECT_FALSE(main->progressBar()->isVisible());
    EXPECT_EQ(FolderTree::imageKey(node(empty)), QStringLiteral("Folder"));
    EXPECT_FALSE(node(empty)->isExpanded());
}

TEST_F(FolderBrowsingTest, ClickingTheRootListsItAndReloadsNothing)
{
    startRepository();
    builder->folder(root, QStringLiteral("A"));
    builder->object(root, object(QStringLiteral("Top metric"), 1024));
    openAs(QStringLiteral("joe"), false);
    QTreeWidgetItem* rootNode = main->folderTree().root();
    main->treeView()->setCurrentItem(rootNode);
    // Calls the click handler directly after making the root current, the two steps a real click
    // would cause.
    main->contentsList().twExplore_NodeClick(rootNode);
    EXPECT_EQ(listNames(), (QStringList{"A", "Top metric"}));
    // The root keeps its project picture when clicked, unlike a folder, which switches to the open
    // one.
    EXPECT_EQ(FolderTree::imageKey(rootNode), QStringLiteral("Project"));
    EXPECT_EQ(main->folderTree().childTexts(rootNode), QStringList{"A"});
}

TEST_F(FolderBrowsingTest, DoubleClickOnAFolderRowOpensItsNode)
{
    startRepository();
    const Ref outer = builder->folder(root, QStringLiteral("Outer"));
    const Ref inner = builder->folder(outer, QStringLiteral("Inner"));
    builder->object(inner, object(QStringLiteral("Deep metric"), 1024));
    builder->folder(inner, QStringLiteral("Deeper"));
    openAs(QStringLiteral("joe"), false);

    clickNode(outer);
    ASSERT_EQ(listNames(), QStringList{"Inner"});
    // The double-click handler takes no row, so the selection has to be made first; position 1 is
    // Inner.
    main->listView()->selectPosition(1);
    main->contentsList().ListView1_DblClick();
    // Deeper leads because it is a folder; by name alone "Deep metric" would come first, as a
    // space sorts before "e".
    EXPECT_EQ(listNames(), (QStringList{"Deeper", "Deep metric"}));
    EXPECT_EQ(main->treeView()->currentItem(), node(inner));
    EXPECT_TRUE(node(inner)->isExpanded());
    EXPECT_EQ(FolderTree::imageKey(node(inner)), QStringLiteral("Folder Open"));
    EXPECT_EQ(main->currentID(), inner.id);
}

// A second log-in rebuilds the tree; nothing may still point at the nodes it deleted.
TEST_F(FolderBrowsingTest, ASecondLogInThenAClickUsesTheNewTree)
{
    startRepository();
    const Ref first = builder->folder(root, QStringLiteral("First"));
    builder->folder(first, QStringLiteral("Sub"));
    const Ref second = builder->folder(root, QStringLiteral("Second"));
    builder->folder(second, QStringLiteral("Second sub"));
    builder->object(second, object(QStringLiteral("Second metric"), 1024));
    openAs(QStringLiteral("admin"), false);
    clickNode(first);
    // Makes sure First is the open folder when the tree is rebuilt, since a remembered pointer to
    // its node is what the rest of the test is about.
    ASSERT_EQ(FolderTree::imageKey(node(first)), QStringLiteral("Folder Open"));

    // Deletes the old nodes, so node() is called afresh below and no item pointer is kept across
    // this line.
    main->SetNodes();
    clickNode(second);
    EXPECT_EQ(listNames(), (QStringList{"Second sub", "Second metric"}));
    EXPECT_EQ(FolderTree::imageKey(node(first)), QStringLiteral("Folder"));
    EXPECT_EQ(FolderTree::imageKey(node(second)), QStringLiteral("Folder Open"));
    clickNode(first);
    // Opening First closes the picture of the folder opened before it, now within the new tree.
    EXPECT_EQ(FolderTree::imageKey(node(second)), QStringLiteral("Folder"));
}

// What one session's expansions found says nothing of the next: after a new log-in every
// folder whose node is new again gets its expand button.
TEST_F(FolderBrowsingTest, ANewLogInGivesEveryFolderItsExpandButtonAgain)
{
    startRepository();
    const Ref publicObjects = builder->folder(root, QStringLiteral("Public Objects"));
    const Ref reports = builder->folder(publicObjects, QStringLiteral("Reports"));
    builder->folder(reports, QStringLiteral("Monthly"));
    const Ref empty = builder->folder(publicObjects, QStringLiteral("Empty"));
    openAs(QStringLiteral("joe"), false);
    expandNode(publicObjects.id);
    ASSERT_TRUE(main->folderTree().hasPlaceholder(node(reports)));
    expandNode(empty.id);
    // Empty has lost its placeholder in this session; that is the finding which must not carry
    // over to the next one.
    ASSERT_FALSE(main->folderTree().hasPlaceholder(node(empty)));

    builder->logIn({QStringLiteral("joe")});
    main->SetNodes();
    expandNode(publicObjects.id);
    for (const Ref& folder : {reports, empty}) {
        QTreeWidgetItem* sub = node(folder);
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(main->folderTree().hasPlaceholder(sub)) << sub->text(0).toStdString();
        EXPECT_EQ(sub->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << sub->text(0).toStdString();
    }
    // The new button has to work too: expanding Reports reads its child from the repository again.
    expandNode(reports.id);
    EXPECT_EQ(main->folderTree().childTexts(node(reports)), QStringList{"Monthly"});
}

// The tree keeps showing a folder that was deleted or given another ID: clicking, expanding
// and opening it from a list row read nothing, with no message.
class FolderGoneTest : public FolderBrowsingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FolderGoneTest, ClickExpandAndDoubleClickListNothing)
{
    startRepository();
    const Ref outer = builder->folder(root, QStringLiteral("Outer"));
    const Ref inner = builder->folder(outer, QStringLiteral("Inner"));
    builder->folder(inner, QStringLiteral("Innermost"));
    openAs(QStringLiteral("admin"), false);
    clickNode(outer);
    ASSERT_EQ(listNames(), QStringList{"Inner"});

    // Another user changes the repository while the tree shows it.
    builder->execute(QString::fromLatin1(GetParam()).arg(inner.id));

    // A double click on the gone folder's row opens its node, which lists nothing.
    main->listView()->selectPosition(1);
    main->contentsList().ListView1_DblClick();
    EXPECT_EQ(listNames(), QStringList{});
    EXPECT_EQ(main->statusText(), QStringLiteral("0 items found."));
    EXPECT_EQ(main->folderTree().childTexts(node(inner)), QStringList{});
    // Collapsing first makes the next call a real change of state; setExpanded(true) on a node
    // already open does nothing and would trigger no read.
    node(inner)->setExpanded(false);
    node(inner)->setExpanded(true);
    EXPECT_EQ(main->folderTree().childTexts(node(inner)), QStringList{});
    clickNode(inner);
    EXPECT_EQ(listNames(), QStringList{});
    // The early way out for a missing folder must still restore the cursor and hide the progress
    // bar.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(main->progressBar()->isVisible());
}

// The update puts an X before the ID, so "AB" becomes "XAB" and a lookup by the ID held in the
// tree finds nothing, although the row still exists. The lambda names the cases by index, 0 being
// the deletion.
INSTANTIATE_TEST_SUITE_P(Changes, FolderGoneTest,
                         ::testing::Values("DELETE FROM objects WHERE guid = '%1'",
                                           "UPDATE objects SET guid = 'X' || guid WHERE guid = '%1'"),
                         [](const auto& info) { return info.index == 0 ? "Deleted" : "GivenAnotherID"; });

} // namespace
