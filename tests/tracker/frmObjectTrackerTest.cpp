// The tracker window: its initial state, the option handlers, the main-window lock, resizing.
#include <algorithm>
#include <ostream>
#include <functional>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "TextClipping.h"
#include "tracker/TrackerProject.h"
#include "tracker/TrackerStatusBar.h"
#include "ui/FitText.h"
#include "ui/Twips.h"

namespace {

using trackerproject::TrackerTest;

// QWidget::palette() picks the colour group from the widget's present state, so for a disabled
// widget this reads the Disabled entry. A colour set for the active group alone would not be seen
// here.
QColor textColour(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

using TrackerWindowTest = TrackerTest;

// The fixture has already opened the tracker when the body starts, so every line reads the
// untouched window. The values here are the baseline for the later tests, which prove a handler
// ran, or did not run, by comparing with them.
TEST_F(TrackerWindowTest, OpensLockedOverTheMainWindowInItsInitialState)
{
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(tracker->windowTitle(), QStringLiteral("Object Tracker"));
    EXPECT_TRUE(tracker->isVisible());
    EXPECT_TRUE(tracker->optAll()->isChecked());
    EXPECT_FALSE(tracker->listObjType()->isEnabled());
    EXPECT_EQ(tracker->listObjType()->count(), 12);
    // Compared letter by letter, so a change to the caption has to be made here too. Index 7 is
    // the eighth of the 12 entries.
    EXPECT_EQ(tracker->listObjType()->item(7)->text(), QStringLiteral("Metric (inlc. Subtotals & Functions)"));
    EXPECT_TRUE(tracker->listObjType()->selectedItems().isEmpty());
    EXPECT_TRUE(tracker->optNone()->isChecked());
    // Fixed is preset although it is still disabled. Choosing a date option therefore finds a mode
    // already selected, which is what the CreatedWithFixed row below relies on.
    EXPECT_TRUE(tracker->optFixed()->isChecked());
    EXPECT_FALSE(tracker->optFixed()->isEnabled());
    EXPECT_FALSE(tracker->optInterval()->isEnabled());
    EXPECT_FALSE(tracker->dateFrom()->isEnabled());
    EXPECT_FALSE(tracker->dateTo()->isEnabled());
    // Capital "From": the handlers write "Date from:" or "Date:" instead. This exact spelling
    // therefore shows that none of them has touched the label yet.
    EXPECT_EQ(tracker->lblTF()->text(), QStringLiteral("Date From:"));
    EXPECT_EQ(textColour(tracker->lblTF()), frmObjectTracker::designGreyColour());
    EXPECT_EQ(textColour(tracker->lblTT()), frmObjectTracker::designGreyColour());
    EXPECT_TRUE(tracker->optClassic()->isChecked());
    EXPECT_EQ(textColour(tracker->optDocu()), frmObjectTracker::designGreyColour());
    EXPECT_TRUE(tracker->text1()->toPlainText().startsWith(QStringLiteral("Classic \"Tavrel\" style - Type")));
    EXPECT_FALSE(tracker->listView1()->isVisible());
    EXPECT_FALSE(tracker->listView2()->isVisible());
    EXPECT_FALSE(tracker->listView3()->isVisible());
    EXPECT_FALSE(tracker->cmdXLS()->isEnabled());
    EXPECT_TRUE(tracker->cmdGo()->isEnabled());
    EXPECT_FALSE(tracker->depButton()->isVisible());
    EXPECT_TRUE(tracker->statusText().isEmpty());
    EXPECT_FALSE(tracker->trackerStatusBar().progressBar()->isVisible());
    // The bar has to be a child of the status bar itself, so that it is drawn and moved together
    // with it.
    EXPECT_EQ(tracker->trackerStatusBar().progressBar()->parentWidget(), tracker->trackerStatusBar().statusBar());

    // Both pickers on today, within 1980..2100.
    for (const QDateEdit* picker : {tracker->dateFrom(), tracker->dateTo()}) {
        EXPECT_EQ(picker->date(), QDate::currentDate());
        EXPECT_EQ(picker->minimumDate(), QDate(1980, 1, 1));
        EXPECT_EQ(picker->maximumDate(), QDate(2100, 12, 31));
    }
}

// A date outside the range is moved to the nearest edge rather than ignored: 31 December 1979
// becomes 1 January 1980, and 1 January 2101 becomes 31 December 2100.
TEST_F(TrackerWindowTest, PickersStopAtTheEdgesOfTheirRange)
{
    tracker->dateFrom()->setDate(QDate(1979, 12, 31));
    EXPECT_EQ(tracker->dateFrom()->date(), QDate(1980, 1, 1));
    tracker->dateTo()->setDate(QDate(2101, 1, 1));
    EXPECT_EQ(tracker->dateTo()->date(), QDate(2100, 12, 31));
    // The edges themselves are kept, years in full.
    tracker->dateFrom()->setDate(QDate(2100, 12, 31));
    EXPECT_EQ(tracker->dateFrom()->date(), QDate(2100, 12, 31));
    // The date value alone would also pass with a two-digit year on display. The text contains
    // "2100" only if the format shows four digits.
    EXPECT_TRUE(tracker->dateFrom()->text().contains(QStringLiteral("2100")));
}

TEST_F(TrackerWindowTest, ClosingGivesTheMainWindowBackAndTheNextOpeningStartsAfresh)
{
    // Moves the type option, the date option and a picker away from their defaults, so that
    // anything kept from this window would show up in the next one.
    tracker->optCustom()->setChecked(true);
    tracker->optModified()->setChecked(true);
    tracker->dateFrom()->setDate(QDate(2020, 1, 1));
    tracker->close();
    // The test body runs no event loop, so pending deleteLater() calls are carried out by hand.
    // The checks below then see the state after the deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmObjectTracker::isLoaded());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(main->isVisible());

    // Reopens the tracker through the main window's own toolbar handler, which also has to set the
    // lock again. From here on "again" is used, because the fixture's tracker was set for the
    // window closed above.
    main->Toolbar4_ButtonClick();
    frmObjectTracker* again = frmObjectTracker::loadedInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(again->optAll()->isChecked());
    EXPECT_TRUE(again->optNone()->isChecked());
    EXPECT_EQ(again->dateFrom()->date(), QDate::currentDate());
}

// The state of the date controls after a sequence of choices.
struct DateControlsCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // consist of letters, digits or underscores.
    const char* name;
    // Applied to a freshly opened window, so a row that needs an earlier choice has to make it
    // itself.
    std::function<void(frmObjectTracker&)> choose;
    bool fixedEnabled, intervalEnabled, fromEnabled, toEnabled;
    // False stands for grayTextColour(), the grey the handlers set, and not for the
    // designGreyColour() of the untouched window.
    bool fromBlack, toBlack;
    // Compared exactly, including the lower-case "from" that tells a handler's caption from the
    // initial one.
    const char* fromCaption;
};

// Names the case in test logs by its table row, not by its bytes.
void PrintTo(const DateControlsCase& c, std::ostream* os) { *os << c.name; }

class DateControls : public TrackerTest, public ::testing::WithParamInterface<DateControlsCase> {};

// Runs one row: makes its choices, then compares both mode options, both pickers and both labels.
// Checking the whole set each time catches a handler that updates one control and forgets its
// partner.
TEST_P(DateControls, FollowTheChoices)
{
    const DateControlsCase& c = GetParam();
    c.choose(*tracker);
    EXPECT_EQ(tracker->optFixed()->isEnabled(), c.fixedEnabled);
    EXPECT_EQ(tracker->optInterval()->isEnabled(), c.intervalEnabled);
    EXPECT_EQ(tracker->dateFrom()->isEnabled(), c.fromEnabled);
    EXPECT_EQ(tracker->dateTo()->isEnabled(), c.toEnabled);
    EXPECT_EQ(textColour(tracker->lblTF()),
              c.fromBlack ? frmObjectTracker::blackColour() : frmObjectTracker::grayTextColour());
    EXPECT_EQ(textColour(tracker->lblTT()), c.toBlack ? frmObjectTracker::blackColour() : frmObjectTracker::grayTextColour());
    EXPECT_EQ(tracker->lblTF()->text(), QString::fromLatin1(c.fromCaption));
}

// setChecked() emits toggled() but not clicked(), so these rows pass only if the window reacts to
// the change of state and not just to a mouse click.
const auto created = [](frmObjectTracker& t) { t.optCreation()->setChecked(true); };
// Follows the order a user is bound to: Interval is disabled until a date option has been chosen.
const auto interval = [](frmObjectTracker& t) {
    t.optCreation()->setChecked(true);
    t.optInterval()->setChecked(true);
};

// Fixed mode uses the first picker alone with the caption "Date:", interval mode uses both with
// "Date from:". The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Choices, DateControls,
    ::testing::Values(
        DateControlsCase{"CreatedWithFixed", created, true, true, true, false, true, false, "Date:"},
        DateControlsCase{"ModifiedWithFixed", [](frmObjectTracker& t) { t.optModified()->setChecked(true); }, true,
                         true, true, false, true, false, "Date:"},
        DateControlsCase{"Interval", interval, true, true, true, true, true, true, "Date from:"},
        DateControlsCase{"NoneAfterIntervalKeepsTheCaption",
                         [](frmObjectTracker& t) {
                             interval(t);
                             // None switches off the options, the pickers and the black labels,
                             // but leaves the caption as the interval mode wrote it.
                             t.optNone()->setChecked(true);
                         },
                         false, false, false, false, false, false, "Date from:"},
        DateControlsCase{"ModifiedAgainRestoresTheInterval",
                         [](frmObjectTracker& t) {
                             interval(t);
                             t.optNone()->setChecked(true);
                             // Interval is not chosen again here. It must have stayed selected
                             // under None, so that Modified brings back both pickers at once.
                             t.optModified()->setChecked(true);
                         },
                         true, true, true, true, true, true, "Date from:"},
        DateControlsCase{"FixedAfterInterval",
                         [](frmObjectTracker& t) {
                             interval(t);
                             // Leaving the interval mode has to undo its part: the second picker
                             // is disabled, its label turns grey and the caption shrinks to
                             // "Date:".
                             t.optFixed()->setChecked(true);
                         },
                         true, true, true, false, true, false, "Date:"}),
    [](const ::testing::TestParamInfo<DateControlsCase>& info) { return std::string(info.param.name); });

