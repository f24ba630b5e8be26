// The tools of the main window, the dependency list and the search window on an object or a
// folder that another user deleted, or gave another ID, after it was listed. Each tool reports
// the failure its own way (the change journal tools say the function is not available, the
// others show the library's description), opens no window, and gives back the pointer, the
// progress bar, the tool buttons and the main window.
#include <functional>

#include <QDir>
#include <QLineEdit>
#include <QTextEdit>

#include "FaultFixture.h"
#include "documentation/frmDocumentation.h"
#include "explorer/frmProperties.h"
#include "tools/frmAnalyze.h"
#include "tools/frmDep.h"
#include "tools/frmDocumentationJournal.h"
#include "tools/frmJournal.h"
#include "tools/frmSearchByID.h"

namespace faults {
namespace {

// The tests follow one pattern: list and select an object through the windows, change the
// repository behind their back with a Spoil, press one tool, then check the message box and that
// nothing stays open, disabled or altered. The selection has to come first, since the fault under
// test is a window holding an ID that no longer leads anywhere. Parameterized suites cover the
// main window's object tools, its folder tools, the dependency list and the search window; single
// tests cover the cases where a tool still succeeds or answers differently.
const QString kNotAvailable = QStringLiteral("Function not available for your Metadata version");

using Spoil = std::function<void(const TestProject&)>;

// Nothing is deleted here. The returned closure keeps its own copy of the ID, so a case can be
// built long before the test that runs it has a project.
Spoil deleted(const QString& id)
{
    return [id](const TestProject& p) { p.deleteObject(id); };
}

// Replaces the first two characters with "F0" and keeps the rest, so the length stays the same:
// "ABCD" would become "F0CD". The object lives on, but a look-up by the listed ID misses it.
Spoil newID(const QString& id)
{
    return [id](const TestProject& p) { p.changeID(id, QStringLiteral("F0") + id.mid(2)); };
}

// For cases whose shortcut has no reachable target from the start, so there is nothing to change
// after the listing.
const Spoil nothing = [](const TestProject&) {};

// Covers the six windows that the object and folder tools could open. The search window is not
// among them, so an open search does not count.
bool anyToolWindowLoaded()
{
    return frmProperties::isLoaded() || frmJournal::isLoaded() || frmDep::isLoaded() || frmAnalyze::isLoaded() ||
           frmDocumentation::isLoaded() || frmDocumentationJournal::isLoaded();
}

struct ObjectToolCase {
    const char* name;
    QString folder;
    QString row;
    // Runs after the row is selected and before the button is pressed.
    Spoil spoil;
    int button;
    QString message;
    MsgIcon icon;
    friend void PrintTo(const ObjectToolCase& c, std::ostream* os) { *os << c.name << ", button " << c.button; }
};

class ObjectToolOnAGoneRow : public FaultTest, public ::testing::WithParamInterface<ObjectToolCase> {};

// The button is pressed without listing the folder again, so the tool works from the row as it was
// shown before the fault.
TEST_P(ObjectToolOnAGoneRow, ReportsItAndOpensNothing)
{
    const ObjectToolCase& c = GetParam();
    openMain();
    listFolder(c.folder);
    clickRow(c.row);
    c.spoil(project);
    // Taken just before the press, so the comparison below shows whether the tool gave back every
    // button it switched off, whatever their states were.
    const auto tools = toolStates();

    main->Toolbar1_ButtonClick(c.button);

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, c.message);
    EXPECT_EQ(boxes.last().icon, c.icon);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Ordavel"));
    EXPECT_FALSE(anyToolWindowLoaded());
    EXPECT_EQ(toolStates(), tools);
    // Button 6 leaves its waiting text in the status line after the box; for the other buttons the
    // status text is not checked.
    if (c.button == 6) {
        EXPECT_EQ(main->statusText(), QStringLiteral("Please be patient..."));
    }
    expectPutBack();
}

// Five tools with two faults each give cases 0 to 9, and the five shortcut cases below follow as
// 10 to 14.
std::vector<ObjectToolCase> objectToolCases()
{
    std::vector<ObjectToolCase> cases;
    const struct {
        const char* name;
        int button;
    } buttons[] = {{"Properties", 5}, {"ChangeJournal", 6}, {"Components", 8}, {"Dependents", 9}, {"Recurring", 10}};
    for (const auto& b : buttons) {
        // Button 6 differs from the other four in both text and icon, and its text does not name
        // the object. The fault makes no difference: a deletion and a new ID lead to the same
        // message, since both make the old ID unknown.
        const QString message = b.button == 6 ? kNotAvailable : notFound(kRevenue, 4);
        const MsgIcon icon = b.button == 6 ? MsgIcon::Information : MsgIcon::Critical;
        cases.push_back({b.name, kMetrics, kRevenue, deleted(kRevenue), b.button, message, icon});
        cases.push_back({b.name, kMetrics, kRevenue, newID(kRevenue), b.button, message, icon});
    }
    // Shortcuts whose target is gone: only the tools that read the target fail.
    const auto targetGone = QStringLiteral("The target of shortcut '%1' was not found.");
    cases.push_back({"PropertiesTargetDeleted", kMetrics, kRevenueShortcut, deleted(kRevenue), 5,
                     targetGone.arg(QStringLiteral("S Rev")), MsgIcon::Critical});
    // An empty result and not a failed read: the box has no icon, and it names the shortcut
    // itself, not the deleted target.
    cases.push_back({"JournalTargetDeleted", kMetrics, kRevenueShortcut, deleted(kRevenue), 6,
                     QStringLiteral("No journal found for S Rev"), MsgIcon::None});
    cases.push_back({"PropertiesNoTarget", kBroken, kTargetless, nothing, 5, targetGone.arg(QStringLiteral("Targetless")),
                     MsgIcon::Critical});
    // Components and dependents of a shortcut without a target are simply none, so these two
    // expect the plain "No ... found" box where the properties tool expects a critical one.
    cases.push_back({"ComponentsNoTarget", kBroken, kDangling, nothing, 8, QStringLiteral("No components found for Dangling"),
                     MsgIcon::None});
    cases.push_back({"DependentsNoTarget", kBroken, kDangling, nothing, 9, QStringLiteral("No dependents found for Dangling"),
                     MsgIcon::None});
    return cases;
}

// The index keeps the names unique, which GoogleTest requires: each tool name in the loop is used
// for two faults, giving for example Properties_0 and Properties_1.
std::string objectToolCaseName(const ::testing::TestParamInfo<ObjectToolCase>& info)
{
    return std::string(info.param.name) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Faults, ObjectToolOnAGoneRow, ::testing::ValuesIn(objectToolCases()), objectToolCaseName);

enum class Choice { TreeNode, ListRow };

struct FolderToolCase {
    int button;
    Choice choice;
    bool deleted;
    friend void PrintTo(const FolderToolCase& c, std::ostream* os)
    {
        *os << "button " << c.button << (c.deleted ? ", deleted" : ", new ID");
    }
};

class FolderToolOnAGoneFolder : public FaultTest, public ::testing::WithParamInterface<FolderToolCase> {};

// "Reports" was chosen (its node clicked, or its row in its parent's list) before it went.
TEST_P(FolderToolOnAGoneFolder, ReportsItAndOpensNothing)
{
    const FolderToolCase& c = GetParam();
    openMain();
    // Both ways end with Reports chosen, but from different places. The tree way must expand
    // Public before the node can be clicked; the list way clicks Public, so that Reports appears
    // as a row and the tree still stands on its parent.
    if (c.choice == Choice::TreeNode) {
        expandNode(kPublic);
        clickNode(kReports);
    } else {
        clickNode(kPublic);
        clickRow(kReports);
    }
    (c.deleted ? deleted(kReports) : newID(kReports))(project);
    const auto tools = toolStates();

    main->Toolbar1_ButtonClick(c.button);

    ASSERT_EQ(boxes.count(), 1);
    // Folders are looked up as type 8, where the metric in the object cases is type 4.
    EXPECT_EQ(boxes.last().text, notFound(kReports, 8));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Ordavel"));
    EXPECT_FALSE(anyToolWindowLoaded());
    EXPECT_EQ(toolStates(), tools);
    // No document was made for a folder that is not there.
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Template.doc")});
    expectPutBack();
}

// Four buttons, two ways of choosing and two faults make 16 cases, so no tool is tested with only
// one kind of choice.
std::vector<FolderToolCase> folderToolCases()
{
    std::vector<FolderToolCase> cases;
    for (int button : {12, 13, 14, 16})
        for (Choice choice : {Choice::TreeNode, Choice::ListRow})
            for (bool deleted : {true, false})
                cases.push_back({button, choice, deleted});
    return cases;
}

// Button, choice and fault together identify a case, as in Button12NodeDeleted, so no index is
// needed here.
std::string folderToolCaseName(const ::testing::TestParamInfo<FolderToolCase>& info)
{
    return "Button" + std::to_string(info.param.button) +
           (info.param.choice == Choice::TreeNode ? "Node" : "Row") + (info.param.deleted ? "Deleted" : "NewID");
}

INSTANTIATE_TEST_SUITE_P(Faults, FolderToolOnAGoneFolder, ::testing::ValuesIn(folderToolCases()), folderToolCaseName);

// The dependents of Revenue, listed; then one of its rows goes.
class DependencyListFault : public FaultTest {
protected:
    // Uses EXPECT because the ASSERT macros return without a value and so do not compile in a
    // function that returns one. Callers must therefore check the pointer with ASSERT_NE before
    // using it.
    frmDep* openDependents()
    {
        openMain();
        listFolder(kMetrics);
        clickRow(kRevenue);
        main->Toolbar1_ButtonClick(9);
        frmDep* dep = frmDep::loadedInstance();
        EXPECT_NE(dep, nullptr);
        return dep;
    }
    // Rows count from 1, so the result can go straight to selectPosition. An ID that is not listed
    // gives nullopt, not a position of 0.
    static std::optional<int> depRow(const frmDep& dep, const QString& id)
    {
        const ReportListModel* model = dep.listView()->listModel();
        for (int i = 1; i <= model->count(); ++i) {
            if (model->text(i, frmDep::kID) == id)
                return i;
        }
        return std::nullopt;
    }
    // Copies the cells of each row, so that a list taken before a tool runs can be compared with
    // the one shown afterwards.
    static QList<QStringList> rows(const frmDep& dep)
    {
        QList<QStringList> all;
        const ReportListModel* model = dep.listView()->listModel();
        for (int i = 1; i <= model->count(); ++i)
            all << model->cells(i);
        return all;
    }
};

struct DepCase {
    int button;
    bool deleted;
    friend void PrintTo(const DepCase& c, std::ostream* os)
    {
        *os << "button " << c.button << (c.deleted ? ", deleted" : ", new ID");
    }
};

class DependencyListRowGone : public DependencyListFault, public ::testing::WithParamInterface<DepCase> {};

// Caption, rows and status are saved before the fault. A tool that began to rebuild the list for
// Margin and then failed would show up as a difference in one of them.
TEST_P(DependencyListRowGone, ReportsItAndKeepsTheList)
{
    const DepCase& c = GetParam();
    frmDep* dep = openDependents();
    ASSERT_NE(dep, nullptr);
    const QString caption = dep->windowTitle();
    ASSERT_EQ(caption, QStringLiteral("Dependents of Metric 'Revenue'"));
    // Found by ID, so the test does not depend on the order in which the dependents are listed.
    const auto margin = depRow(*dep, kMargin);
    ASSERT_TRUE(margin.has_value());
    dep->listView()->selectPosition(*margin);
    const auto before = rows(*dep);
    const QString status = dep->statusText();
    (c.deleted ? deleted(kMargin) : newID(kMargin))(project);

    dep->Toolbar1_ButtonClick(c.button);

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, notFound(kMargin, 4));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(dep->windowTitle(), caption);
    EXPECT_EQ(rows(*dep), before);
    EXPECT_EQ(dep->statusText(), status);
    EXPECT_FALSE(frmProperties::isLoaded());
    EXPECT_TRUE(dep->isEnabled());
    expectPutBack();
}

