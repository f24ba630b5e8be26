// The demo as its users meet it through the windows: what stands in "Restricted", the report
// "Board Pack" and "Locked Metric" exist for the administrator only, wherever analyst looks;
// and Dependents finds what names an object in its definition.
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "Login.h"
#include "TestSupport.h"
#include "WindowTest.h"
#include "explorer/ObjectTools.h"
#include "tools/frmDep.h"
#include "tools/frmSearchByID.h"
#include "tracker/frmObjectTracker.h"

namespace {

const QString kSource = QStringLiteral("Ordavel Demo");

// The demo laid out once, by the tool scripts/run uses, and the IDs of its objects by name.
struct Demo {
    Demo()
    {
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../repository/ordavel-demo");
        if (!QFileInfo::exists(tool))
            return;
        laidOut = QProcess::execute(tool, {testsupport::sourceDir() + QStringLiteral("/data/demo"), dir.path()}) == 0;
        for (const char* project : {"Sales Demo", "Empty Shelf"}) {
            const auto objects =
                testsupport::OpenSession({dir.path(), kSource, QString::fromLatin1(project), "administrator", "Admin#2024"})
                    ->ObjectSource();
            const auto all = as<ISearch>(objects->NewObject(ObjectType::Search))->Execute(1);
            // Shortcuts carry their targets' names; the names stand for the objects themselves.
            for (int i = 1; i <= all->Count(); ++i)
                if (all->Item(i)->Type() != ObjectType::Shortcut)
                    ids.insert(all->Item(i)->Name(), all->Item(i)->ID());
        }
    }
    QTemporaryDir dir;
    bool laidOut = false;
    QHash<QString, QString> ids;
};

const Demo& demo()
{
    static const Demo d;
    return d;
}

const QStringList kAdministratorsOnly{"Salary Report", "Bonus Metric", "Board Pack"};

class DemoAccessTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (!demo().laidOut)
            GTEST_SKIP() << "ordavel-demo is not built";
    }

    void logIn(const QString& user, const QString& project = QStringLiteral("Sales Demo"), bool godMode = false)
    {
        const QString password = user == u"analyst" ? QStringLiteral("Analyst#2024") : QStringLiteral("Admin#2024");
        testsupport::LogInAsTheDialogDoes({demo().dir.path(), kSource, project, user, password}, godMode);
        main->SetNodes();
    }

    static QString id(const char* name) { return demo().ids.value(QString::fromLatin1(name)); }

    // The names the dependency list shows after a main-window tool on the object's row.
    QStringList dependencyList(const char* name, int button)
    {
        main->listView()->listModel()->clear();
        selectMainRow(id(name));
        boxes.clear();
        ObjectTools::ButtonClick(*main, button);
        QStringList names;
        if (frmDep::isLoaded())
            names = column(frmDep::loadedInstance()->listView(), frmDep::kName);
        testsupport::unloadToolWindows();
        return names;
    }

    QStringList searchById(const char* name)
    {
        frmSearchByID* search = frmSearchByID::instance();
        search->show();
        search->txtObjID->setText(id(name));
        search->btnSearch_Click();
        return {search->txtObjName->toPlainText(), search->txtObjPath->toPlainText()};
    }

    QStringList trackerNames()
    {
        main->Toolbar4_ButtonClick();
        frmObjectTracker* tracker = frmObjectTracker::loadedInstance();
        tracker->CmdGo_Click();
        const QStringList names = column(tracker->listView2(), 2);
        tracker->close();
        return names;
    }
};

TEST_F(DemoAccessTest, SearchByIdFindsTheAdministratorsObjectsForTheAdministratorOnly)
{
    logIn(QStringLiteral("analyst"));
    for (const QString& name : kAdministratorsOnly)
        EXPECT_EQ(searchById(name.toLatin1().constData()).first(), QStringLiteral("Object not found!")) << name.toStdString();
    EXPECT_EQ(searchById("Revenue"), (QStringList{"Revenue", "\\Sales Demo\\Public Objects\\Metrics\\"}));

    logIn(QStringLiteral("administrator"));
    EXPECT_EQ(searchById("Bonus Metric"), (QStringList{"Bonus Metric", "\\Sales Demo\\Restricted\\"}));
}

TEST_F(DemoAccessTest, DependentsAndRecurringDependentsLeaveThemOut)
{
    logIn(QStringLiteral("analyst"));
    const QStringList direct = dependencyList("Revenue", 9);
    const QStringList recurring = dependencyList("Revenue", 10);
    ASSERT_TRUE(direct.contains(QStringLiteral("Profit")));
    ASSERT_TRUE(recurring.contains(QStringLiteral("Sales Overview")));
    for (const QString& name : kAdministratorsOnly) {
        EXPECT_FALSE(direct.contains(name)) << name.toStdString();
        EXPECT_FALSE(recurring.contains(name)) << name.toStdString();
    }

    // In God Mode the administrator sees them among Revenue's dependents.
    logIn(QStringLiteral("administrator"), QStringLiteral("Sales Demo"), true);
    EXPECT_TRUE(dependencyList("Revenue", 9).contains(QStringLiteral("Bonus Metric")));
    const QStringList all = dependencyList("Revenue", 10);
    for (const QString& name : kAdministratorsOnly)
        EXPECT_TRUE(all.contains(name)) << name.toStdString();
}

TEST_F(DemoAccessTest, TheTrackerLeavesThemOut)
{
    logIn(QStringLiteral("analyst"));
    const QStringList sales = trackerNames();
    ASSERT_TRUE(sales.contains(QStringLiteral("Revenue")));
    for (const QString& name : kAdministratorsOnly)
        EXPECT_FALSE(sales.contains(name)) << name.toStdString();
    logIn(QStringLiteral("analyst"), QStringLiteral("Empty Shelf"));
    EXPECT_FALSE(trackerNames().contains(QStringLiteral("Locked Metric")));

    logIn(QStringLiteral("administrator"), QStringLiteral("Empty Shelf"));
    EXPECT_TRUE(trackerNames().contains(QStringLiteral("Locked Metric")));
}

// Objects named in a definition are found as dependents of what they name, as the folder
// documentation shows them ("Transformation", "Condition", "Dimensionality").
TEST_F(DemoAccessTest, DependentsFindWhatADefinitionNames)
{
    logIn(QStringLiteral("analyst"));
    const struct {
        const char* name;
        QStringList dependents;
    } cases[] = {
        {"Year Ago", {"Profit"}},
        {"Choose Date", {"Current Year"}},
        {"Current Year", {"Cost", "Revenue by Region"}},
        {"Choose Regions", {"Profit Margin"}},
        {"Region", {"Profit", "Top Regions", "Revenue by Region", "Sales Overview", "Geography", "Choose Regions"}},
    };
    for (const auto& c : cases) {
        QStringList shown = dependencyList(c.name, 9);
        QStringList expected = c.dependents;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected) << c.name;
    }
}

} // namespace
