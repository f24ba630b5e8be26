// The documentation style and the dependents listing of the tracker.
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "tracker/TrackerProject.h"

namespace {

using trackerproject::TrackerTest;
using trackerproject::custom;

// The rows of one object (by the ID column), top first: label and value.
QList<QPair<QString, QString>> rowsOf(const ReportListModel& model, const QString& id, QStringList* heading = nullptr)
{
    // The model counts rows and columns from 1: column 2 is the ID, 4 the property type and 5 its
    // value.
    QList<QPair<QString, QString>> rows;
    for (int i = 1; i <= model.count(); ++i) {
        if (model.text(i, 2) != id)
            continue;
        rows.append({model.text(i, 4), model.text(i, 5)});
        // Each matching row overwrites the heading, so the last one stands; with no match the
        // caller's list is left as it was. cells() gives a list counted from 0, so mid(0, 3) takes
        // columns 1 to 3: name, ID and type.
        if (heading)
            *heading = model.cells(i).mid(0, 3);
    }
    return rows;
}

using DocumentationListTest = TrackerTest;

TEST_F(DocumentationListTest, FactsGetTheirTablesAndColumnAndShortcutsOnlyTheCommonRows)
{
    // Row 4 selects the two facts and row 7 the metric, three objects in all. Their rows number 4
    // + 4 + 9 = 17, which is why the status below cannot be read as a row count.
    custom(*tracker, {4, 7});
    tracker->optDocu()->setChecked(true);
    tracker->CmdGo_Click();
    EXPECT_FALSE(tracker->listView1()->isHidden());
    EXPECT_TRUE(tracker->listView2()->isHidden());
    const ReportListModel& model = *tracker->listView1()->listModel();
    EXPECT_EQ(tracker->statusText(), QStringLiteral("3 objects found.")); // objects, not rows
    EXPECT_EQ(tracker->listView1()->selectedPosition(), 1);
    EXPECT_TRUE(model.iconKey(1).isEmpty());

    QStringList heading;
    const auto fact = rowsOf(model, trackerproject::kRevenueFact, &heading);
    EXPECT_EQ(heading, (QStringList{"Revenue Fact", trackerproject::kRevenueFact, "Fact"}));
    ASSERT_EQ(fact.size(), 4);
    EXPECT_EQ(fact[0], qMakePair(QStringLiteral("Description"), QStringLiteral("Revenue Fact description")));
    EXPECT_EQ(fact[1], qMakePair(QStringLiteral("Path"), QStringLiteral("\\Tracker\\Objects\\Revenue Fact")));
    // The column is the fact's expression from the project's definition, and the tables stand in
    // the order they were defined, joined by " || ".
    EXPECT_EQ(fact[2], qMakePair(QStringLiteral("Column"), QStringLiteral("REVENUE_AMT")));
    EXPECT_EQ(fact[3], qMakePair(QStringLiteral("Tables"), QStringLiteral("T1 || T2 || T3")));

    // Without this flag the loop would pass even if the Cost Fact had no "Tables" row. The object
    // is found by name because the project gives it no fixed ID.
    bool sawCostFact = false;
    for (int i = 1; i <= model.count(); ++i) {
        if (model.text(i, 1) == u"Cost Fact" && model.text(i, 4) == u"Tables") {
            EXPECT_EQ(model.text(i, 5), QStringLiteral("T1"));
            sawCostFact = true;
        }
    }
    EXPECT_TRUE(sawCostFact);

    const auto metric = rowsOf(model, trackerproject::kRevenue);
    // The metric has nine rows; only the first and last labels are pinned here, so a change to
    // those between them would not fail this test.
    ASSERT_EQ(metric.size(), 9);
    EXPECT_EQ(metric.first().first, QStringLiteral("Description"));
    EXPECT_EQ(metric.last().first, QStringLiteral("Smart Metric"));
}

TEST_F(DocumentationListTest, ShortcutIsDocumentedAsItselfUnderItsTargetsName)
{
    // No type is chosen, so the search takes every type and the shortcut comes with it.
    tracker->optDocu()->setChecked(true);
    tracker->CmdGo_Click();
    QStringList heading;
    const auto rows = rowsOf(*tracker->listView1()->listModel(), trackerproject::kShortcut, &heading);
    // The name comes from the target, while ID, type, description and path are the shortcut's own.
    // It gets only the two common rows, not the nine of the metric it points to.
    EXPECT_EQ(heading, (QStringList{"Revenue", trackerproject::kShortcut, "Metric Shortcut"}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], qMakePair(QStringLiteral("Description"), QStringLiteral("Shortcut description")));
    EXPECT_EQ(rows[1], qMakePair(QStringLiteral("Path"), QStringLiteral("\\Tracker\\Objects\\Revenue Shortcut")));
    // Hidden objects are documented too.
    EXPECT_EQ(rowsOf(*tracker->listView1()->listModel(), trackerproject::kHiddenReport).size(), 2);
}

TEST_F(DocumentationListTest, SwitchingStyleRebuildsFromANewSearchAndClearsBothLists)
{
    custom(*tracker, {4});
    tracker->CmdGo_Click();
    ASSERT_EQ(tracker->listView2()->listModel()->count(), 2);
    // The name in the top classic row, that is the last result. The same criteria are searched
    // again below, so the documentation list must start with this object too.
    const QString lastResult = tracker->listView2()->listModel()->text(1, 2);
    tracker->optDocu()->setChecked(true);
    tracker->CmdGo_Click();
    // The search empties the classic list although its results go to the other one. The two facts
    // there give 2 x 4 = 8 rows.
    EXPECT_EQ(tracker->listView2()->listModel()->count(), 0);
    EXPECT_EQ(tracker->listView1()->listModel()->count(), 8);
    EXPECT_TRUE(tracker->listView2()->isHidden());
    // The later result's rows stand above the earlier's.
    EXPECT_EQ(tracker->listView1()->listModel()->text(1, 1), lastResult);
    EXPECT_EQ(tracker->listView1()->listModel()->text(1, 4), QStringLiteral("Description"));
}

using DependentsListTest = TrackerTest;

TEST_F(DependentsListTest, OneRowPerDependentOrNullAndRunsStackUp)
{
    // The listing needs no earlier search: the button alone fills and shows the third list.
    tracker->btnDep_Click();
    EXPECT_FALSE(tracker->listView3()->isHidden());
    EXPECT_TRUE(tracker->listView2()->isHidden());
    EXPECT_TRUE(tracker->dependentsShown());
    const ReportListModel& model = *tracker->listView3()->listModel();
    QStringList factDependents, revenueDependents, shortcutRows;
    for (int i = 1; i <= model.count(); ++i) {
        if (model.text(i, 1) == trackerproject::kRevenueFact)
            factDependents << model.text(i, 5);
        if (model.text(i, 1) == trackerproject::kRevenue)
            revenueDependents << model.text(i, 5);
        if (model.text(i, 1) == trackerproject::kShortcut) {
            shortcutRows << model.text(i, 5);
            EXPECT_EQ(model.cells(i).mid(1, 3),
                      (QStringList{"Revenue", "Metric Shortcut", "\\Tracker\\Objects\\Revenue Shortcut"}));
            EXPECT_EQ(model.iconKey(i), QStringLiteral("Metric Shortcut"));
        }
    }
    // Both sides are sorted because the order of dependents is not part of what is checked.
    factDependents.sort();
    QStringList expected{trackerproject::kRevenue, trackerproject::kHiddenReport};
    expected.sort();
    EXPECT_EQ(factDependents, expected);
    // Revenue also has a shortcut pointing to it, but only the Hidden Report, which uses it,
    // counts as a dependent.
    EXPECT_EQ(revenueDependents, QStringList{trackerproject::kHiddenReport});
    // An object without dependents still gets one row, with the text "NULL" in the last column.
    EXPECT_EQ(shortcutRows, QStringList{"NULL"});
    // Kept as a plain number because the model reference follows the live list, whose count grows
    // with the next run.
    const int first = model.count();
    EXPECT_EQ(tracker->foundCount(), first);
    EXPECT_EQ(tracker->statusText(), QString::number(first) + QStringLiteral(" entries."));
    EXPECT_EQ(tracker->listView3()->selectedPosition(), 1);
    EXPECT_TRUE(tracker->cmdXLS()->isEnabled());

    tracker->btnDep_Click();
    // The second run adds its rows to those of the first. foundCount() covers the last run alone,
    // while the status counts the whole list: if one run gives 20 rows, the model then holds 40,
    // foundCount() is 20 and the status reads "40 entries."
    EXPECT_EQ(model.count(), 2 * first);
    EXPECT_EQ(tracker->foundCount(), first);
    EXPECT_EQ(tracker->statusText(), QString::number(2 * first) + QStringLiteral(" entries."));

    // A tracker search hides the listing again and clears the flag; its rows stay.
    tracker->CmdGo_Click();
    // The cleared flag is what brings the export back to the layout of the chosen style. The rows
    // kept in the hidden list mean that a later run would stack on them.
    EXPECT_FALSE(tracker->dependentsShown());
    EXPECT_TRUE(tracker->listView3()->isHidden());
    EXPECT_EQ(model.count(), 2 * first);
}

} // namespace
