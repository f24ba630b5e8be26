// The login dialog end to end over a builder repository.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "WindowTest.h"
#include "explorer/FolderTree.h"
#include "metadata/frmConnection.h"
#include "ui/WaitCursor.h"

namespace {

// Source "Sales" with the projects North and South, each holding one folder; source "Empty"
// without projects; ann may log in to both.
void describe(testsupport::TestProject& p)
{
    const int sales = p.source(QStringLiteral("Sales"));
    // A user belongs to one source, which is why ann is created again for "Empty" below.
    const auto ann = p.user(sales, QStringLiteral("ann"), QStringLiteral("s3cret"));
    for (const QString& name : {QStringLiteral("North"), QStringLiteral("South")}) {
        const int project = p.project(sales, name);
        p.allow(project, ann);
        p.folder(p.root(project), name + QStringLiteral(" reports"));
    }
    // With valid credentials here, the log-in itself succeeds, and the lack of projects is the one
    // thing left to report.
    p.user(p.source(QStringLiteral("Empty")), QStringLiteral("ann"), QStringLiteral("s3cret"));
}

// Gives each test its own repository and points the dialog at it through the environment. The
// tests call the click handlers directly and then look at the dialog, the main window, the
// recorded message boxes and the globals in modMain.
class LoginDialogTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        qputenv("BIPLATFORM_PREFIX", project.prefix().toLocal8Bit());
    }

    void TearDown() override
    {
        // The reverse of SetUp: the base class tears down while the variable still names the
        // test's prefix.
        WindowTest::TearDown();
        qunsetenv("BIPLATFORM_PREFIX");
    }

    // The source goes in first because a change of its text can rewrite the user box, as the
    // pre-fill does; a user set earlier could be lost. Opening a project unloads the dialog, so
    // callers must take the returned pointer again after that and not use the old one.
    frmConnection* openDialog(const QString& source, const QString& user, const QString& password)
    {
        frmConnection* dialog = frmConnection::instance();
        dialog->show();
        dialog->cbProjectList->setEditText(source);
        dialog->txtUID->setText(user);
        dialog->txtPWD->setText(password);
        return dialog;
    }

    // Returns the entries in list order with duplicates kept, which the test that connects twice
    // depends on.
    QStringList projects(const frmConnection* dialog) const
    {
        QStringList names;
        for (int i = 0; i < dialog->cbProjects->count(); ++i)
            names << dialog->cbProjects->itemText(i);
        return names;
    }

    // Built with the fixture object, before SetUp runs, so its prefix is there when the variable
    // is set.
    testsupport::TestProject project{describe};
};

