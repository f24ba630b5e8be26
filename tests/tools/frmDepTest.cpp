// The dependency list: filling in both modes, drilling, properties, refills and its close.
#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include "explorer/ObjectTools.h"
#include "explorer/frmProperties.h"
#include "tools/SampleProject.h"
#include "tools/frmDep.h"
#include "tools/frmSearchByID.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {

// Fills the dependency list from the main window's three tools and checks its rows, caption,
// status text and effect on the main window. An opener leaves its result in the modMain globals,
// with objRelated for the objects and bDependents for the mode, and the form fills itself from
// there. A loaded form is reused, so a later opener or a drill replaces its rows. Each object goes
// in at the top, so expected names stand in reverse source order. The tests also cover which tools
// and windows return when the list closes.
constexpr int kComponents = 8;
constexpr int kDependents = 9;
constexpr int kRecurring = 10;

// A plain header, for sources larger than a sample project holds.
class FakeItem : public IObjectInfo {
public:
    // The access mask is handed back as given, so a test can choose which items the list treats as
    // inaccessible.
    FakeItem(int n, qint32 access) : m_n(n), m_access(access) {}
    QString Name() const override { return QStringLiteral("Item %1").arg(m_n); }
    QString ID() const override { return QStringLiteral("ID%1").arg(m_n); }
    int Type() const override { return ObjectType::Metric; }
    int SubType() const override { return 1024; }
    QString Description() const override { return {}; }
    QString Path() const override { return QStringLiteral("\\P\\") + Name(); }
    QDateTime CreationTime() const override { return {}; }
    QDateTime ModificationTime() const override { return {}; }
    QString VersionID() const override { return {}; }
    // The getters that throw mark what filling the list must do without: a fill of 40,000 of these
    // items is expected to succeed.
    Ref<IOwner> Owner() const override { throw MetadataError(QStringLiteral("none")); }
    Ref<IStringList> Comments() const override { throw MetadataError(QStringLiteral("none")); }
    bool Hidden() const override { return false; }
    qint32 AccessGranted() const override { return m_access; }
    Ref<IObjectDefinition> Definition() const override { throw MetadataError(QStringLiteral("none")); }
    Ref<IObjectList> Components() const override { throw MetadataError(QStringLiteral("none")); }

private:
    int m_n;
    qint32 m_access;
};

class FakeResult : public IFolder {
public:
    int Count() const override { return static_cast<int>(items.size()); }
    // Positions count from 1, so Item(1) is items[0]. With at(), a position of 0 or past the end
    // throws instead of reading outside the vector.
    Ref<IObjectInfo> Item(int index) const override { return items.at(static_cast<size_t>(index - 1)); }
    Ref<IObjectInfo> FolderInfo() const override { throw MetadataError(QStringLiteral("none")); }
    int ItemCount() const override { return 0; }
    // Public, so that a test can fill the result directly before handing it to the form.
    std::vector<Ref<IObjectInfo>> items;
};

class frmDepTest : public sample::ToolWindowTest {
protected:
    // Opens the dependency list from the main window for a sample object.
    frmDep* open(const QString& id, int button)
    {
        // This stands for a click on a main list row, which matters later: closing the list gives
        // tools back only after such a click.
        selectMainRow(id);
        ObjectTools::ButtonClick(*main, button);
        return frmDep::loadedInstance();
    }
    static QStringList column(const frmDep* dep, int column) { return WindowTest::column(dep->listView(), column); }
    static void selectRow(frmDep* dep, const QString& name)
    {
        const QStringList names = column(dep, frmDep::kName);
        // A failed assertion leaves just this helper, not the test that called it, so the caller
        // goes on with the old selection.
        ASSERT_TRUE(names.contains(name)) << name.toStdString();
        // indexOf() counts from 0 and list positions from 1, hence the added 1. If a name occurs
        // twice, the first row is taken.
        dep->listView()->selectPosition(static_cast<int>(names.indexOf(name)) + 1);
    }
    std::vector<int> enabledMainTools() const
    {
        std::vector<int> enabled;
        // The positions are tried in ascending order, so the result can be compared with a sorted
        // list. They are the same nine that the type count switches.
        for (int pos : {5, 6, 8, 9, 10, 12, 13, 14, 16}) {
            if (main->isToolButtonEnabled(pos))
                enabled.push_back(pos);
        }
        return enabled;
    }
};