TEST_F(TrackerWindowTest, HandlersActOnlyForTheirSelectedOption)
{
    // Called while their option is not the chosen one, the handlers change nothing.
    tracker->OptCustom_Click();
    EXPECT_FALSE(tracker->listObjType()->isEnabled());
    tracker->OptInterval_Click();
    tracker->OptCreation_Click();
    EXPECT_FALSE(tracker->dateTo()->isEnabled());
    EXPECT_FALSE(tracker->optInterval()->isEnabled());
    // Had a handler gone past its check, the caption would now read "Date:" or "Date from:".
    EXPECT_EQ(tracker->lblTF()->text(), QStringLiteral("Date From:"));
    tracker->OptDocu_Click();
    EXPECT_EQ(textColour(tracker->optDocu()), frmObjectTracker::designGreyColour());
}

TEST_F(TrackerWindowTest, TypeAndStyleOptions)
{
    tracker->optCustom()->setChecked(true);
    EXPECT_TRUE(tracker->listObjType()->isEnabled());
    tracker->listObjType()->item(4)->setSelected(true);
    tracker->optAll()->setChecked(true);
    EXPECT_FALSE(tracker->listObjType()->isEnabled());
    // Going back to All disables the list but keeps its selection, so a later return to Custom
    // finds the earlier picks.
    EXPECT_TRUE(tracker->listObjType()->item(4)->isSelected());

    // A text box draws its contents with the Text role, not with the WindowText role that
    // textColour() reads.
    const auto text = [](const QPlainTextEdit* box) { return box->palette().color(QPalette::Text); };
    // One choice has to recolour four widgets: the chosen option and its description turn black,
    // the other pair turns grey. Both directions are tried, as each has its own handler to get
    // right.
    tracker->optDocu()->setChecked(true);
    EXPECT_EQ(textColour(tracker->optDocu()), frmObjectTracker::blackColour());
    EXPECT_EQ(text(tracker->text2()), frmObjectTracker::blackColour());
    EXPECT_EQ(textColour(tracker->optClassic()), frmObjectTracker::grayTextColour());
    EXPECT_EQ(text(tracker->text1()), frmObjectTracker::grayTextColour());
    tracker->optClassic()->setChecked(true);
    EXPECT_EQ(textColour(tracker->optClassic()), frmObjectTracker::blackColour());
    EXPECT_EQ(text(tracker->text1()), frmObjectTracker::blackColour());
    EXPECT_EQ(textColour(tracker->optDocu()), frmObjectTracker::grayTextColour());
    EXPECT_EQ(text(tracker->text2()), frmObjectTracker::grayTextColour());
}