TEST_F(LoginDialogTest, OpensAProjectAndHandsTheMainWindowOver)
{
    frmConnection* dialog = openDialog(QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("s3cret"));
    // The main window stays disabled for as long as the dialog is up, and is enabled again once a
    // project is opened or the dialog is closed.
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(dialog->btnConnect->isDefault());
    dialog->btnConnect_Click();
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(projects(dialog), (QStringList{"North", "South"}));
    EXPECT_TRUE(dialog->cbProjects->isEnabled());
    EXPECT_TRUE(dialog->btnSelectProject->isEnabled());
    // The default button moves on with the log-in, from Connect to Select Project.
    EXPECT_TRUE(dialog->btnSelectProject->isDefault());
    EXPECT_FALSE(dialog->btnConnect->isDefault());
    EXPECT_FALSE(isWaitCursorShown());

    // Connect again: the projects are listed twice, and either entry opens the same project.
    dialog->btnConnect_Click();
    EXPECT_EQ(projects(dialog), (QStringList{"North", "South", "North", "South"}));
    // Entry 3 is the second "South" in North, South, North, South. The list position is therefore
    // not the project's index, which is checked as 2 below.
    dialog->cbProjects->setCurrentIndex(3);
    dialog->chkGod->setChecked(true);
    dialog->btnSelectProject_Click();
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    // The dialog is unloaded now, so the pointer must not be used until openDialog assigns it
    // again.
    EXPECT_FALSE(frmConnection::isLoaded());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(main->statusText(), QStringLiteral("Connected to Sales on South"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Ordavel v3.01 >>> GOD MODE <<<"));
    EXPECT_TRUE(main->isToolButtonEnabled(3));
    EXPECT_TRUE(main->isTrackerButtonEnabled());
    EXPECT_EQ(modMain::vProjectIndex, 2);
    // An assertion, because the next line asks for the children of this root.
    ASSERT_NE(main->folderTree().root(), nullptr);
    EXPECT_EQ(main->folderTree().childTexts(main->folderTree().root()), QStringList{"South reports"});

    // A later log-in without the box keeps God Mode and its caption.
    dialog = openDialog(QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("s3cret"));
    // The check box belongs to the new dialog and starts unchecked, whereas bGodMode lives in
    // modMain and outlasts the dialog.
    EXPECT_FALSE(dialog->chkGod->isChecked());
    dialog->btnConnect_Click();
    dialog->cbProjects->setCurrentIndex(0);
    dialog->btnSelectProject_Click();
    EXPECT_TRUE(modMain::bGodMode);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Ordavel v3.01 >>> GOD MODE <<<"));
    EXPECT_EQ(main->statusText(), QStringLiteral("Connected to Sales on North"));
}

TEST_F(LoginDialogTest, FailuresShowTheLibrarysDescriptionAndKeepTheEarlierSession)
{
    frmConnection* dialog = openDialog(QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("s3cret"));
    dialog->btnConnect_Click();
    dialog->btnSelectProject_Click();
    // Keeps the session object of a successful log-in, so that the checks further down can show
    // that the same one is still in place after two failures.
    const auto earlier = modMain::objSession;
    ASSERT_NE(earlier, nullptr);

    boxes.clear();
    dialog = openDialog(QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("wrong"));
    dialog->btnConnect_Click();
    // Stops the test if no box was shown, since last() has nothing to return then.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Login error"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::None);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Wrong user name or password."));
    // The password typed must not be repeated in the message. The search is case-sensitive, so the
    // capital "Wrong" at the start of the expected text does not count as a match.
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("wrong")));
    EXPECT_TRUE(frmConnection::isLoaded());
    // A new dialog does not offer the project choice on the strength of the earlier session: this
    // dialog's own log-in has to succeed first.
    EXPECT_FALSE(dialog->btnSelectProject->isEnabled());
    EXPECT_FALSE(isWaitCursorShown());

    // A typed name that names no source: the earlier index stays; here it names "Sales" still,
    // so the log-in runs against it with the typed credentials.
    boxes.clear();
    dialog->cbProjectList->setEditText(QStringLiteral("Nowhere"));
    dialog->txtUID->setText(QStringLiteral("nobody"));
    dialog->btnConnect_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Login error"));
    EXPECT_FALSE(boxes.last().text.isEmpty());

    EXPECT_EQ(modMain::objSession, earlier);
    EXPECT_FALSE(main->isEnabled());  // still under the dialog
    // Closing without a log-in hands the main window back with the earlier session untouched.
    dialog->close();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(modMain::objSession, earlier);
}

TEST_F(LoginDialogTest, AnUnknownSourceAtTheFirstTryIsALoginError)
{
    frmConnection* dialog = openDialog(QStringLiteral("Nowhere"), QStringLiteral("ann"), QStringLiteral("x"));
    dialog->btnConnect_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Login error"));
    // No log-in came before this one, so the failed attempt must leave the session null.
    EXPECT_EQ(modMain::objSession, nullptr);
}

