// The folder tree and the folder contents list over small builder repositories.
#include <QApplication>
#include <QProgressBar>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Login.h"
#include "explorer/FolderContentsList.h"
#include "explorer/FolderTree.h"
#include "explorer/FrmExplorer_new.h"
#include "metadata/modMain.h"
#include "platform/IProgress.h"
#include "repository/RepositoryBuilder.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"

namespace {

using Ref = RepositoryBuilder::ObjectRef;
using Spec = RepositoryBuilder::ObjectSpec;

Spec object(const QString& name, int subtype, bool hidden = false)
{
    Spec spec;
    spec.name = name;
    spec.subtype = subtype;
    spec.hidden = hidden;
    return spec;
}

class FolderBrowsingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        testsupport::ResetProgramState();
    }

    void TearDown() override
    {
        for (FormBase* form : FormBase::loadedForms())
            form->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::ResetProgramState();
    }

    // A source "Test" with one project "P", an administrator "admin" and a user "joe".
    void startRepository()
    {
        builder = std::make_unique<RepositoryBuilder>(prefix.path());
        source = builder->addSource(QStringLiteral("Test"));
        RepositoryBuilder::UserOptions adminOptions;
        adminOptions.password = QStringLiteral("admin-pw");
        adminOptions.admin = true;
        builder->addUser(source, QStringLiteral("admin"), adminOptions);
        RepositoryBuilder::UserOptions joeOptions;
        joeOptions.password = QStringLiteral("joe-pw");
        joe = builder->addUser(source, QStringLiteral("joe"), joeOptions);
        project = builder->addProject(source, QStringLiteral("P"));
        builder->allowProject(project, joe);
        root = builder->rootFolder(project);
    }

    void openAs(const QString& user, bool godMode)
    {
        builder->finish();
        testsupport::LogInAsTheDialogDoes({prefix.path(), QStringLiteral("Test"), QStringLiteral("P"), user,
                                           user + QStringLiteral("-pw")},
                                          godMode);
        main = FrmExplorer_new::instance();
        main->show();
        main->SetNodes();
    }

    QTreeWidgetItem* node(const Ref& folder) const { return main->folderTree().node(folder.id); }

    void click(const Ref& folder)
    {
        QTreeWidgetItem* item = node(folder);
        ASSERT_NE(item, nullptr);
        main->treeView()->setCurrentItem(item);
        main->contentsList().twExplore_NodeClick(item);
    }

    QStringList listNames() const
    {
        QStringList names;
        const ReportListModel* model = main->listView()->listModel();
        for (int i = 1; i <= model->count(); ++i)
            names << model->text(i, FrmExplorer_new::kName);
        return names;
    }

    QTemporaryDir prefix;
    std::unique_ptr<RepositoryBuilder> builder;
    int source = -1;
    int project = -1;
    RepositoryBuilder::Principal joe;
    Ref root;
    FrmExplorer_new* main = nullptr;
};

TEST_F(FolderBrowsingTest, FirstLevelLeavesOutHiddenAndNoAccessFoldersOutsideGodMode)
{
    startRepository();
    builder->addFolder(root, QStringLiteral("Public"));
    builder->addFolder(root, QStringLiteral("schema"));
    Spec hidden = object(QStringLiteral("Hidden"), 2048, true);
    builder->addFolder(root, QStringLiteral("Hidden"), hidden);
    const Ref locked = builder->addFolder(root, QStringLiteral("Locked"));
    builder->setAccess(locked, joe, 0);
    // Deeper down a folder without access is shown; a hidden one is not.
    const Ref deepLocked = builder->addFolder(builder->addFolder(root, QStringLiteral("Archive")), QStringLiteral("Old"));
    builder->setAccess(deepLocked, joe, 0);
    builder->addFolder(builder->rootFolder(project), QStringLiteral("Zulu"));
    // The library hands objects without access to administrators only: one without God Mode
    // sees what the window itself leaves out.
    openAs(QStringLiteral("admin"), false);

    FolderTree& tree = main->folderTree();
    ASSERT_NE(tree.root(), nullptr);
    EXPECT_EQ(tree.root()->text(0), QStringLiteral("P"));
    EXPECT_TRUE(tree.root()->font(0).bold());
    EXPECT_EQ(FolderTree::imageKey(tree.root()), QStringLiteral("Project"));
    EXPECT_EQ(tree.childTexts(tree.root()), (QStringList{"Archive", "Public", "schema", "Zulu"}));
    EXPECT_TRUE(tree.root()->isExpanded());
    QTreeWidgetItem* archive = tree.root()->child(0);
    archive->setExpanded(true);
    EXPECT_EQ(tree.childTexts(archive), QStringList{"Old"});
}

