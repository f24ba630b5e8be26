// The login dialog end to end over a builder repository.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "Login.h"
#include "explorer/FolderTree.h"
#include "explorer/FrmExplorer_new.h"
#include "metadata/frmConnection.h"
#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "repository/RepositoryBuilder.h"
#include "ui/MsgBoxRecorder.h"
#include "ui/WaitCursor.h"

namespace {

class LoginDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        testsupport::ResetProgramState();
        qputenv("BIPLATFORM_PREFIX", prefix.path().toLocal8Bit());
        RepositoryBuilder builder(prefix.path());
        const int sales = builder.addSource(QStringLiteral("Sales"));
        RepositoryBuilder::UserOptions ann;
        ann.password = QStringLiteral("s3cret");
        const auto annUser = builder.addUser(sales, QStringLiteral("ann"), ann);
        for (const QString& name : {QStringLiteral("North"), QStringLiteral("South")}) {
            const int p = builder.addProject(sales, name);
            builder.allowProject(p, annUser);
            builder.addFolder(builder.rootFolder(p), name + QStringLiteral(" reports"));
        }
        const int empty = builder.addSource(QStringLiteral("Empty"));
        builder.addUser(empty, QStringLiteral("ann"), ann);
        builder.finish();

        main = FrmExplorer_new::instance();
        main->show();
    }

    void TearDown() override
    {
        for (FormBase* form : FormBase::loadedForms())
            form->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::ResetProgramState();
        qunsetenv("BIPLATFORM_PREFIX");
    }

    frmConnection* openDialog(const QString& source, const QString& user, const QString& password)
    {
        frmConnection* dialog = frmConnection::instance();
        dialog->show();
        dialog->cbProjectList->setEditText(source);
        dialog->txtUID->setText(user);
        dialog->txtPWD->setText(password);
        return dialog;
    }

    QStringList projects(const frmConnection* dialog) const
    {
        QStringList names;
        for (int i = 0; i < dialog->cbProjects->count(); ++i)
            names << dialog->cbProjects->itemText(i);
        return names;
    }

    QTemporaryDir prefix;
    FrmExplorer_new* main = nullptr;
};

TEST_F(LoginDialogTest, OpensAProjectAndHandsTheMainWindowOver)
{
    frmConnection* dialog = openDialog(QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("s3cret"));
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(dialog->btnConnect->isDefault());
    MsgBoxRecorder boxes;
    dialog->btnConnect_Click();
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(projects(dialog), (QStringList{"North", "South"}));
    EXPECT_TRUE(dialog->cbProjects->isEnabled());
    EXPECT_TRUE(dialog->btnSelectProject->isEnabled());
    EXPECT_TRUE(dialog->btnSelectProject->isDefault());
    EXPECT_FALSE(dialog->btnConnect->isDefault());
    EXPECT_FALSE(isWaitCursorShown());

    // Connect again: the projects are listed twice, and either entry opens the same project.
    dialog->btnConnect_Click();
    EXPECT_EQ(projects(dialog), (QStringList{"North", "South", "North", "South"}));
    dialog->cbProjects->setCurrentIndex(3);
    dialog->chkGod->setChecked(true);
    dialog->btnSelectProject_Click();
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(frmConnection::isLoaded());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(main->statusText(), QStringLiteral("Connected to Sales on South"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Ordavel v3.01 >>> GOD MODE <<<"));
    EXPECT_TRUE(main->isToolButtonEnabled(3));
    EXPECT_TRUE(main->isTrackerButtonEnabled());
    EXPECT_EQ(modMain::vProjectIndex, 2);
    ASSERT_NE(main->folderTree().root(), nullptr);
    EXPECT_EQ(main->folderTree().childTexts(main->folderTree().root()), QStringList{"South reports"});

    // A later log-in without the box keeps God Mode and its caption.
    dialog = openDialog(QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("s3cret"));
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
    const auto earlier = modMain::objSession;
    ASSERT_NE(earlier, nullptr);

    MsgBoxRecorder boxes;
    dialog = openDialog(QStringLiteral("Sales"), QStringLiteral("ann"), QStringLiteral("wrong"));
    dialog->btnConnect_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Login error"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::None);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Wrong user name or password."));
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("wrong")));
    EXPECT_TRUE(frmConnection::isLoaded());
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
    dialog->close();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(modMain::objSession, earlier);
}

TEST_F(LoginDialogTest, AnUnknownSourceAtTheFirstTryIsALoginError)
{
    frmConnection* dialog = openDialog(QStringLiteral("Nowhere"), QStringLiteral("ann"), QStringLiteral("x"));
    MsgBoxRecorder boxes;
    dialog->btnConnect_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Login error"));
    EXPECT_EQ(modMain::objSession, nullptr);
}

TEST_F(LoginDialogTest, EmptyUserNameAndSourceWithoutProjects)
{
    MsgBoxRecorder boxes;
    frmConnection* dialog = openDialog(QStringLiteral("Sales"), QString(), QString());
    dialog->btnConnect_Click();
    ASSERT_EQ(boxes.count(), 1);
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
    MsgBoxRecorder boxes;
    QTest::keyClick(dialog->txtPWD, Qt::Key_Return);
    EXPECT_EQ(projects(dialog), (QStringList{"North", "South"}));
    EXPECT_TRUE(frmConnection::isLoaded());
}

TEST_F(LoginDialogTest, TabOrderFollowsTheBoxes)
{
    frmConnection* dialog = frmConnection::instance();
    const QList<QWidget*> expected{dialog->cbProjectList, dialog->txtUID, dialog->txtPWD, dialog->OptStandard,
                                   dialog->OptLDAP, dialog->OptNT, dialog->cbProjects, dialog->btnConnect,
                                   dialog->btnSelectProject, dialog->chkGod};
    // Walk the focus chain from each box, past the boxes' own inner widgets and the labels.
    for (int i = 0; i + 1 < expected.size(); ++i) {
        QWidget* next = expected[i]->nextInFocusChain();
        while (next != expected[i] && !expected.contains(next))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, expected[i + 1]) << i;
    }
    EXPECT_TRUE(dialog->OptStandard->isChecked());
    EXPECT_EQ(dialog->txtPWD->echoMode(), QLineEdit::Password);
}

} // namespace