// Buttons 1, 3, 4 and 5 act on the selected row and have to find it again. The export, button 7,
// works from the list itself and has its own test below.
INSTANTIATE_TEST_SUITE_P(Faults, DependencyListRowGone,
                         ::testing::Values(DepCase{1, true}, DepCase{1, false}, DepCase{3, true}, DepCase{3, false},
                                           DepCase{4, true}, DepCase{4, false}, DepCase{5, true}, DepCase{5, false}),
                         [](const ::testing::TestParamInfo<DepCase>& info) {
                             return "Button" + std::to_string(info.param.button) +
                                    (info.param.deleted ? "Deleted" : "NewID");
                         });

// The export writes what the list shows, also when its objects have gone since.
TEST_F(DependencyListFault, ExportWritesTheListAfterItsObjectsWent)
{
    frmDep* dep = openDependents();
    ASSERT_NE(dep, nullptr);
    project.deleteObject(kMargin);
    project.deleteObject(kSalesReport);
    dep->Toolbar1_ButtonClick(7);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Export completed to "))) << boxes.last().text.toStdString();
    // The workbook takes its name from the caption of the list, which openDependents leaves as
    // "Dependents of Metric 'Revenue'".
    EXPECT_TRUE(QFile::exists(programFolder.filePath(QStringLiteral("Dependents of Metric 'Revenue'.xlsx"))));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    dep->unloadForm();
    expectPutBack(Bar::Emptied);
}