TEST_F(FolderBrowsingTest, GodModeShowsEveryFolder)
{
    startRepository();
    builder->addFolder(root, QStringLiteral("Public"));
    builder->addFolder(root, QStringLiteral("Hidden"), object(QStringLiteral("Hidden"), 2048, true));
    const Ref locked = builder->addFolder(root, QStringLiteral("Locked"));
    builder->setAccess(locked, joe, 0);
    openAs(QStringLiteral("admin"), true);
    EXPECT_EQ(main->folderTree().childTexts(main->folderTree().root()), (QStringList{"Hidden", "Locked", "Public"}));
}

TEST_F(FolderBrowsingTest, ExpandingReadsOneLevelAndNeverDuplicates)
{
    startRepository();
    const Ref archive = builder->addFolder(root, QStringLiteral("Archive"));
    const Ref old = builder->addFolder(archive, QStringLiteral("Old"));
    builder->setAccess(old, joe, 0);
    builder->addFolder(archive, QStringLiteral("Hidden"), object(QStringLiteral("Hidden"), 2048, true));
    builder->addFolder(archive, QStringLiteral("new"));
    builder->addObject(archive, object(QStringLiteral("A metric"), 1024));
    builder->addFolder(old, QStringLiteral("Older"));
    openAs(QStringLiteral("admin"), false);

    FolderTree& tree = main->folderTree();
    QTreeWidgetItem* archiveNode = node(archive);
    ASSERT_NE(archiveNode, nullptr);
    EXPECT_TRUE(tree.hasPlaceholder(archiveNode));
    EXPECT_EQ(archiveNode->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);  // the expand button
    archiveNode->setExpanded(true);
    EXPECT_FALSE(tree.hasPlaceholder(archiveNode));
    EXPECT_EQ(tree.childTexts(archiveNode), (QStringList{"new", "Old"}));
    EXPECT_TRUE(tree.hasPlaceholder(node(old)));
    EXPECT_FALSE(node(old)->isExpanded());

    archiveNode->setExpanded(false);
    archiveNode->setExpanded(true);
    EXPECT_EQ(tree.childTexts(archiveNode), (QStringList{"new", "Old"}));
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
    const Ref parent = builder->addFolder(root, QStringLiteral("Parent"));
    const Ref leaf = builder->addFolder(parent, QStringLiteral("Leaf"));
    builder->addObject(leaf, object(QStringLiteral("Only an object"), 1024));
    openAs(QStringLiteral("joe"), false);

    FolderTree& tree = main->folderTree();
    node(parent)->setExpanded(true);
    QTreeWidgetItem* leafNode = node(leaf);
    ASSERT_NE(leafNode, nullptr);
    EXPECT_TRUE(tree.hasPlaceholder(leafNode));
    main->treeView()->setCurrentItem(leafNode);
    leafNode->setExpanded(true);
    EXPECT_FALSE(leafNode->isExpanded());
    EXPECT_EQ(FolderTree::imageKey(leafNode), QStringLiteral("Folder"));
    EXPECT_FALSE(tree.hasPlaceholder(leafNode));

    // Collapsing and expanding the parent gives the empty folder no second placeholder.
    node(parent)->setExpanded(false);
    node(parent)->setExpanded(true);
    EXPECT_FALSE(tree.hasPlaceholder(leafNode));
    EXPECT_EQ(leafNode->childCount(), 0);
}

TEST_F(FolderBrowsingTest, MoreThanAThousandEmptyFoldersKeepTheirExpandButtons)
{
    startRepository();
    const Ref big = builder->addFolder(root, QStringLiteral("Big"));
    QList<Ref> parents;
    for (int i = 0; i < 1100; ++i)
        parents << builder->addFolder(big, QStringLiteral("Sub %1").arg(i, 4, 10, QLatin1Char('0')));
    const Ref late = builder->addFolder(root, QStringLiteral("Late"));
    const Ref lateChild = builder->addFolder(late, QStringLiteral("Late child"));
    openAs(QStringLiteral("joe"), false);

    node(big)->setExpanded(true);
    int withButton = 0;
    for (const Ref& sub : parents)
        withButton += main->folderTree().hasPlaceholder(node(sub)) ? 1 : 0;
    EXPECT_EQ(withButton, 1100);
    node(late)->setExpanded(true);
    EXPECT_TRUE(main->folderTree().hasPlaceholder(node(lateChild)));
}

