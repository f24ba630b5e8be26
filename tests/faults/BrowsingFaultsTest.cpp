// The folder tree and the contents list while the repository changes under them: folders that
// vanish or change their ID between two reads, a second log-in, a root that cannot be read and a
// root the user has no rights on. The tree and the list ignore errors step by step: no message,
// the step that failed leaves nothing behind, and the window stays usable.
#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

#include "FaultFixture.h"
#include "explorer/FolderTree.h"
#include "metadata/frmConnection.h"
#include "tools/frmSearchByID.h"

namespace faults {
namespace {

enum class Change { Deleted, NewID };

void apply(const TestProject& project, Change change, const QString& id)
{
    if (change == Change::Deleted)
        project.deleteObject(id);
    else
        project.changeID(id, QStringLiteral("F0") + id.mid(2));
}

enum class Action { Click, Expand, DoubleClick };

struct FolderCase {
    Change change;
    Action action;
    friend void PrintTo(const FolderCase& c, std::ostream* os)
    {
        *os << (c.change == Change::Deleted ? "deleted, " : "new ID, ") << static_cast<int>(c.action);
    }
};

std::string folderCaseName(const ::testing::TestParamInfo<FolderCase>& info)
{
    static const char* const actions[] = {"Click", "Expand", "DoubleClick"};
    return std::string(info.param.change == Change::Deleted ? "Deleted" : "NewID") +
           actions[static_cast<int>(info.param.action)];
}

class FolderGoneUnderTheTree : public FaultTest, public ::testing::WithParamInterface<FolderCase> {};

// "Reports" is on screen (its node, and a row of its parent's list) when another user deletes it
// or gives it another ID; then the user opens it.
TEST_P(FolderGoneUnderTheTree, OpeningItListsNothingAndSaysNothing)
{
    const FolderCase c = GetParam();
    openMain();
    clickNode(kPublic);
    ASSERT_EQ(listNames(), (QStringList{"Metrics", "Reports"}));
    ASSERT_NE(node(kReports), nullptr);
    ASSERT_TRUE(main->folderTree().hasPlaceholder(node(kReports)));
    apply(project, c.change, kReports);

    switch (c.action) {
    case Action::Click:
        clickNode(kReports);
        break;
    case Action::Expand:
        expandNode(kReports);
        break;
    case Action::DoubleClick:
        doubleClickRow(kReports);
        break;
    }

    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    // No sub-folder was read: the node lost its placeholder and got no children.
    ASSERT_NE(node(kReports), nullptr);
    EXPECT_EQ(node(kReports)->childCount(), 0);
    EXPECT_FALSE(main->folderTree().hasPlaceholder(node(kReports)));
    if (c.action == Action::Expand) {
        EXPECT_EQ(listNames(), (QStringList{"Metrics", "Reports"}));
    } else {
        // The click ran on: an empty list, its count, the folder chosen for the folder tools.
        EXPECT_TRUE(listNames().isEmpty());
        EXPECT_EQ(main->statusText(), QStringLiteral("0 items found."));
        EXPECT_TRUE(modMain::bFolderSelected);
        EXPECT_EQ(main->currentID(), kReports);
        for (int position : {12, 13, 14, 16})
            EXPECT_TRUE(main->isToolButtonEnabled(position)) << position;
    }
    expectPutBack();
}

INSTANTIATE_TEST_SUITE_P(Faults, FolderGoneUnderTheTree,
                         ::testing::Values(FolderCase{Change::Deleted, Action::Click},
                                           FolderCase{Change::Deleted, Action::Expand},
                                           FolderCase{Change::Deleted, Action::DoubleClick},
                                           FolderCase{Change::NewID, Action::Click},
                                           FolderCase{Change::NewID, Action::Expand},
                                           FolderCase{Change::NewID, Action::DoubleClick}),
                         folderCaseName);

// The tree is rebuilt by every log-in; nothing of the old tree may be used after it.
TEST_F(FaultTest, ASecondLogInRebuildsTheTreeUnderAnOpenFolder)
{
    openMain();
    expandNode(kPublic);
    clickNode(kReports);
    ASSERT_EQ(listNames(), (QStringList{"Drafts", "Sales Report"}));
    ASSERT_EQ(FolderTree::imageKey(node(kReports)), QStringLiteral("Folder Open"));
    project.deleteObject(kReports);

    project.logIn({kAdmin});
    main->SetNodes();
    EXPECT_TRUE(listNames().isEmpty());
    EXPECT_EQ(main->folderTree().childTexts(main->folderTree().root()), (QStringList{"Broken", "Public", "Schema"}));
    clickNode(kPublic);
    EXPECT_EQ(listNames(), QStringList{"Metrics"});
    EXPECT_EQ(main->folderTree().childTexts(node(kPublic)), QStringList{"Metrics"});
    EXPECT_EQ(node(kReports), nullptr);
    EXPECT_EQ(FolderTree::imageKey(node(kPublic)), QStringLiteral("Folder Open"));
    // The next click gives the open folder its closed image back.
    clickNode(kSchema);
    EXPECT_EQ(listNames(), (QStringList{"LU_REGION", "Region", "Year Ago"}));
    EXPECT_EQ(FolderTree::imageKey(node(kPublic)), QStringLiteral("Folder"));
    EXPECT_TRUE(boxes.empty());
    expectPutBack();
}

// The same through the Change connection button and the login dialog.
TEST_F(FaultTest, ChangeConnectionAfterTheOpenFolderWent)
{
    qputenv("BIPLATFORM_PREFIX", project.prefix().toLocal8Bit());
    openMain();
    expandNode(kPublic);
    clickNode(kReports);
    project.deleteObject(kReports);

    main->Toolbar1_ButtonClick(1);
    frmConnection* dialog = frmConnection::loadedInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(main->isEnabled());
    dialog->cbProjectList->setEditText(kSource);
    dialog->txtUID->setText(kAdmin);
    dialog->txtPWD->setText(passwordOf(kAdmin));
    dialog->btnConnect_Click();
    dialog->cbProjects->setCurrentIndex(dialog->cbProjects->findText(kProject));
    dialog->btnSelectProject_Click();
    qunsetenv("BIPLATFORM_PREFIX");

    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(frmConnection::isLoaded());
    EXPECT_TRUE(listNames().isEmpty());
    clickNode(kPublic);
    EXPECT_EQ(listNames(), QStringList{"Metrics"});
    EXPECT_EQ(node(kReports), nullptr);
    expectPutBack();
}

struct RootCase {
    const char* name;
    std::function<void(const TestProject&)> spoil;
    friend void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }
};

class RootCannotBeRead : public FaultTest, public ::testing::WithParamInterface<RootCase> {};

// The project opens, but its root folder cannot be read: the tree stays empty, nothing is said,
// and the tools that need no folder still work.
TEST_P(RootCannotBeRead, TheTreeStaysEmptyAndTheSearchStillWorks)
{
    GetParam().spoil(project);
    openMain();
    EXPECT_EQ(main->treeView()->topLevelItemCount(), 0);
    EXPECT_EQ(main->folderTree().root(), nullptr);
    EXPECT_TRUE(listNames().isEmpty());
    EXPECT_TRUE(boxes.empty());
    expectPutBack();

    frmSearchByID* search = frmSearchByID::instance();
    search->txtObjID->setText(kRevenue);
    search->btnSearch_Click();
    EXPECT_EQ(search->txtObjName->toPlainText(), QStringLiteral("Revenue"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, RootCannotBeRead,
                         ::testing::Values(RootCase{"Unlinked", [](const TestProject& p) { p.unlinkRoot(); }},
                                           RootCase{"Deleted", [](const TestProject& p) { p.deleteRootRow(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultTest, RootDeletedUnderTheTree)
{
    openMain();
    clickNode(kPublic);
    project.deleteRootRow();
    clickNode(project.rootID());
    EXPECT_TRUE(listNames().isEmpty());
    EXPECT_EQ(main->statusText(), QStringLiteral("0 items found."));
    // The first level was read before: it stays.
    EXPECT_EQ(main->folderTree().childTexts(main->folderTree().root()), (QStringList{"Broken", "Public", "Schema"}));
    EXPECT_TRUE(boxes.empty());
    expectPutBack();

    project.logIn({kAdmin});
    main->SetNodes();
    EXPECT_EQ(main->treeView()->topLevelItemCount(), 0);
    EXPECT_TRUE(boxes.empty());
    expectPutBack();
}

// The root is every user's way in, so the tree shows it and its first level even when the user
// has no rights on it; the root itself cannot be listed, its folders can.
TEST_F(FaultTest, NoRightsOnTheRootForAnOrdinaryUser)
{
    project.setRights(project.rootID(), kUser, 0);
    openMain(kUser);
    ASSERT_NE(main->folderTree().root(), nullptr);
    EXPECT_EQ(main->folderTree().childTexts(main->folderTree().root()), (QStringList{"Broken", "Public", "Schema"}));
    clickNode(project.rootID());
    EXPECT_TRUE(listNames().isEmpty());
    EXPECT_EQ(main->statusText(), QStringLiteral("0 items found."));
    clickNode(kPublic);
    EXPECT_EQ(listNames(), (QStringList{"Metrics", "Reports"}));
    EXPECT_TRUE(boxes.empty());
    expectPutBack();
}

} // namespace
} // namespace faults