// The properties of a listed shortcut whose target went meanwhile: the window opens with what can
// be read, holds the main window and the dependency list, and gives both back.
TEST_F(DependencyListFault, PropertiesOfAShortcutWhoseTargetWent)
{
    openMain();
    listFolder(kReports);
    clickRow(kSalesReport);
    // Starts from the components of the sales report instead of openDependents, because the list
    // needs the shortcut as a row while Revenue still exists.
    main->Toolbar1_ButtonClick(8);
    frmDep* dep = frmDep::loadedInstance();
    ASSERT_NE(dep, nullptr);
    const auto shortcutRow = depRow(*dep, kRevenueShortcut);
    ASSERT_TRUE(shortcutRow.has_value());
    // While the target exists the list shows the target's name for the shortcut. The window title
    // checked below uses the shortcut's own name, "S Rev".
    EXPECT_EQ(dep->listView()->listModel()->text(*shortcutRow, frmDep::kName), QStringLiteral("Revenue"));
    project.deleteObject(kRevenue);
    dep->listView()->selectPosition(*shortcutRow);

    dep->Toolbar1_ButtonClick(1);
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    frmProperties* properties = frmProperties::loadedInstance();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->windowTitle(), QStringLiteral("Properties of Metric Shortcut 'S Rev'"));
    // The name is empty with the target gone, while description, ID and path still come from the
    // shortcut.
    EXPECT_EQ(properties->txtName->text(), QString());
    EXPECT_EQ(properties->TxtDesc->text(), QStringLiteral("S Rev description"));
    EXPECT_EQ(properties->txtID->text(), kRevenueShortcut);
    EXPECT_EQ(properties->txtPath->text(), QStringLiteral("\\Faults\\Public\\Metrics\\S Rev"));
    // Both windows must be locked while the properties are open; otherwise the checks after
    // unloadForm would pass without anything having been given back.
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(dep->isEnabled());

    properties->unloadForm();
    EXPECT_TRUE(dep->isEnabled());
    expectPutBack();
}