TEST_F(FolderBrowsingTest, ListsFoldersFirstEachGroupByUpperCasedName)
{
    startRepository();
    const Ref folder = builder->addFolder(root, QStringLiteral("Reports"));
    builder->addObject(folder, object(QStringLiteral("beta"), 1024));
    builder->addObject(folder, object(QStringLiteral("Alpha"), 768));
    builder->addFolder(folder, QStringLiteral("Zeta"));
    builder->addFolder(folder, QStringLiteral("alpha2"));
    openAs(QStringLiteral("joe"), false);

    click(folder);
    EXPECT_EQ(listNames(), (QStringList{"alpha2", "Zeta", "Alpha", "beta"}));
    EXPECT_EQ(main->statusText(), QStringLiteral("4 items found."));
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
    EXPECT_EQ(main->progress().value(), 4 + 150);
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(FolderBrowsingTest, ShortcutsShowTheirTargetsNameAndTypeWithTheirOwnIdentity)
{
    startRepository();
    const Ref data = builder->addFolder(root, QStringLiteral("Data"));
    const Ref revenue = builder->addObject(data, object(QStringLiteral("Revenue"), 1024));
    const Ref shortcuts = builder->addFolder(root, QStringLiteral("Shortcuts"));
    Spec s = object(QStringLiteral("S"), 4608);
    const Ref metricShortcut = builder->addShortcut(shortcuts, revenue, s);
    builder->addShortcut(shortcuts, data, object(QStringLiteral("To data"), 4608));
    builder->addObject(shortcuts, object(QStringLiteral("Mid"), 1024));
    builder->addFolder(shortcuts, QStringLiteral("Sub"));
    openAs(QStringLiteral("joe"), false);

    click(shortcuts);
    EXPECT_EQ(listNames(), (QStringList{"Sub", "Data", "Mid", "Revenue"}));
    const ReportListModel* model = main->listView()->listModel();
    EXPECT_EQ(model->text(2, FrmExplorer_new::kType), QStringLiteral("Folder Shortcut"));
    EXPECT_EQ(model->iconKey(2), QStringLiteral("Folder Shortcut"));
    EXPECT_EQ(model->text(4, FrmExplorer_new::kType), QStringLiteral("Metric Shortcut"));
    EXPECT_EQ(model->iconKey(4), QStringLiteral("Metric Shortcut"));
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
        TearDown();
        startRepository();
        const Ref folder = builder->addFolder(root, QStringLiteral("F"));
        builder->addObject(folder, object(QStringLiteral("Shown"), 1024));
        builder->addObject(folder, object(QStringLiteral("Hidden"), 1024, true));
        const Ref locked = builder->addObject(folder, object(QStringLiteral("Locked"), 1024));
        builder->setAccess(locked, joe, 0);
        openAs(godMode ? QStringLiteral("admin") : QStringLiteral("joe"), godMode);
        click(folder);
        if (godMode) {
            EXPECT_EQ(listNames(), (QStringList{"Hidden", "Locked", "Shown"}));
            EXPECT_EQ(main->statusText(), QStringLiteral("3 items found."));
        } else {
            EXPECT_EQ(listNames(), QStringList{"Shown"});
            EXPECT_EQ(main->statusText(), QStringLiteral("1 item found."));
        }
    }
}

TEST_F(FolderBrowsingTest, AnEmptyFolderListsNothingAndSelectsNothing)
{
    startRepository();
    const Ref empty = builder->addFolder(root, QStringLiteral("Empty"));
    openAs(QStringLiteral("joe"), false);
    main->progress().setMaximum(7);
    main->progress().setValue(3);
    click(empty);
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
    builder->addFolder(root, QStringLiteral("A"));
    builder->addObject(root, object(QStringLiteral("Top metric"), 1024));
    openAs(QStringLiteral("joe"), false);
    QTreeWidgetItem* rootNode = main->folderTree().root();
    main->treeView()->setCurrentItem(rootNode);
    main->contentsList().twExplore_NodeClick(rootNode);
    EXPECT_EQ(listNames(), (QStringList{"A", "Top metric"}));
    EXPECT_EQ(FolderTree::imageKey(rootNode), QStringLiteral("Project"));
    EXPECT_EQ(main->folderTree().childTexts(rootNode), QStringList{"A"});
}