TEST_F(TrackerWindowTest, ListsFollowTheOuterSizeAndNeverGoNegative)
{
    tracker->resize(twipsToPixelsX(15000), twipsToPixelsY(9000));
    // Called directly, so the checks do not depend on when the resize event arrives.
    tracker->Form_Resize();
    const QRect outer = tracker->frameGeometry();
    const int statusTwips = tracker->trackerStatusBar().heightTwips();
    for (const ReportListView* list : {tracker->listView1(), tracker->listView2(), tracker->listView3()}) {
        // The rule works on the outer size, frame included: an outer width of 15000 twips gives
        // lists of 15000 - 450 = 14550. Positions are whole pixels, so the result may be off by
        // one pixel's worth of twips.
        EXPECT_NEAR(pixelsToTwipsX(list->width()), pixelsToTwipsX(outer.width()) - 450, twipsPerPixelX());
        EXPECT_NEAR(pixelsToTwipsY(list->height()), pixelsToTwipsY(outer.height()) - 3600 - statusTwips,
                    twipsPerPixelY());
        EXPECT_NEAR(pixelsToTwipsY(list->y()), 3000, twipsPerPixelY());
    }
    tracker->resize(20, 20);
    tracker->Form_Resize();
    // Too low for the rule: the lists get no height rather than a negative one.
    EXPECT_EQ(tracker->listView2()->height(), 0);
    // The window system may refuse a width of 20 pixels, so the expected value comes from the real
    // frame. At 15 twips per pixel, 20 pixels are 300 twips, and 300 - 450 is negative, which must
    // end as 0.
    EXPECT_EQ(tracker->listView2()->width(),
              std::max(0, twipsToPixelsX(pixelsToTwipsX(tracker->frameGeometry().width()) - 450)));
}