TEST_F(frmDepTest, DependentsOutsideGodModeLeaveOutHiddenAndInaccessibleObjects)
{
    // Five objects use Revenue directly. Hidden Report and Locked Report are left out, which gives
    // the three rows below.
    frmDep* dep = open(sample::kRevenue, kDependents);
    ASSERT_NE(dep, nullptr);
    EXPECT_TRUE(modMain::bDepOpen);
    EXPECT_TRUE(modMain::bDependents);
    EXPECT_TRUE(dep->isVisible());
    EXPECT_EQ(dep->windowTitle(), QStringLiteral("Dependents of Metric 'Revenue'"));
    // The source's last object stands on top.
    EXPECT_EQ(column(dep, frmDep::kName),
              (QStringList{QStringLiteral("Audit Report"), QStringLiteral("Sales Report"), QStringLiteral("Margin")}));
    EXPECT_EQ(dep->statusText(), QStringLiteral("3 items found."));
    EXPECT_EQ(dep->listView()->selectedPosition(), 1);
    // The pointer and the bar are back; the main window's tools are off while the list is open.
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_FALSE(main->progressBar()->isVisible());
    EXPECT_TRUE(enabledMainTools().empty());
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(frmDepTest, GodModeListsEveryObjectInBothModes)
{
    // The flag is set before the list is opened, since the filter is applied while the rows are
    // filled.
    modMain::bGodMode = true;
    frmDep* dep = open(sample::kRevenue, kDependents);
    EXPECT_EQ(dep->statusText(), QStringLiteral("5 items found."));
    EXPECT_TRUE(column(dep, frmDep::kName).contains(QStringLiteral("Hidden Report")));
    EXPECT_TRUE(column(dep, frmDep::kName).contains(QStringLiteral("Locked Report")));
    dep->close();

    dep = open(sample::kAuditReport, kComponents);
    // Audit Report uses Hidden Report, Locked Report and Revenue in that order, so they appear
    // here from last to first.
    EXPECT_EQ(column(dep, frmDep::kName), (QStringList{QStringLiteral("Revenue"), QStringLiteral("Locked Report"),
                                                       QStringLiteral("Hidden Report")}));
    EXPECT_EQ(dep->statusText(), QStringLiteral("3 items found."));
}

TEST_F(frmDepTest, ComponentsModeFiltersAndCountsOneItem)
{
    // The values of the last run of the bar (the opener's look-up runs it once before the list).
    int highest = 0, runHighest = 0;
    // A return to 0 ends a run and stores its peak. If the look-up climbs to some value and falls
    // to 0, that peak is stored; when the fill then reaches 1 and falls to 0, `highest` becomes 1.
    // A run that has not gone back to 0 is not stored yet.
    const auto watch = QObject::connect(main->progressBar(), &QProgressBar::valueChanged, [&](int value) {
        if (value == 0 && runHighest > 0) {
            highest = runHighest;
            runHighest = 0;
        }
        runHighest = std::max(runHighest, value);
    });
    frmDep* dep = open(sample::kAuditReport, kComponents);
    // The lambda holds references to this test's local variables, so it must be disconnected
    // before they go out of scope.
    QObject::disconnect(watch);
    EXPECT_FALSE(modMain::bDependents);
    EXPECT_EQ(dep->windowTitle(), QStringLiteral("Components of Grid 'Audit Report'"));
    EXPECT_EQ(column(dep, frmDep::kName), QStringList{QStringLiteral("Revenue")});
    // A single row takes the singular "item".
    EXPECT_EQ(dep->statusText(), QStringLiteral("1 item found."));
    // The bar's range is every component, but it counted only the row listed, and is hidden again.
    EXPECT_GT(main->progressBar()->maximum(), 1);
    EXPECT_EQ(highest, 1);
    EXPECT_FALSE(main->progressBar()->isVisible());

    // The list is still open here, and the opener must fill that same window instead of making
    // another.
    frmDep* again = open(sample::kMargin, kComponents);
    EXPECT_EQ(again, dep);
    EXPECT_EQ(again->statusText(), QStringLiteral("2 items found."));
}

TEST_F(frmDepTest, AShortcutRowShowsItsTargetButCarriesItsOwnHeader)
{
    frmDep* dep = open(sample::kDashboard, kComponents);
    const ReportListModel* model = dep->listView()->listModel();
    // Source order: Sales Report, S Rev; the shortcut was inserted last, so it is on top.
    ASSERT_EQ(model->count(), 2);
    EXPECT_EQ(model->text(1, frmDep::kName), QStringLiteral("Revenue"));
    EXPECT_EQ(model->text(1, frmDep::kType), QStringLiteral("Metric Shortcut"));
    EXPECT_EQ(model->iconKey(1), QStringLiteral("Metric Shortcut"));
    EXPECT_EQ(model->text(1, frmDep::kDesc), QStringLiteral("Shortcut description"));
    // The path is the shortcut's own and ends in "S Rev", although the name column shows the
    // target's name.
    EXPECT_TRUE(model->text(1, frmDep::kPath).endsWith(QStringLiteral("\\Reports\\S Rev")));
    EXPECT_EQ(model->text(1, frmDep::kID), sample::kRevenueShortcut);
    EXPECT_EQ(model->text(1, frmDep::kType1), QStringLiteral("18"));
    // The identity columns are hidden.
    EXPECT_EQ(dep->listView()->shownCells(1).size(), 4);
    EXPECT_TRUE(dep->listView()->isColumnHiddenAt(frmDep::kID));
    EXPECT_TRUE(dep->listView()->isColumnHiddenAt(frmDep::kType1));

    // Properties of that row shows the shortcut itself, under the row's type text.
    dep->Toolbar1_ButtonClick(1);
    ASSERT_TRUE(frmProperties::isLoaded());
    EXPECT_EQ(frmProperties::loadedInstance()->windowTitle(), QStringLiteral("Properties of Metric Shortcut 'S Rev'"));
    // The look-up goes by the row's ID, so it finds the shortcut and not the metric it points to.
    EXPECT_EQ(modMain::objSelected->ID(), sample::kRevenueShortcut);
    // Both windows are disabled while the properties are open and come back when they close.
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(dep->isEnabled());
    frmProperties::loadedInstance()->close();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(dep->isEnabled());
    EXPECT_TRUE(dep->isVisible());
}

TEST_F(frmDepTest, DrillingReplacesTheListInPlace)
{
    frmDep* dep = open(sample::kRevenue, kDependents);
    selectRow(dep, QStringLiteral("Margin"));
    // Buttons 3, 4 and 5 of the list give components, dependents and recurring dependents of the
    // selected row, like 8, 9 and 10 on the main window.
    dep->Toolbar1_ButtonClick(3);
    EXPECT_EQ(dep->windowTitle(), QStringLiteral("Components of Metric 'Margin'"));
    EXPECT_FALSE(modMain::bDependents);
    EXPECT_EQ(column(dep, frmDep::kName), (QStringList{QStringLiteral("Cost"), QStringLiteral("Revenue")}));
    // The global ID moves to the object drilled into, so it no longer names the one the list was
    // opened for.
    EXPECT_EQ(modMain::strObjectID, sample::kMargin);

    selectRow(dep, QStringLiteral("Revenue"));
    dep->Toolbar1_ButtonClick(5);
    EXPECT_EQ(dep->windowTitle(), QStringLiteral("Recurring dependents of Metric 'Revenue'"));
    EXPECT_TRUE(modMain::bDependents);
    EXPECT_TRUE(column(dep, frmDep::kName).contains(QStringLiteral("Dashboard")));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(frmDepTest, ADrillThatFindsNothingLeavesListCaptionAndModeAlone)
{
    frmDep* dep = open(sample::kRevenue, kRecurring);
    const QString caption = dep->windowTitle();
    const QStringList before = column(dep, frmDep::kName);
    // Nothing in the sample project uses Dashboard, so asking for its dependents finds nothing.
    selectRow(dep, QStringLiteral("Dashboard"));
    dep->Toolbar1_ButtonClick(4);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("No dependents found for Dashboard"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::None);
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
    EXPECT_EQ(dep->windowTitle(), caption);
    EXPECT_EQ(column(dep, frmDep::kName), before);
    EXPECT_TRUE(modMain::bDependents);
    // The empty result is kept all the same.
    EXPECT_EQ(modMain::objRelated->Count(), 0);

    boxes.clear();
    selectRow(dep, QStringLiteral("Margin"));
    // This drill succeeds and turns the mode to components, so the empty drill after it is tried
    // in the other mode too.
    dep->Toolbar1_ButtonClick(3);
    EXPECT_TRUE(boxes.empty());
    selectRow(dep, QStringLiteral("Revenue"));
    dep->Toolbar1_ButtonClick(3);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No components found for Revenue")});
    EXPECT_FALSE(modMain::bDependents);
    EXPECT_EQ(dep->windowTitle(), QStringLiteral("Components of Metric 'Margin'"));
}

TEST_F(frmDepTest, ButtonsDoNothingWithoutASelectedRowAndSeparatorsNever)
{
    frmDep* dep = open(sample::kMargin, kComponents);
    const QString caption = dep->windowTitle();
    // The fill has selected row 1, so the selection must be cleared to reach this case.
    dep->listView()->clearSelection();
    // Positions 2 and 6 are separators. The loop stops before 7, the export.
    for (int pos = 1; pos <= 6; ++pos)
        dep->Toolbar1_ButtonClick(pos);
    EXPECT_EQ(dep->windowTitle(), caption);
    EXPECT_FALSE(frmProperties::isLoaded());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dep->toolButton(7)->toolTip(), QStringLiteral("Export to Excel"));
    EXPECT_TRUE(dep->toolButton(2)->isSeparator());
    EXPECT_TRUE(dep->toolButton(6)->isSeparator());
}

TEST_F(frmDepTest, AnOpenerRefillsTheLoadedList)
{
    frmDep* dep = open(sample::kRevenue, kDependents);
    // The second opener changes both the object and the mode while the window stays loaded.
    frmDep* again = open(sample::kMargin, kComponents);
    EXPECT_EQ(again, dep);
    EXPECT_EQ(dep->windowTitle(), QStringLiteral("Components of Metric 'Margin'"));
    EXPECT_EQ(column(dep, frmDep::kName), (QStringList{QStringLiteral("Cost"), QStringLiteral("Revenue")}));
}

TEST_F(frmDepTest, ClosingAfterAMainListClickGivesTheObjectToolsBack)
{
    frmDep* dep = open(sample::kRevenue, kDependents);
    main->setEnabled(false); // the close enables and shows the main window whatever it was
    dep->close();
    EXPECT_FALSE(modMain::bDepOpen);
    EXPECT_FALSE(frmDep::isLoaded());
    EXPECT_TRUE(main->isEnabled());
    // Five of the nine come back; 12, 13, 14 and 16 stay off. Closing the type count, by contrast,
    // turns on all nine.
    EXPECT_EQ(enabledMainTools(), (std::vector<int>{5, 6, 8, 9, 10}));
}

TEST_F(frmDepTest, ClosingBeforeAnyMainListClickLeavesTheNineToolsOff)
{
    // A selected row that was never clicked.
    main->listView()->selectPosition(addMainRow(sample::kRevenue));
    ObjectTools::ButtonClick(*main, kDependents);
    ASSERT_TRUE(frmDep::isLoaded());
    frmDep::loadedInstance()->close();
    EXPECT_TRUE(enabledMainTools().empty());
}

TEST_F(frmDepTest, ClosingShowsTheSearchWindowAgainOnlyWhileItIsOpen)
{
    frmSearchByID* search = frmSearchByID::instance();
    search->show();
    frmDep* dep = open(sample::kRevenue, kDependents);
    // Hidden by hand, so that its being visible afterwards can come only from closing the list.
    search->hide();
    dep->close();
    EXPECT_TRUE(search->isVisible());

    dep = open(sample::kRevenue, kDependents);
    search->close();
    // A window waiting for deferred deletion goes when that event is delivered. Without this line
    // the search window could still be loaded when the list closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(modMain::bSearchOpen);
    dep->close();
    // Closing the list must not bring a new search window into being.
    EXPECT_FALSE(frmSearchByID::isLoaded());
}

TEST_F(frmDepTest, AFailedLookUpIsReportedAndChangesNothing)
{
    frmDep* dep = open(sample::kRevenue, kDependents);
    const QString caption = dep->windowTitle();
    // A row whose object has gone since the list was filled.
    dep->listView()->listModel()->setText(1, frmDep::kID, QStringLiteral("FFFF0000000000000000000000000000"));
    dep->listView()->selectPosition(1);
    // The separators and the export are left out, as they look up no object.
    for (int pos : {1, 3, 4, 5}) {
        boxes.clear();
        dep->Toolbar1_ButtonClick(pos);
        ASSERT_EQ(boxes.count(), 1) << pos;
        EXPECT_FALSE(boxes.last().text.isEmpty());
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_EQ(dep->windowTitle(), caption);
        // After each failure the pointer, the bar and both windows must be back as they were, so
        // the next button starts from the same state.
        EXPECT_FALSE(isWaitCursorShown());
        EXPECT_FALSE(main->progressBar()->isVisible());
        EXPECT_FALSE(frmProperties::isLoaded());
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(dep->isEnabled());
    }
}

TEST_F(frmDepTest, LargeSourcesAndLargeAccessMasksAreNotCutTo16Bits)
{
    auto result = std::make_shared<FakeResult>();
    // 40,000 is above 32,767, the most a signed 16-bit counter can hold. Item 1 has no access and
    // is filtered out, which leaves 39,999. Were the masks cut to 16 bits, the other items would
    // be dropped as well.
    for (int i = 1; i <= 40000; ++i)
        result->items.push_back(std::make_shared<FakeItem>(i, i == 1 ? 0 : 65536)); // 65536 is 0 in 16 bits
    // Takes the place of an opener. The result and the mode must be set before setCaption(),
    // because the window loads and fills from them.
    modMain::objRelated = result;
    modMain::bDependents = true;
    frmDep::setCaption(QStringLiteral("Dependents of Metric 'Many'"));
    frmDep* dep = frmDep::loadedInstance();
    EXPECT_EQ(dep->statusText(), QStringLiteral("39999 items found."));
    EXPECT_EQ(modMain::iItemCount, 39999);
    EXPECT_EQ(dep->listView()->listModel()->text(1, frmDep::kName), QStringLiteral("Item 40000"));
    // Item 40000 went in last and is on top. The bottom row is Item 2, since Item 1 was left out.
    EXPECT_EQ(dep->listView()->listModel()->text(39999, frmDep::kName), QStringLiteral("Item 2"));
}

TEST_F(frmDepTest, ResizeFollowsTheOuterSizeAndMinimizingLeavesIt)
{
    frmDep* dep = open(sample::kRevenue, kDependents);
    dep->resize(800, 600);
    // Called directly, so the check does not depend on when the resize event arrives.
    dep->Form_Resize();
    const QSize size = dep->listView()->size();
    // The margin is taken from the outer frame, not the client area. At 96 dpi a pixel is 15
    // twips, so 200 twips are about 13 pixels; rounding is allowed one pixel.
    EXPECT_NEAR(size.width(), dep->frameGeometry().width() - twipsToPixelsX(200), 1);
    const int barsTwips = pixelsToTwipsY(dep->findChild<QToolBar*>()->height()) +
                          pixelsToTwipsY(dep->findChild<QStatusBar*>()->height());
    // The height also gives up the tool bar, the status bar and 400 twips, about 27 pixels at 96
    // dpi. Several roundings add up here, so two pixels of difference are accepted.
    EXPECT_NEAR(pixelsToTwipsY(size.height()), pixelsToTwipsY(dep->frameGeometry().height()) - barsTwips - 400,
                2 * twipsPerPixelY());
    // Minimized, a resize leaves the list as it was.
    dep->showMinimized();
    // The rest means something only if the platform really minimized the window, so the test stops
    // here if it did not.
    ASSERT_TRUE(dep->isMinimized());
    dep->resize(500, 300);
    dep->Form_Resize();
    EXPECT_EQ(dep->listView()->size(), size);
}

} // namespace
