// Short fixed sessions that replay what random sessions found.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <QAction>

#include "Login.h"
#include "explorer/FrmExplorer_new.h"
#include "explorer/frmProperties.h"
#include "metadata/frmConnection.h"
#include "metadata/modMain.h"
#include "repository/RepositoryBuilder.h"
#include "tools/SampleProject.h"
#include "tools/frmDep.h"
#include "tools/frmSearchByID.h"
#include "ui/MsgBoxRecorder.h"
#include "ui/ReportListView.h"

namespace {

class LoginReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        testsupport::ResetProgramState();
        qputenv("BIPLATFORM_PREFIX", prefix.path().toLocal8Bit());
        RepositoryBuilder builder(prefix.path());
        const int source = builder.addSource(QStringLiteral("Sales"));
        RepositoryBuilder::UserOptions ann;
        ann.password = QStringLiteral("s3cret");
        builder.allowProject(builder.addProject(source, QStringLiteral("North")), builder.addUser(source, QStringLiteral("ann"), ann));
        builder.finish();
        modMain::Main();
    }

    void TearDown() override
    {
        for (FormBase* form : FormBase::loadedForms())
            form->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::ResetProgramState();
        qunsetenv("BIPLATFORM_PREFIX");
    }

    // Types into a box as a user does: click into it, select what is there, type over it.
    static void type(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    QTemporaryDir prefix;
};

// A standard log-in with the password box left empty once handed the password check a null
// pointer (UBSan: nonnull-attribute); it is a wrong password like any other.
TEST_F(LoginReplay, AnEmptyPasswordIsAWrongPassword)
{
    for (const QString& user : {QStringLiteral("ann"), QStringLiteral("nobody")}) {
        SCOPED_TRACE(user.toStdString());
        MsgBoxRecorder boxes;
        frmConnection* dialog = frmConnection::instance();
        dialog->show();
        dialog->OptStandard->click();
        type(dialog->txtUID, user);
        type(dialog->txtPWD, QString());
        QTest::mouseClick(dialog->btnConnect, Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Login error"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("Wrong user name or password."));
        EXPECT_FALSE(dialog->btnSelectProject->isEnabled());
        EXPECT_EQ(modMain::objSession, nullptr);
    }
}

// The search window stays usable under the properties window, so a dependency list could open
// in front of it with its Properties button live: pressing it captioned the loaded properties
// window after another object while the boxes kept the first one's values.
class PropertiesReplay : public sample::ToolWindowTest {};

TEST_F(PropertiesReplay, ADependencyListOpenedUnderThePropertiesWindowWaitsForIt)
{
    main->setToolButtonEnabled(3, true);  // as the log-in leaves it
    main->toolButton(3)->trigger();        // Search by ID
    frmSearchByID* search = frmSearchByID::loadedInstance();
    ASSERT_NE(search, nullptr);
    selectMainRow(sample::kCost);
    main->toolButton(5)->trigger();  // Properties of Cost
    ASSERT_TRUE(frmProperties::isLoaded());
    ASSERT_TRUE(search->isEnabled());

    search->txtObjID->setText(sample::kRevenue);
    QTest::mouseClick(search->btnSearch, Qt::LeftButton);
    search->toolButton(2)->trigger();  // Dependents of Revenue
    frmDep* dep = frmDep::loadedInstance();
    ASSERT_NE(dep, nullptr);
    ASSERT_GT(dep->listView()->listModel()->count(), 0);
    EXPECT_FALSE(dep->isEnabled()) << "the dependency list can be used under the properties window";

    // Once the properties window is closed, the list's own Properties shows its row's object.
    frmProperties::loadedInstance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dep->isEnabled());
    dep->listView()->selectPosition(1);
    dep->toolButton(1)->trigger();
    const frmProperties* properties = frmProperties::loadedInstance();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->windowTitle(), QStringLiteral("Properties of ") +
                                             dep->listView()->listModel()->text(1, frmDep::kType) + QStringLiteral(" '") +
                                             properties->txtName->text() + u'\'');
    EXPECT_EQ(properties->txtID->text(), dep->listView()->listModel()->text(1, frmDep::kID));
    EXPECT_FALSE(dep->isEnabled());
    EXPECT_FALSE(main->isEnabled());
}

} // namespace
