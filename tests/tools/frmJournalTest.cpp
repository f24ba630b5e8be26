// The change journal window: its rows, their order, refills and its close.
#include <QProgressBar>

#include <gtest/gtest.h>

#include "explorer/ObjectTools.h"
#include "listing/DateTimeText.h"
#include "tools/ChangeJournalRow.h"
#include "tools/JournalRequest.h"
#include "tools/SampleProject.h"
#include "tools/frmJournal.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {

// Toolbar position that the tests pass to ObjectTools::ButtonClick to ask for the selected
// object's journal.
constexpr int kJournal = 6;

// Selects an object in the main list, clicks the journal tool and reads the window that results.
// Requests that end in a message instead of a window click the tool directly and look at boxes,
// the status text and isLoaded.
class frmJournalTest : public sample::ToolWindowTest {
protected:
    // The row must be selected before the click, which names no object itself. A second call while
    // the window is open returns the same window, refilled.
    frmJournal* open(const QString& id)
    {
        selectMainRow(id);
        ObjectTools::ButtonClick(*main, kJournal);
        return frmJournal::loadedInstance();
    }
    // Positions count from 1, with the newest entry at 1.
    static QStringList row(const frmJournal* journal, int position)
    {
        return journal->listView()->listModel()->cells(position);
    }
};

TEST_F(frmJournalTest, OneRowPerEntryNewestOnTopWithTheChangeMadeToThisObject)
{
    // Starting from a text that is not empty makes the later check meaningful: opening the journal
    // has to clear it.
    main->setStatusText(QStringLiteral("something"));
    frmJournal* journal = open(sample::kRevenue);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->windowTitle(), QStringLiteral("Change Journal for Metric 'Revenue'"));
    EXPECT_TRUE(journal->isVisible());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(journal->listView()->listModel()->columns(), ChangeJournalRow::Headers());
    ASSERT_EQ(journal->listView()->listModel()->count(), 5);
    // Base time of the entries; each expected row adds its day. Erin's day 4 gives 5 March 2023,
    // 10:00.
    const QDateTime t0(QDate(2023, 3, 1), QTime(10, 0));
    // One expected row in column order, with the time held as a number of days after t0.
    struct Expected {
        const char* user;
        int day;
        const char* machine;
        const char* changeType;
        const char* transaction;
        const char* comment;
    };
    // Entries alice, bob, carol, dave, erin were inserted in that order, each at the top.
    const Expected expected[] = {
        {"erin", 4, "PC5", "Other", "Save", ""},            // an ID that differs in case does not match
        {"dave", 3, "PC4", "Other", "Delete", ""},          // only another object changed
        {"carol", 2, "PC3", "Other", "Other", ""},          // no changes; unknown transaction type
        {"bob", 1, "PC2", "Change", "Save", "c1"},          // the last matching change; the first change's comment
        {"alice", 0, "PC1", "Create", "Save", "created"},
    };
    // The array counts from 0 and the list from 1, so expected[0], erin, is compared with position
    // 1. The user name is printed when a row differs.
    for (int i = 0; i < 5; ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(row(journal, i + 1),
                  (QStringList{QString::fromLatin1(e.user), DateTimeText(t0.addDays(e.day)), QString::fromLatin1(e.machine),
                               QString::fromLatin1(e.changeType), QString::fromLatin1(e.transaction),
                               QString::fromLatin1(e.comment)}))
            << e.user;
    }
    EXPECT_EQ(journal->listView()->selectedPosition(), 1);
    EXPECT_EQ(main->statusText(), QString());
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_FALSE(main->progressBar()->isVisible());
    // While the journal is open these main window tools stay locked; closing it releases them.
    for (int pos : {5, 6, 8, 9, 10, 12, 13, 14, 16})
        EXPECT_FALSE(main->isToolButtonEnabled(pos)) << pos;
}

TEST_F(frmJournalTest, AShortcutRowNamesItsTargetInTheCaption)
{
    frmJournal* journal = open(sample::kRevenueShortcut);
    ASSERT_NE(journal, nullptr);
    // The caption combines the target's type and name with the word Shortcut; the shortcut's own
    // name does not appear.
    EXPECT_EQ(journal->windowTitle(), QStringLiteral("Change Journal for Metric Shortcut 'Revenue'"));
    ASSERT_EQ(journal->listView()->listModel()->count(), 1);
    EXPECT_EQ(row(journal, 1).first(), QStringLiteral("frank"));
    // The shortcut itself stays available in the shared state after opening, and it leads to the
    // object named in the caption.
    EXPECT_EQ(modMain::objShortcut->TargetID(), sample::kRevenue);
}

