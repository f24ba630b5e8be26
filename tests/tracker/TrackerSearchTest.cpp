// The GO button: criteria turned into a search, the classic list, the status and the states.
#include <functional>
#include <ostream>

#include <QDateEdit>
#include <QLocale>
#include <QProgressBar>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "tracker/TrackerProject.h"
#include "tracker/TrackerStatusBar.h"
#include "ui/WaitCursor.h"

namespace {

using trackerproject::TrackerTest;
using trackerproject::custom;
using trackerproject::dates;

// The name's column in the classic list, counted from 1 as in the model's text(); in the list
// returned by cells() the same value is at index 1.
constexpr int kName = 2;

// Every object of the project but its root folder.
const QStringList kEverything{
    "Objects", "Attr", "Consol", "Doc", "Early", "Drill", "T1", "T2", "T3", "Revenue Fact", "Cost Fact", "Flt",
    "Hier", "Revenue", "Revenue", /* the shortcut shows its target's name */ "Prm", "Hidden Report", "Tmpl"};

// One row of the table below. choose works on a freshly opened tracker, so a control it leaves
// alone keeps its starting state: all types and no date.
struct CriteriaCase {
    const char* name;
    std::function<void(frmObjectTracker&)> choose;
    // The mode expected after the search: 0 for no date, 1 for created on a day, 2 for created in
    // a period, 3 for modified on a day, 4 for modified in a period.
    qint16 dateMode;
    QStringList names; // the names listed, in any order
};

// Names the case in test logs by its table row, not by its bytes.
void PrintTo(const CriteriaCase& c, std::ostream* os) { *os << c.name; }

// The tracker's fixture already derives from the test base class, so the parameter comes in
// through the interface class alone.
class Criteria : public TrackerTest, public ::testing::WithParamInterface<CriteriaCase> {};

TEST_P(Criteria, ListTheObjectsTheyDescribe)
{
    const CriteriaCase& c = GetParam();
    c.choose(*tracker);
    tracker->CmdGo_Click();
    EXPECT_EQ(tracker->dateMode(), c.dateMode);
    QStringList listed = column(tracker->listView2(), kName);
    // A copy, because the parameter is const and sorting works in place. Sorting removes the order
    // but keeps duplicates: "Revenue" is expected twice among the 18 names, once for the metric
    // and once for its shortcut, so losing either one fails.
    QStringList expected = c.names;
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(tracker->foundCount(), expected.size());
    // Finding nothing is told by a plain box and not by the status. The export button is disabled
    // because this window has not found anything yet; after an earlier find it would stay enabled.
    if (expected.isEmpty()) {
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("No objects found."));
        EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
        EXPECT_EQ(boxes.last().icon, MsgIcon::None);
        EXPECT_FALSE(tracker->cmdXLS()->isEnabled());
    } else {
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(tracker->statusText(), QString::number(expected.size()) + QStringLiteral(" objects found."));
        EXPECT_TRUE(tracker->cmdXLS()->isEnabled());
    }
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_FALSE(tracker->dependentsShown());
}

