// The main toolbar's object tools: captions, nothing-found messages and failures, for a plain
// row and a shortcut row.
#include <QLineEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "explorer/ObjectTools.h"
#include "explorer/frmProperties.h"
#include "tools/JournalRequest.h"
#include "tools/SampleProject.h"
#include "tools/frmDep.h"
#include "tools/frmJournal.h"
#include "tools/frmSearchByID.h"
#include "ui/WaitCursor.h"

namespace {

// Puts a row in the main list, clicks a toolbar position through ObjectTools::ButtonClick and
// judges the click by the window it opened, the message box recorded and the modMain variables it
// filled. outcome() does one such round and unloads the windows again, so one main window can
// serve a whole table of rows and buttons. Other tests call ButtonClick directly and leave windows
// open, to see what a second click does to them. The list is cleared before another row is
// selected in the same test.
class ObjectToolsTest : public sample::ToolWindowTest {
protected:
    // The caption of the window the button opened, or the text of the message it showed.
    QString outcome(int button)
    {
        // A message left from an earlier click would otherwise be taken for the outcome of this
        // one.
        boxes.clear();
        ObjectTools::ButtonClick(*main, button);
        EXPECT_FALSE(isWaitCursorShown()) << button;
        EXPECT_FALSE(main->progressBar()->isVisible()) << button;
        QString result;
        // A message takes precedence over a window, and its prefix keeps it from passing for a
        // caption. If there is neither, the result is empty and matches no case in the table.
        if (!boxes.empty()) {
            result = QStringLiteral("box: ") + boxes.last().text;
        } else if (button == 5 && frmProperties::isLoaded()) {
            result = frmProperties::loadedInstance()->windowTitle();
        } else if (button == 6 && frmJournal::isLoaded()) {
            result = frmJournal::loadedInstance()->windowTitle();
        } else if (frmDep::isLoaded()) {
            // Buttons 8, 9 and 10 share this window, so only the caption tells them apart.
            result = frmDep::loadedInstance()->windowTitle();
        }
        // Needed before the next round, whose isLoaded() checks would otherwise find this round's
        // window.
        testsupport::unloadToolWindows();
        return result;
    }
};

TEST_F(ObjectToolsTest, CaptionsAndMessagesByRow)
{
    struct Case {
        QString id;
        int button;
        QString expected;
    };
    const Case cases[] = {
        {sample::kRevenue, 5, QStringLiteral("Properties of Metric 'Revenue'")},
        {sample::kRevenue, 6, QStringLiteral("Change Journal for Metric 'Revenue'")},
        {sample::kRevenue, 8, QStringLiteral("box: No components found for Revenue")},
        {sample::kRevenue, 9, QStringLiteral("Dependents of Metric 'Revenue'")},
        {sample::kRevenue, 10, QStringLiteral("Recurring dependents of Metric 'Revenue'")},
        {sample::kMargin, 8, QStringLiteral("Components of Metric 'Margin'")},
        // A shortcut row: Properties and Change Journal name the target, the dependency tools the
        // shortcut itself; the type text is the row's.
        {sample::kRevenueShortcut, 5, QStringLiteral("Properties of Metric Shortcut 'Revenue'")},
        {sample::kRevenueShortcut, 6, QStringLiteral("Change Journal for Metric Shortcut 'Revenue'")},
        {sample::kRevenueShortcut, 8, QStringLiteral("box: No components found for S Rev")},
        {sample::kRevenueShortcut, 9, QStringLiteral("Dependents of Metric Shortcut 'S Rev'")},
        {sample::kRevenueShortcut, 10, QStringLiteral("Recurring dependents of Metric Shortcut 'S Rev'")},
        {sample::kLonely, 6, QStringLiteral("box: No journal found for Lonely")},
        {sample::kLonely, 9, QStringLiteral("box: No dependents found for Lonely")},
        {sample::kLonely, 10, QStringLiteral("box: No recurring dependents found for Lonely")},
    };
    for (const Case& c : cases) {
        main->listView()->listModel()->clear();
        selectMainRow(c.id);
        EXPECT_EQ(outcome(c.button), c.expected) << c.id.toStdString() << " button " << c.button;
        // The id handed over is the row's own. For the shortcut row with button 5 the caption
        // names the target, Revenue, yet this still holds the shortcut's id.
        EXPECT_EQ(modMain::strObjectID, c.id);
    }
}

TEST_F(ObjectToolsTest, NothingFoundKeepsTheModeButHandsOverTheEmptyResult)
{
    selectMainRow(sample::kMargin);
    ObjectTools::ButtonClick(*main, 9);
    ASSERT_TRUE(frmDep::isLoaded());
    // Set by the successful request for dependents. It is the mode that the failed request for
    // components below must leave alone.
    EXPECT_TRUE(modMain::bDependents);

    main->listView()->listModel()->clear();
    selectMainRow(sample::kRevenue);
    ObjectTools::ButtonClick(*main, 8);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No components found for Revenue")});
    EXPECT_EQ(boxes.last().icon, MsgIcon::None);
    // Button 8 asks for components, but with none found the flag keeps the value of the list still
    // open. The target, in contrast, already names the new object.
    EXPECT_TRUE(modMain::bDependents);
    EXPECT_EQ(modMain::objDepTarget->ID(), sample::kRevenue);
    // The open list still shows its last request.
    EXPECT_EQ(frmDep::loadedInstance()->windowTitle(), QStringLiteral("Dependents of Metric 'Margin'"));

    main->listView()->listModel()->clear();
    selectMainRow(sample::kLonely);
    ObjectTools::ButtonClick(*main, 9);
    // A request for dependents hands its object over as the source, one for components as the
    // target.
    EXPECT_EQ(as<IObjectInfo>(modMain::objDepSource)->ID(), sample::kLonely);
    // The empty result is still handed over as a collection with a count of 0.
    EXPECT_EQ(modMain::objRelated->Count(), 0);
}

TEST_F(ObjectToolsTest, HandOverVariablesOfEachTool)
{
    selectMainRow(sample::kRevenueShortcut);
    ObjectTools::ButtonClick(*main, 5);
    // Both ends of the shortcut are handed over: the row's own object here, and the shortcut that
    // knows its target in the next line.
    EXPECT_EQ(modMain::objSelected->ID(), sample::kRevenueShortcut);
    EXPECT_EQ(modMain::objShortcut->TargetID(), sample::kRevenue);
    EXPECT_EQ(modMain::strObjectType, QStringLiteral("18"));
    testsupport::unloadToolWindows();

    // The row is still selected after the Properties window is unloaded, so it is not selected
    // again.
    ObjectTools::ButtonClick(*main, 6);
    EXPECT_EQ(as<IObjectInfo>(modMain::objJournalSource)->ID(), sample::kRevenueShortcut);
    EXPECT_EQ(main->statusText(), QString()); // the journal window empties it as it loads
}

TEST_F(ObjectToolsTest, SearchByIdOnlyShowsTheWindow)
{
    // No row is selected here: this button does not work on an object.
    ObjectTools::ButtonClick(*main, 3);
    ASSERT_TRUE(frmSearchByID::isLoaded());
    frmSearchByID* search = frmSearchByID::loadedInstance();
    EXPECT_TRUE(search->isVisible());
    EXPECT_TRUE(modMain::bSearchOpen);
    // The main window stays usable beside the search window.
    EXPECT_TRUE(main->isEnabled());
    // Again while open: the same window, with its last state.
    search->txtObjID->setText(QStringLiteral("kept"));
    ObjectTools::ButtonClick(*main, 3);
    // The same instance must come back; a new one would have lost the text typed above.
    EXPECT_EQ(frmSearchByID::loadedInstance(), search);
    EXPECT_EQ(search->txtObjID->text(), QStringLiteral("kept"));
}

TEST_F(ObjectToolsTest, OtherPositionsAndAMissingSelectionDoNothing)
{
    for (int pos : {0, 2, 4, 7, 11, 15, 17}) {
        ObjectTools::ButtonClick(*main, pos);
        // The one form counted is the main window itself.
        EXPECT_TRUE(FormBase::loadedForms().size() == 1) << pos;
    }
    // These positions do open windows, so the selection is removed to show that they need one.
    // Position 3 is left out because it opens without a selection.
    main->listView()->clearSelection();
    for (int pos : {5, 6, 8, 9, 10})
        ObjectTools::ButtonClick(*main, pos);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FormBase::loadedForms().size(), 1);
}