// The bar covers the whole text panel from the first opening on, not only after a resize.
TEST_F(TrackerWindowTest, TheProgressBarCoversItsPanelOnOpening)
{
    tracker->show();
    QApplication::processEvents();
    const QLabel* panel = tracker->trackerStatusBar().statusBar()->findChild<QLabel*>(QStringLiteral("statusText"));
    ASSERT_NE(panel, nullptr);
    // A child widget that was never laid out has Qt's default width of 100. A larger value shows
    // that the layout has run and that the comparison below means something.
    ASSERT_GT(panel->width(), 100);
    const QProgressBar* bar = tracker->trackerStatusBar().progressBar();
    EXPECT_EQ(bar->width(), panel->width() - 2);
    // The panel grows with the window, and the bar has to follow and keep the same difference of
    // two pixels.
    tracker->resize(tracker->width() + 200, tracker->height());
    QApplication::processEvents();
    EXPECT_EQ(bar->width(), panel->width() - 2);
}

// The criteria panel's captions: where one needs a smaller size, its whole group takes it.
TEST_F(TrackerWindowTest, CaptionsOfAGroupShareOneSizeAndNothingIsCutOff)
{
    tracker->show();
    QApplication::processEvents();
    // The order matters: the list is compared position by position with the group that
    // fitTextGroups() returns at the end.
    const QList<QWidget*> captions{tracker->optAll(),    tracker->optCustom(),   tracker->optNone(),
                                   tracker->optCreation(), tracker->optModified(), tracker->optFixed(),
                                   tracker->optInterval(), tracker->lblTF(),       tracker->lblTT(),
                                   tracker->optClassic(),  tracker->optDocu()};
    const QList<QWidget*> descriptions{tracker->text1(), tracker->text2()};
    for (const QList<QWidget*>& group : {captions, descriptions}) {
        for (const QWidget* w : group) {
            SCOPED_TRACE(w->objectName().toStdString());
            // Sizes are compared within a group only; captions and descriptions may end up at
            // different sizes.
            EXPECT_EQ(w->font().pointSizeF(), group.first()->font().pointSizeF());
            EXPECT_EQ(testsupport::clippedText(w), "");
        }
    }
    // Readable: a group shrinks only as far as its tightest box needs.
    EXPECT_GE(tracker->optCustom()->font().pointSizeF(), 7);
    EXPECT_GE(tracker->text2()->font().pointSizeF(), 7);
    // The groups as a check of the shown window finds them.
    const auto groups = fitTextGroups(tracker);
    EXPECT_EQ(groups.value(QStringLiteral("criteria captions")), captions);
    EXPECT_EQ(groups.value(QStringLiteral("style descriptions")), descriptions);
}

} // namespace