// The three custom cases that name rows split rows 0 to 11 between them: 2 + 3 + 11 = 16 objects.
// The other two of the 18, the folder and the shortcut, appear only when no type is chosen. The
// last function turns each case's name into part of the test's name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Combinations, Criteria,
    ::testing::Values(
        CriteriaCase{"AllTypesNoDate", [](frmObjectTracker&) {}, 0, kEverything},
        CriteriaCase{"CustomFacts", [](frmObjectTracker& t) { custom(t, {4}); }, 0, {"Revenue Fact", "Cost Fact"}},
        // Shortcuts are of their own type: a metric's shortcut is not a metric.
        CriteriaCase{"CustomMetricsAndReports", [](frmObjectTracker& t) { custom(t, {7, 9}); }, 0,
                     {"Revenue", "Early", "Hidden Report"}},
        CriteriaCase{"CustomEveryOtherType",
                     [](frmObjectTracker& t) { custom(t, {0, 1, 2, 3, 5, 6, 8, 10, 11}); }, 0,
                     {"Attr", "Consol", "Doc", "Drill", "Flt", "Hier", "Prm", "T1", "T2", "T3", "Tmpl"}},
        CriteriaCase{"CustomWithNoRowTakesEveryType", [](frmObjectTracker& t) { custom(t, {}); }, 0, kEverything},
        CriteriaCase{"AllAfterCustomIgnoresTheRows",
                     [](frmObjectTracker& t) {
                         // Row 4 is selected before "All" is chosen, so a search that still looked
                         // at the rows would list two facts instead of 18 objects.
                         custom(t, {4});
                         t.optAll()->setChecked(true);
                     },
                     0, kEverything},
        // The day runs from its midnight to the next, that midnight left out.
        CriteriaCase{"CreatedOnADay",
                     [](frmObjectTracker& t) { dates(t, t.optCreation(), false, QDate(2024, 3, 5)); }, 1,
                     {"Attr", "Consol"}},
        // A period runs from the midnight of its first day to the midnight after its last.
        CriteriaCase{"CreatedInAPeriod",
                     [](frmObjectTracker& t) {
                         // Early, created at 23:59:59 on the 4th, is inside the first day. Doc,
                         // created at 00:00 on the 6th, is inside too, because the period ends at
                         // the midnight that starts the 7th.
                         dates(t, t.optCreation(), true, QDate(2024, 3, 4), QDate(2024, 3, 6));
                     },
                     2, {"Early", "Attr", "Consol", "Doc"}},
        CriteriaCase{"CreatedInAPeriodOfOneDayFindsThatDay",
                     [](frmObjectTracker& t) {
                         // With equal dates the period is still a full day, from 00:00 on the 5th
                         // up to 00:00 on the 6th. Attr stands on the first instant and Consol on
                         // the last second; Doc falls on the excluded end.
                         dates(t, t.optCreation(), true, QDate(2024, 3, 5), QDate(2024, 3, 5));
                     },
                     2, {"Attr", "Consol"}},
        CriteriaCase{"CreatedInAPeriodEndingTheDayBefore",
                     [](frmObjectTracker& t) {
                         // One second decides: Early at 23:59:59 on the 4th is in, Attr at 00:00
                         // on the 5th is out.
                         dates(t, t.optCreation(), true, QDate(2024, 3, 1), QDate(2024, 3, 4));
                     },
                     2, {"Early"}},
        CriteriaCase{"ModifiedOnADay",
                     [](frmObjectTracker& t) { dates(t, t.optModified(), false, QDate(2024, 4, 1)); }, 3,
                     {"Attr", "Consol"}},
        CriteriaCase{"ModifiedOnTheDayOfCreationFindsNothing",
                     [](frmObjectTracker& t) { dates(t, t.optModified(), false, QDate(2024, 3, 5)); }, 3, {}},
        CriteriaCase{"ModifiedInAPeriod",
                     [](frmObjectTracker& t) {
                         // Early was modified in the last second of 31 March and Doc at the first
                         // instant of 2 April, so both end days must be covered in full.
                         dates(t, t.optModified(), true, QDate(2024, 3, 31), QDate(2024, 4, 2));
                     },
                     4, {"Early", "Attr", "Consol", "Doc"}},
        CriteriaCase{"ModifiedInAPeriodOfOneDayFindsThatDay",
                     [](frmObjectTracker& t) {
                         // Attr at 08:00 and Consol at 23:59:59 belong to 1 April; Doc, modified
                         // one second after Consol, does not.
                         dates(t, t.optModified(), true, QDate(2024, 4, 1), QDate(2024, 4, 1));
                     },
                     4, {"Attr", "Consol"}},
        CriteriaCase{"TypesAndDatesTogether",
                     [](frmObjectTracker& t) {
                         // Both criteria must hold. Row 9 also covers the Hidden Report, but that
                         // was created in 2023; Attr was created in the period but is not of a
                         // chosen type.
                         custom(t, {1, 9});
                         dates(t, t.optCreation(), true, QDate(2024, 3, 1), QDate(2024, 3, 31));
                     },
                     2, {"Consol", "Early"}},
        // No criterion is checked: a period that ends before it starts is searched as given.
        CriteriaCase{"BackwardsPeriod",
                     [](frmObjectTracker& t) {
                         // The search runs from 00:00 on the 6th to 00:00 on the 5th, which no
                         // time can satisfy. The user sees the usual "No objects found." box and
                         // no error.
                         dates(t, t.optCreation(), true, QDate(2024, 3, 6), QDate(2024, 3, 4));
                     },
                     2, {}}),
    [](const ::testing::TestParamInfo<CriteriaCase>& info) { return std::string(info.param.name); });

using ClassicListTest = TrackerTest;

