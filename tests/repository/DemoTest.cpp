/*
 * Runs the demo tool into a new temporary folder before each test and reads the result back
 * through the metadata service and the registry hives. Most tests go in through open(), which logs
 * in to a data source and then to one of its projects, and returns the session. From there they
 * walk folders or run searches, often comparing what the administrator finds with what analyst
 * finds.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "metadata/service/Metadata.h"
#include "platform/RegistryHive.h"

namespace {

// Lays out the demo with the real tool, as scripts/run does, and logs in as its users.
class Demo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // /proc/self/exe links to the running test program, so the tool is found relative to that
        // program and not to the current directory.
        const QString tool = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + "/../repository/ordavel-demo";
        // A skip in SetUp also keeps the test body from running, so a build without the tool
        // reports skipped tests, not failed ones.
        if (!QFileInfo::exists(tool))
            GTEST_SKIP() << "ordavel-demo is not built";
        ASSERT_EQ(QProcess::execute(tool, {testsupport::sourceDir() + "/data/demo", dir.path()}), 0);
    }

    // Finds source and project by name, counting from 1, and uses the same login for both. Mode,
    // login and password must be set before each Init(), and the source must be initialized before
    // its projects are listed. An unknown name throws MetadataError, the type a refused login
    // throws too, so a test that expects a refusal must use names that exist.
    Ref<ISession> open(const QString& source, const QString& user, const QString& password,
                                   const QString& project, int mode = AuthMode::Standard)
    {
        auto sources = CreateDataSourceEnumerator(dir.path());
        sources->Refresh();
        for (int i = 1; i <= sources->Count(); ++i) {
            auto src = sources->Item(i);
            if (src->Name() != source)
                continue;
            src->setAuthMode(mode);
            src->setLogin(user);
            src->setPasswd(password);
            src->Init();
            for (int k = 1; k <= src->Enumerator()->Count(); ++k) {
                auto p = src->Enumerator()->Item(k);
                if (p->ProjectName() == project) {
                    p->setAuthMode(mode);
                    p->setLogin(user);
                    p->setPasswd(password);
                    p->Init();
                    return p->Session();
                }
            }
        }
        throw MetadataError(QStringLiteral("not found"));
    }

    QTemporaryDir dir;
};

TEST_F(Demo, HivesNameTheSourcesAndRememberedLogins)
{
    const RegistryHive machine = machineHive(dir.path());
    EXPECT_EQ(machine.subKeys("SOFTWARE\\BIPlatform\\Data Sources"),
              (QStringList{"Ordavel Demo", "Finance Warehouse", "Castor Archive", "{B3A1-0001}"}));
    EXPECT_EQ(machine.value("SOFTWARE\\BIPlatform\\Data Sources\\Ordavel Demo", "MetadataLogin")->text, "administrator");
    // No login is remembered for this source in the machine hive; it stands in the user hive
    // instead.
    EXPECT_FALSE(machine.value("SOFTWARE\\BIPlatform\\Data Sources\\Finance Warehouse", "MetadataLogin"));
    // The backslash belongs to the value name: "Finance Warehouse\LOGIN" is one value of the Logon
    // key, not a subkey with a value LOGIN.
    EXPECT_EQ(userHive(dir.path()).value("SOFTWARE\\BIPlatform\\Client\\Logon\\", "Finance Warehouse\\LOGIN")->text,
              "analyst");
}

TEST_F(Demo, AnalystSeesTheRichProjectWithoutTheRestrictedParts)
{
    auto root = open("Ordavel Demo", "analyst", "Analyst#2024", "Sales Demo")->ObjectSource()->ProjectRoot()->RootFolder();
    QStringList folders;
    for (int i = 1; i <= root->ItemCount(); ++i)
        folders << root->Item(i)->Name();
    EXPECT_EQ(folders, (QStringList{"Administration", "Hidden Stash", "Public Objects", "Schema Objects"}));

    auto admin = open("Ordavel Demo", "administrator", "Admin#2024", "Sales Demo")->ObjectSource();
    // Nothing is set on the search before it runs, so it returns objects from the whole project,
    // and the counts below are taken over that list.
    auto all = as<ISearch>(admin->NewObject(39))->Execute(1);
    EXPECT_GT(all->Count(), 90);
    QSet<int> subtypes;
    int shortcuts = 0;
    for (int i = 1; i <= all->Count(); ++i) {
        subtypes.insert(all->Item(i)->SubType());
        if (all->Item(i)->Type() == ObjectType::Shortcut) {
            // Target() has to resolve for each shortcut; one that points nowhere would throw here
            // and be reported by name.
            EXPECT_NO_THROW(as<IShortcut>(all->Item(i))->Target()) << all->Item(i)->Name().toStdString();
        }
        // The comparison adds 1 for a shortcut and 0 for anything else.
        shortcuts += all->Item(i)->Type() == ObjectType::Shortcut;
    }
    // Lower bounds leave room for more demo objects, while the number of shortcuts below is exact.
    EXPECT_GE(subtypes.size(), 60);
    EXPECT_EQ(shortcuts, 4);
    // Creation times spread over two years.
    EXPECT_GE(all->Item(1)->CreationTime().daysTo(all->Item(all->Count())->CreationTime()), 700);
}

// Rights are per object: what stands in a folder without access has an access list of its own,
// so analyst can reach it by no road, not by its ID and not through a search.
TEST_F(Demo, WhatTheAdministratorAloneMayReadDoesNotExistForAnalyst)
{
    const struct {
        const char* project;
        const char* name;
    } cases[] = {
        {"Sales Demo", "Restricted"},  {"Sales Demo", "Salary Report"}, {"Sales Demo", "Bonus Metric"},
        {"Sales Demo", "Board Pack"},  {"Empty Shelf", "Locked"},       {"Empty Shelf", "Locked Metric"},
    };
    for (const auto& c : cases) {
        auto admin = open("Ordavel Demo", "administrator", "Admin#2024", c.project)->ObjectSource();
        auto everything = as<ISearch>(admin->NewObject(ObjectType::Search))->Execute(1);
        // The ID has to come from the administrator's search, since analyst must not find the
        // object. If several objects share the name, the last one counts.
        QString id;
        for (int i = 1; i <= everything->Count(); ++i)
            if (everything->Item(i)->Name() == QString::fromLatin1(c.name))
                id = everything->Item(i)->ID();
        // With an empty ID the FindObject check below could throw for the wrong reason and prove
        // nothing about rights.
        ASSERT_FALSE(id.isEmpty()) << c.name;

        auto analyst = open("Ordavel Demo", "analyst", "Analyst#2024", c.project)->ObjectSource();
        EXPECT_THROW(analyst->FindObject(id, 0), MetadataError) << c.name;
        EXPECT_FALSE(testsupport::names(as<ISearch>(analyst->NewObject(ObjectType::Search))->Execute(1))
                         .contains(QString::fromLatin1(c.name)))
            << c.name;
    }
}

// What a definition names is one of its components, so Dependents agrees with the documentation.
TEST_F(Demo, DependentsFindWhatDefinitionsName)
{
    auto objects = open("Ordavel Demo", "administrator", "Admin#2024", "Sales Demo")->ObjectSource();
    auto everything = as<ISearch>(objects->NewObject(ObjectType::Search))->Execute(1);
    // Takes the first object of that name and asks a new search for the objects that use it. The
    // search is made for each call, so UsedObjects holds this one object only. The names are
    // sorted, so the order of the results does not matter.
    const auto dependents = [&](const QString& name) {
        for (int i = 1; i <= everything->Count(); ++i) {
            if (everything->Item(i)->Name() != name)
                continue;
            auto search = as<ISearch>(objects->NewObject(ObjectType::Search));
            search->UsedObjects()->Add(everything->Item(i));
            search->setFlags(16);
            QStringList found = testsupport::names(search->Execute(1));
            found.sort();
            return found;
        }
        // An unknown name gives a list with a message, which shows in the failed comparison; an
        // empty list would look like an object without dependents.
        return QStringList{QStringLiteral("no object named ") + name};
    };
    EXPECT_EQ(dependents("Year Ago"), QStringList{"Profit"});
    // Only direct dependents are found: Cost uses Current Year, which uses Choose Date, yet Cost
    // is not in this list.
    EXPECT_EQ(dependents("Choose Date"), QStringList{"Current Year"});
    EXPECT_EQ(dependents("Current Year"), (QStringList{"Cost", "Revenue by Region"}));
    EXPECT_EQ(dependents("Choose Regions"), QStringList{"Profit Margin"});
}

TEST_F(Demo, SalesCubeIsDescribedInThisProgramsWords)
{
    auto objects = open("Ordavel Demo", "analyst", "Analyst#2024", "Sales Demo")->ObjectSource();
    auto everything = as<ISearch>(objects->NewObject(ObjectType::Search))->Execute(1);
    QStringList cubes;
    for (int i = 1; i <= everything->Count(); ++i)
        if (everything->Item(i)->SubType() == 776)
            cubes << everything->Item(i)->Name() + QStringLiteral(": ") + everything->Item(i)->Description();
    // Comparing the whole list also checks that analyst finds exactly one object of subtype 776.
    EXPECT_EQ(cubes, QStringList{"Sales Cube: Data cube of revenue and cost"});
}

TEST_F(Demo, EmptyShelfShowsNothingAndQuietLedgerHasNoJournal)
{
    auto shelf = open("Ordavel Demo", "analyst", "Analyst#2024", "Empty Shelf")->ObjectSource()->ProjectRoot()->RootFolder();
    // Whatever is listed must be hidden or grant no access; an empty list passes too.
    for (int i = 1; i <= shelf->Count(); ++i)
        EXPECT_TRUE(shelf->Item(i)->Hidden() || shelf->Item(i)->AccessGranted() == 0);

    auto ledger = open("Ordavel Demo", "analyst", "Analyst#2024", "Quiet Ledger")->ObjectSource()->ProjectRoot()->RootFolder();
    // A project without a journal answers with an error, not with an empty list.
    EXPECT_THROW(as<IJournaledObject>(ledger->Item(1))->ChangeJournal(100), MetadataError);
}

TEST_F(Demo, WindowsUserIsTheAccountThatLaidItOut)
{
    // SetUp ran the tool under the same account as this test, so the Windows login is accepted
    // with an empty password.
    EXPECT_NO_THROW(open("Ordavel Demo", "winuser", "", "Sales Demo", AuthMode::Windows));
    // Source, user and project all exist, so the error comes from the wrong password and not from
    // the "not found" at the end of open().
    EXPECT_THROW(open("Ordavel Demo", "analyst", "wrong", "Sales Demo"), MetadataError);
}

} // namespace