TEST_F(LoginDialogTest, EmptyUserNameAndSourceWithoutProjects)
{
    frmConnection* dialog = openDialog(QStringLiteral("Sales"), QString(), QString());
    dialog->btnConnect_Click();
    ASSERT_EQ(boxes.count(), 1);
    // User name and password are both empty, but the box asks for the user name. This message has
    // its own title and the Critical icon, unlike a "Login error", which carries no icon.
    EXPECT_EQ(boxes.last().text, QStringLiteral("Please enter user name"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Error Connecting"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);

    boxes.clear();
    dialog->cbProjectList->setEditText(QStringLiteral("Empty"));
    dialog->txtUID->setText(QStringLiteral("ann"));
    dialog->txtPWD->setText(QStringLiteral("s3cret"));
    dialog->btnConnect_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("No projects found!"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    // The button is enabled although the list is empty, so a click on it with no project chosen is
    // possible and is tried below.
    EXPECT_TRUE(dialog->btnSelectProject->isEnabled());
    EXPECT_TRUE(projects(dialog).isEmpty());

    // Selecting with nothing listed fails in the library's look-up, as a login error.
    boxes.clear();
    dialog->btnSelectProject_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Login error"));
    EXPECT_TRUE(frmConnection::isLoaded());
}

TEST_F(LoginDialogTest, EnterInThePasswordBoxConnects)
{
    frmConnection* dialog = openDialog(QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("s3cret"));
    // The key goes straight to the password box, so the window need not be active. The two
    // projects must be listed once: a second connect would double them. The dialog staying loaded
    // shows that Enter does not go on to select a project.
    QTest::keyClick(dialog->txtPWD, Qt::Key_Return);
    EXPECT_EQ(projects(dialog), (QStringList{"North", "South"}));
    EXPECT_TRUE(frmConnection::isLoaded());
}

TEST_F(LoginDialogTest, TabOrderFollowsTheBoxes)
{
    frmConnection* dialog = frmConnection::instance();
    // This order differs from the one on screen: the project list comes before Connect here, while
    // the layout test below expects it under the button.
    const QList<QWidget*> expected{dialog->cbProjectList, dialog->txtUID, dialog->txtPWD, dialog->OptStandard,
                                   dialog->OptLDAP, dialog->OptNT, dialog->cbProjects, dialog->btnConnect,
                                   dialog->btnSelectProject, dialog->chkGod};
    // Walk the focus chain from each box, past the boxes' own inner widgets and the labels.
    for (int i = 0; i + 1 < expected.size(); ++i) {
        QWidget* next = expected[i]->nextInFocusChain();
        // The chain is circular and also holds the combo boxes' inner widgets and the labels.
        // Stopping at the starting box ends the walk even if none of the expected boxes is met,
        // and the comparison then fails.
        while (next != expected[i] && !expected.contains(next))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, expected[i + 1]) << i;
    }
    EXPECT_TRUE(dialog->OptStandard->isChecked());
    EXPECT_EQ(dialog->txtPWD->echoMode(), QLineEdit::Password);
}

TEST_F(LoginDialogTest, ControlsStandFromTopToBottomTheGodModeBoxBelowSelectProject)
{
    frmConnection* dialog = frmConnection::instance();
    // Showing the dialog runs its layout; before that the widgets do not have their final places.
    dialog->show();
    // Maps to the dialog's coordinates, so that widgets inside different containers can be
    // compared.
    const auto place = [dialog](const QWidget* w) { return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size()); };
    const QList<QWidget*> rows{dialog->cbProjectList, dialog->txtUID,    dialog->txtPWD,
                               dialog->OptStandard,   dialog->btnConnect, dialog->cbProjects,
                               dialog->btnSelectProject, dialog->chkGod};
    // QRect::bottom() is the last row of pixels inside the rectangle. A box with top 10 and height
    // 20 has bottom 29, so the next may start at 30, directly below it, but must not overlap.
    for (int i = 0; i + 1 < rows.size(); ++i)
        EXPECT_GT(place(rows[i + 1]).top(), place(rows[i]).bottom()) << rows[i + 1]->objectName().toStdString();
    // Under the button, not beside it to its left.
    const QRect button = place(dialog->btnSelectProject);
    const QRect god = place(dialog->chkGod);
    // The left edge of the God Mode box has to lie within the width of the button, and its right
    // edge must not be cut off by the dialog.
    EXPECT_GE(god.left(), button.left());
    EXPECT_LE(god.left(), button.right());
    EXPECT_LE(god.right(), dialog->rect().right());
}

} // namespace