TEST_F(ClassicListTest, RowsCarryTheObjectAndTheShortcutShowsItsTarget)
{
    tracker->CmdGo_Click();
    ReportListView* list = tracker->listView2();
    ASSERT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isHidden());
    EXPECT_TRUE(tracker->listView1()->isHidden());
    EXPECT_TRUE(tracker->listView3()->isHidden());
    ReportListModel* model = list->listModel();
    // Rows count from 1, so 0 can stand for "not listed". The ASSERT_GT after each lookup must
    // come before the row is used.
    const auto rowOf = [model](const QString& id) {
        for (int i = 1; i <= model->count(); ++i)
            if (model->text(i, 3) == id)
                return i;
        return 0;
    };
    const int revenue = rowOf(trackerproject::kRevenue);
    ASSERT_GT(revenue, 0);
    // The metric has two comments but the cell shows only the first. The last cell tells whether
    // the object is hidden.
    EXPECT_EQ(model->cells(revenue),
              (QStringList{"Metric", "Revenue", trackerproject::kRevenue, "V1", "\\Tracker\\Objects\\Revenue", "admin",
                           // The system's short date and long time (tests run in en_US); midnight
                           // shows the date alone.
                           "7/1/23 2:30:00 PM", "7/2/23", "Revenue description",
                           "first comment", "False"}));
    EXPECT_EQ(model->iconKey(revenue), QStringLiteral("Metric"));

    const int shortcut = rowOf(trackerproject::kShortcut);
    ASSERT_GT(shortcut, 0);
    // These indexes count from 0, one less than the model's columns: cells[5] is the owner, column
    // 6. Type, path and description are the shortcut's own; only the name is taken from the
    // target.
    const QStringList cells = model->cells(shortcut);
    EXPECT_EQ(cells[0], QStringLiteral("Metric Shortcut"));
    EXPECT_EQ(model->iconKey(shortcut), QStringLiteral("Metric Shortcut"));
    EXPECT_EQ(cells[1], QStringLiteral("Revenue"));
    EXPECT_EQ(cells[4], QStringLiteral("\\Tracker\\Objects\\Revenue Shortcut"));
    EXPECT_EQ(cells[5], QString()); // no owner: the cell stays empty
    EXPECT_EQ(cells[8], QStringLiteral("Shortcut description"));
    EXPECT_EQ(cells[9], QString()); // no comments
    EXPECT_EQ(cells[10], QStringLiteral("False"));
    EXPECT_EQ(model->cells(rowOf(trackerproject::kHiddenReport)).at(10), QStringLiteral("True"));
}

TEST_F(ClassicListTest, LastResultOnTopAndSelected)
{
    // Results come oldest first: Early, Attr, Consol.
    dates(*tracker, tracker->optCreation(), true, QDate(2024, 3, 1), QDate(2024, 3, 5));
    tracker->CmdGo_Click();
    // Each result is put in above the one before, so the oldest, Early, ends at the bottom and the
    // selected first row is the newest.
    EXPECT_EQ(column(tracker->listView2(), kName), (QStringList{"Consol", "Attr", "Early"}));
    EXPECT_EQ(tracker->listView2()->selectedPosition(), 1);
    EXPECT_EQ(tracker->statusText(), QStringLiteral("3 objects found."));
    EXPECT_FALSE(tracker->trackerStatusBar().progressBar()->isVisible());
    EXPECT_EQ(tracker->fromDateText(), QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat));
}

TEST_F(ClassicListTest, OneObjectHasNoSingular)
{
    custom(*tracker, {11});
    tracker->CmdGo_Click();
    EXPECT_EQ(tracker->statusText(), QStringLiteral("1 objects found."));
}

TEST_F(ClassicListTest, NothingFoundAfterAFindKeepsStatusAndExportButton)
{
    custom(*tracker, {4});
    tracker->CmdGo_Click();
    ASSERT_EQ(tracker->statusText(), QStringLiteral("2 objects found."));
    // The selection of row 4 still stands; the date, long before any object was created, is what
    // empties the result.
    dates(*tracker, tracker->optCreation(), false, QDate(1990, 1, 1));
    tracker->CmdGo_Click();
    EXPECT_EQ(tracker->listView2()->listModel()->count(), 0);
    EXPECT_EQ(tracker->listView1()->listModel()->count(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{"No objects found."});
    // Status and foundCount() part ways here: the text still tells of the earlier two objects
    // while the count is 0. Code that needs the result of the last search must read the count.
    EXPECT_EQ(tracker->statusText(), QStringLiteral("2 objects found."));
    EXPECT_TRUE(tracker->cmdXLS()->isEnabled());
    EXPECT_EQ(tracker->foundCount(), 0);
}

TEST_F(ClassicListTest, ASearchThatCannotRunIsReportedAndTheWindowStaysUsable)
{
    // The session is shared by the program, so a copy is kept and put back straight after the
    // click, before the first ASSERT could end the test and leave later tests without one.
    const auto session = modMain::objSession;
    modMain::objSession.reset();
    tracker->CmdGo_Click();
    modMain::objSession = session;
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_TRUE(tracker->cmdGo()->isEnabled());
    // The error box is dropped so that the next check sees only what the second search reports.
    // That search must find all 18 objects, which shows that the failed one left nothing behind to
    // hinder it.
    boxes.clear();
    tracker->CmdGo_Click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(tracker->foundCount(), kEverything.size());
}

} // namespace