// The search window found Revenue; then it went.
class SearchFault : public FaultTest {
protected:
    // Needs openMain first, since the window is opened with the main window's button 3. It returns
    // with the search already run, so the found object is in place before a test spoils it.
    frmSearchByID* search(const QString& id)
    {
        main->Toolbar1_ButtonClick(3);
        frmSearchByID* window = frmSearchByID::loadedInstance();
        EXPECT_NE(window, nullptr);
        window->txtObjID->setText(id);
        window->btnSearch_Click();
        return window;
    }
};

struct SearchCase {
    int button;
    bool deleted;
    friend void PrintTo(const SearchCase& c, std::ostream* os)
    {
        *os << "button " << c.button << (c.deleted ? ", deleted" : ", new ID");
    }
};

class SearchToolOnAGoneObject : public SearchFault, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchToolOnAGoneObject, ReportsItAndOpensNothing)
{
    const SearchCase& c = GetParam();
    openMain();
    frmSearchByID* window = search(kRevenue);
    ASSERT_NE(window, nullptr);
    // Proves that the search succeeded, so the message expected later comes from the tool's own
    // look-up and not from an earlier miss.
    ASSERT_EQ(window->txtObjName->toPlainText(), QStringLiteral("Revenue"));
    (c.deleted ? deleted(kRevenue) : newID(kRevenue))(project);