TEST_F(frmJournalTest, AnEmptyJournalNamesTheObjectItselfAndOpensNothing)
{
    // The text is emptied so that the waiting message found below must come from this click.
    main->setStatusText({});
    selectMainRow(sample::kLonely);
    ObjectTools::ButtonClick(*main, kJournal);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No journal found for Lonely")});
    EXPECT_EQ(boxes.last().icon, MsgIcon::None);
    EXPECT_FALSE(frmJournal::isLoaded());
    // The waiting text stays when no window opens, whereas a successful opening clears it. The
    // wait cursor is taken away in both cases.
    EXPECT_EQ(main->statusText(), QStringLiteral("Please be patient..."));
    EXPECT_FALSE(isWaitCursorShown());
}

TEST_F(frmJournalTest, AProjectWithoutAChangeJournalReportsTheFunctionAsUnavailable)
{
    // Kept so that the session can be put back right after the click. That happens before the
    // first assertion, because a failed ASSERT leaves the test at once and would skip it.
    const auto sales = modMain::objSession;
    sample::project().logIn({.project = sample::kNoJournalProject});
    selectMainRow(sample::kNoJournalMetric);
    ObjectTools::ButtonClick(*main, kJournal);
    modMain::objSession = sales;
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Function not available for your Metadata version"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_EQ(boxes.last().title, QString::fromLatin1(kProgramTitle));
    EXPECT_FALSE(frmJournal::isLoaded());
    EXPECT_EQ(main->statusText(), QStringLiteral("Please be patient..."));
    EXPECT_FALSE(isWaitCursorShown());
}

TEST_F(frmJournalTest, AFailedLookUpIsReportedTheSameWay)
{
    // Adds a row by hand whose ID belongs to no object in the project, so the failure arises in
    // the look-up and not in the selection.
    main->listView()->listModel()->append({QStringLiteral("Gone"), QStringLiteral("Metric"), {},
                                           QStringLiteral("FFFF0000000000000000000000000000"), QStringLiteral("4"), {}});
    // Positions start at 1, so the count is also the position of the row just appended.
    clickMainRow(main->listView()->listModel()->count());
    ObjectTools::ButtonClick(*main, kJournal);
    EXPECT_EQ(boxes.texts(), QStringList{JournalRequest::kNotAvailable});
    EXPECT_FALSE(frmJournal::isLoaded());
}

TEST_F(frmJournalTest, ARequestWhileOpenShowsTheNewObjectsJournal)
{
    frmJournal* journal = open(sample::kRevenue);
    // The main list can be clicked while the window is open.
    frmJournal* again = open(sample::kRevenueShortcut);
    // The same window is reused. The count of 1 below also shows that Revenue's five rows were
    // removed and not added to.
    EXPECT_EQ(again, journal);
    EXPECT_EQ(journal->windowTitle(), QStringLiteral("Change Journal for Metric Shortcut 'Revenue'"));
    ASSERT_EQ(journal->listView()->listModel()->count(), 1);
    EXPECT_EQ(row(journal, 1).first(), QStringLiteral("frank"));
}

TEST_F(frmJournalTest, ClosingGivesTheToolsBack)
{
    // A folder row selected: the folder tools come back too.
    frmJournal* journal = open(sample::kRevenue);
    // Set after opening, because the flag's value at closing decides whether tools 12, 13, 14 and
    // 16 come back.
    modMain::bFolderSelected = true;
    journal->close();
    EXPECT_FALSE(frmJournal::isLoaded());
    for (int pos : {5, 6, 8, 9, 10, 12, 13, 14, 16})
        EXPECT_TRUE(main->isToolButtonEnabled(pos)) << pos;

    // Opening again locks all the tools anew, so the checks below do not just see what the first
    // close left behind.
    journal = open(sample::kRevenue);
    modMain::bFolderSelected = false;
    journal->close();
    for (int pos : {5, 6, 8, 9, 10})
        EXPECT_TRUE(main->isToolButtonEnabled(pos)) << pos;
    // Without a selected folder these four stay locked, while the five object tools above return.
    for (int pos : {12, 13, 14, 16})
        EXPECT_FALSE(main->isToolButtonEnabled(pos)) << pos;
}

TEST_F(frmJournalTest, ResizeFollowsTheOuterSizeAndMinimizingLeavesIt)
{
    frmJournal* journal = open(sample::kRevenue);
    journal->resize(900, 400);
    // Calling the handler directly makes the list follow at once, without waiting for a resize
    // event to be delivered.
    journal->Form_Resize();
    const QSize size = journal->listView()->size();
    // The list is measured against the outer frame, title bar and borders included, less 500 twips
    // in height and 100 in width. One pixel of tolerance absorbs rounding.
    EXPECT_NEAR(size.height(), journal->frameGeometry().height() - twipsToPixelsY(500), 1);
    EXPECT_NEAR(size.width(), journal->frameGeometry().width() - twipsToPixelsX(100), 1);
    // Minimized, a resize leaves the list as it was.
    journal->showMinimized();
    // If the window did not really minimize, the size check at the end would test nothing.
    ASSERT_TRUE(journal->isMinimized());
    journal->resize(500, 300);
    journal->Form_Resize();
    EXPECT_EQ(journal->listView()->size(), size);
}

} // namespace