TEST_F(ObjectToolsTest, AnObjectGoneSinceTheListWasFilledIsReported)
{
    // Added by hand with an id that matches no object, so the row can be selected but looking it
    // up fails.
    main->listView()->listModel()->append({QStringLiteral("Gone"), QStringLiteral("Metric"), {},
                                           QStringLiteral("FFFF0000000000000000000000000000"), QStringLiteral("4"), {}});
    // Positions start at 1, so the count is the position of the row just added.
    clickMainRow(main->listView()->listModel()->count());
    for (int pos : {5, 8, 9, 10}) {
        boxes.clear();
        ObjectTools::ButtonClick(*main, pos);
        // Fatal, because the checks below read the last box. Exactly one means the failure is
        // reported once.
        ASSERT_EQ(boxes.count(), 1) << pos;
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical) << pos;
        EXPECT_FALSE(boxes.last().text.isEmpty()) << pos;
        EXPECT_EQ(FormBase::loadedForms().size(), 1) << pos;
        EXPECT_TRUE(main->isEnabled()) << pos;
        EXPECT_FALSE(isWaitCursorShown()) << pos;
        EXPECT_FALSE(main->progressBar()->isVisible()) << pos;
    }
    boxes.clear();
    // Kept out of the loop because the journal button answers differently: the same missing object
    // gives an information box saying the function is not available, not a critical one.
    ObjectTools::ButtonClick(*main, 6);
    EXPECT_EQ(boxes.texts(), QStringList{JournalRequest::kNotAvailable});
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
}

} // namespace