    window->Toolbar1_ButtonClick(c.button);

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, notFound(kRevenue, 4));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_FALSE(frmDep::isLoaded());
    EXPECT_TRUE(window->isEnabled());
    expectPutBack();
}

// Buttons 1 to 3 look the object up again and fail alike. Button 5 does not, so the journal tests
// below cover it separately.
INSTANTIATE_TEST_SUITE_P(Faults, SearchToolOnAGoneObject,
                         ::testing::Values(SearchCase{1, true}, SearchCase{1, false}, SearchCase{2, true},
                                           SearchCase{2, false}, SearchCase{3, true}, SearchCase{3, false}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             return "Button" + std::to_string(info.param.button) +
                                    (info.param.deleted ? "Deleted" : "NewID");
                         });

// The change journal button uses the object the search found without a new look-up: a deleted
// object has no journal left.
TEST_F(SearchFault, JournalOfAFoundObjectThatWasDeleted)
{
    openMain();
    frmSearchByID* window = search(kRevenue);
    ASSERT_NE(window, nullptr);
    project.deleteObject(kRevenue);
    // No critical box here: the object is still held by the window, and only its journal comes
    // back empty.
    window->Toolbar1_ButtonClick(5);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("No journal found for Revenue"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::None);
    EXPECT_FALSE(frmJournal::isLoaded());
    expectPutBack();

    // Searched again, it is not found.
    boxes.clear();
    window->btnSearch_Click();
    EXPECT_EQ(window->txtObjName->toPlainText(), QStringLiteral("Object not found!"));
    // A search that finds nothing also switches off the tool, so the stale object cannot be used
    // from this button any more.
    EXPECT_FALSE(window->toolButton(1)->isEnabled());
    EXPECT_TRUE(boxes.empty());
    expectPutBack();
}

// Given another ID, the found object still reads its own journal, whose changes name it as it was.
TEST_F(SearchFault, JournalOfAFoundObjectGivenAnotherID)
{
    openMain();
    frmSearchByID* window = search(kRevenue);
    ASSERT_NE(window, nullptr);
    // The same change of ID as in newID, made directly because this test is not parameterized.
    project.changeID(kRevenue, QStringLiteral("F0") + kRevenue.mid(2));
    window->Toolbar1_ButtonClick(5);
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    frmJournal* journal = frmJournal::loadedInstance();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->windowTitle(), QStringLiteral("Change Journal for Metric 'Revenue'"));
    const ReportListModel& model = *journal->listView()->listModel();
    QStringList rows;
    // Joins columns 1 and 4 of each row into one string, so a single comparison checks the
    // content, the number of rows and their order: bob's change above ann's creation.
    for (int i = 1; i <= model.count(); ++i)
        rows << model.text(i, 1) + u'|' + model.text(i, 4);
    EXPECT_EQ(rows, (QStringList{"bob|Change", "ann|Create"}));
    // With the journal open the status line must be empty, unlike after the refused journal in
    // ObjectToolOnAGoneRow, where the waiting text stays.
    EXPECT_EQ(main->statusText(), QString());
    journal->unloadForm();
    expectPutBack();
}

// Closing one window that holds the main window must not free it under another that still does.
TEST_F(SearchFault, ThePropertiesWindowKeepsTheMainWindowLockedWhenTheSearchCloses)
{
    openMain();
    ASSERT_NE(search(kRevenue), nullptr);
    listFolder(kMetrics);
    clickRow(kCost);
    main->Toolbar1_ButtonClick(5);
    ASSERT_TRUE(frmProperties::isLoaded());
    // The main window is checked before the search closes, between the two closings and after the
    // last one. The middle check is the one that matters: it fails if closing the search enables
    // the main window regardless of the properties window.
    EXPECT_FALSE(main->isEnabled());
    frmSearchByID::unload();
    EXPECT_FALSE(main->isEnabled());
    frmProperties::unload();
    EXPECT_TRUE(main->isEnabled());
    expectPutBack();
}

} // namespace
} // namespace faults