TEST_F(FolderBrowsingTest, DoubleClickOnAFolderRowOpensItsNode)
{
    startRepository();
    const Ref outer = builder->addFolder(root, QStringLiteral("Outer"));
    const Ref inner = builder->addFolder(outer, QStringLiteral("Inner"));
    builder->addObject(inner, object(QStringLiteral("Deep metric"), 1024));
    builder->addFolder(inner, QStringLiteral("Deeper"));
    openAs(QStringLiteral("joe"), false);

    click(outer);
    ASSERT_EQ(listNames(), QStringList{"Inner"});
    main->listView()->selectPosition(1);
    main->contentsList().ListView1_DblClick();
    EXPECT_EQ(listNames(), (QStringList{"Deeper", "Deep metric"}));
    EXPECT_EQ(main->treeView()->currentItem(), node(inner));
    EXPECT_TRUE(node(inner)->isExpanded());
    EXPECT_EQ(FolderTree::imageKey(node(inner)), QStringLiteral("Folder Open"));
    EXPECT_EQ(main->currentID(), inner.id);
}

// Another user changes the repository while the tree shows it.
void changeRepository(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message.toStdString();
}

// A second log-in rebuilds the tree; nothing may still point at the nodes it deleted.
TEST_F(FolderBrowsingTest, ASecondLogInThenAClickUsesTheNewTree)
{
    startRepository();
    const Ref first = builder->addFolder(root, QStringLiteral("First"));
    builder->addFolder(first, QStringLiteral("Sub"));
    const Ref second = builder->addFolder(root, QStringLiteral("Second"));
    builder->addFolder(second, QStringLiteral("Second sub"));
    builder->addObject(second, object(QStringLiteral("Second metric"), 1024));
    openAs(QStringLiteral("admin"), false);
    click(first);
    ASSERT_EQ(FolderTree::imageKey(node(first)), QStringLiteral("Folder Open"));

    main->SetNodes();
    click(second);
    EXPECT_EQ(listNames(), (QStringList{"Second sub", "Second metric"}));
    EXPECT_EQ(FolderTree::imageKey(node(first)), QStringLiteral("Folder"));
    EXPECT_EQ(FolderTree::imageKey(node(second)), QStringLiteral("Folder Open"));
    click(first);
    EXPECT_EQ(FolderTree::imageKey(node(second)), QStringLiteral("Folder"));
}

// The tree keeps showing a folder that was deleted or given another ID: clicking, expanding
// and opening it from a list row read nothing, with no message.
class FolderGoneTest : public FolderBrowsingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FolderGoneTest, ClickExpandAndDoubleClickListNothing)
{
    startRepository();
    const Ref outer = builder->addFolder(root, QStringLiteral("Outer"));
    const Ref inner = builder->addFolder(outer, QStringLiteral("Inner"));
    builder->addFolder(inner, QStringLiteral("Innermost"));
    openAs(QStringLiteral("admin"), false);
    click(outer);
    ASSERT_EQ(listNames(), QStringList{"Inner"});

    QString file = builder->repositoryFile(source);
    if (QFileInfo(file).isRelative())
        file = prefix.path() + QLatin1Char('/') + file;
    changeRepository(file, QString::fromLatin1(GetParam()).arg(inner.id));

    // A double click on the gone folder's row opens its node, which lists nothing.
    main->listView()->selectPosition(1);
    main->contentsList().ListView1_DblClick();
    EXPECT_EQ(listNames(), QStringList{});
    EXPECT_EQ(main->statusText(), QStringLiteral("0 items found."));
    EXPECT_EQ(main->folderTree().childTexts(node(inner)), QStringList{});
    node(inner)->setExpanded(false);
    node(inner)->setExpanded(true);
    EXPECT_EQ(main->folderTree().childTexts(node(inner)), QStringList{});
    click(inner);
    EXPECT_EQ(listNames(), QStringList{});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(main->progressBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Changes, FolderGoneTest,
                         ::testing::Values("DELETE FROM objects WHERE guid = '%1'",
                                           "UPDATE objects SET guid = 'X' || guid WHERE guid = '%1'"),
                         [](const auto& info) { return info.index == 0 ? "Deleted" : "GivenAnotherID"; });

} // namespace
