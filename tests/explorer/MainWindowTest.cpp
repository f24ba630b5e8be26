// The main window on its own: buttons by event, the tool-window frame, resize and unload.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "WindowTest.h"
#include "ui/Form.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/Twips.h"

namespace {

// A tool window of the tool-window frame, as the tool windows use it.
class FrameWindow : public Form<FrameWindow, QWidget> {
public:
    // Static, so the count can still be read once the window is gone. It also carries over between
    // tests, so a test sets it to 0 before counting.
    static inline int unloads = 0;
    void Form_Load() override { FrmExplorer_new::instance()->toolWindowFrameLoad(); }
    void Form_Unload() override
    {
        ++unloads;
        // The main window may no longer be loaded when this one unloads, so the pointer is tested
        // before the tools are handed back.
        if (auto* main = FrmExplorer_new::loadedInstance())
            main->toolWindowFrameClose();
    }
};

// Fills the list by hand instead of listing a folder, so the ids and type codes can be short
// made-up values.
class MainWindowTest : public testsupport::WindowTest {
protected:
    // The id and the type code go into columns 3 and 4, counted from 0, where selectedRow finds
    // them. Rows get positions from 1 in the order they are added, and clickMainRow uses those
    // positions.
    void addRow(const QString& name, const QString& type, const QString& id, const QString& code)
    {
        main->listView()->listModel()->append({name, type, QString(), id, code, QString()}, type);
    }

    // Returns positions in ascending order, starting at 1. Comparing the whole vector also catches
    // a button that is enabled but should not be.
    std::vector<int> enabledButtons() const
    {
        std::vector<int> enabled;
        for (int pos = 1; pos <= FrmExplorer_new::kButtonCount; ++pos) {
            if (main->isToolButtonEnabled(pos))
                enabled.push_back(pos);
        }
        return enabled;
    }
};

TEST_F(MainWindowTest, StartsWithOnlyChangeConnectionAndAbout)
{
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Ordavel v3.01"));
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
    EXPECT_FALSE(main->isTrackerButtonEnabled());
    EXPECT_TRUE(main->isAboutButtonEnabled());
    EXPECT_EQ(main->toolButton(1)->toolTip(), QStringLiteral("Change connection"));
    EXPECT_EQ(main->toolButton(13)->toolTip(), QStringLiteral("The count per object type in the selected folder"));
    EXPECT_EQ(main->toolButton(16)->toolTip(), QStringLiteral("Deployment List"));
    // Separators take up positions too, which is why the tool numbers have gaps at 2, 4, 7, 11 and
    // 15.
    for (int separator : {2, 4, 7, 11, 15})
        EXPECT_TRUE(main->toolButton(separator)->isSeparator()) << separator;
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(MainWindowTest, RowClicksFollowTheEnablingTable)
{
    // Turned on by hand to show that row clicks leave it alone: 3 stays in each expected list
    // below.
    main->setToolButtonEnabled(3, true);
    addRow(QStringLiteral("Sales"), QStringLiteral("Folder"), QStringLiteral("F1"), QStringLiteral("8"));
    addRow(QStringLiteral("Revenue"), QStringLiteral("Metric"), QStringLiteral("M1"), QStringLiteral("4"));
    addRow(QStringLiteral("Shared"), QStringLiteral("Folder Shortcut"), QStringLiteral("S1"), QStringLiteral("18"));

    clickMainRow(1);
    // A folder row turns on the object tools (5, 6, 8, 9, 10) and the folder tools (12, 13, 14,
    // 16). The metric row after it turns the second group off again.
    EXPECT_EQ(enabledButtons(), (std::vector<int>{1, 3, 5, 6, 8, 9, 10, 12, 13, 14, 16}));
    EXPECT_TRUE(modMain::bItemSelected);
    EXPECT_TRUE(modMain::bFolderSelected);
    EXPECT_EQ(main->currentID(), QStringLiteral("F1"));

    clickMainRow(2);
    EXPECT_EQ(enabledButtons(), (std::vector<int>{1, 3, 5, 6, 8, 9, 10}));
    EXPECT_FALSE(modMain::bFolderSelected);
    EXPECT_EQ(main->currentID(), QStringLiteral("F1"));  // only a folder row changes it

    clickMainRow(3);  // a shortcut to a folder is no folder
    EXPECT_EQ(enabledButtons(), (std::vector<int>{1, 3, 5, 6, 8, 9, 10}));

    // The selected row follows the last click, while currentID still names the folder clicked
    // first.
    const auto row = main->selectedRow();
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->id, QStringLiteral("S1"));
    EXPECT_EQ(row->typeCode, QStringLiteral("18"));
}

TEST_F(MainWindowTest, ClosingAFrameWindowAfterANodeClickEnablesBothToolSets)
{
    // What a node click leaves: a folder selected, the folder tools on, the object tools off.
    modMain::bFolderSelected = true;
    main->setFolderToolsEnabled(true);
    main->setObjectToolsEnabled(false);

    // Setting the caption loads the window, and its Form_Load turns off everything but button 1.
    FrameWindow::setCaption(QStringLiteral("Tool"));
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
    FrameWindow::unloads = 0;
    FrameWindow::loadedInstance()->close();
    EXPECT_EQ(FrameWindow::unloads, 1);
    // The object tools were off before the window opened and are on now. Closing does not restore
    // the earlier state: it turns the object tools on and lets bFolderSelected decide about the
    // folder tools.
    EXPECT_EQ(enabledButtons(), (std::vector<int>{1, 5, 6, 8, 9, 10, 12, 13, 14, 16}));

    // After a click on an object row the folder tools stay off.
    modMain::bFolderSelected = false;
    FrameWindow::setCaption(QStringLiteral("Tool"));
    // The other way out: unload() here, close() above. Both must run Form_Unload, or the tools
    // would stay off.
    FrameWindow::unload();
    EXPECT_EQ(enabledButtons(), (std::vector<int>{1, 5, 6, 8, 9, 10}));
}

TEST_F(MainWindowTest, MouseDownSelectsTheRowUnderThePointer)
{
    for (int i = 0; i < 5; ++i)
        addRow(QStringLiteral("Row %1").arg(i), QStringLiteral("Metric"), QString::number(i), QStringLiteral("4"));
    // The list needs its final size before the row rectangles are read.
    main->resize(900, 600);
    QApplication::processEvents();
    ReportListView* list = main->listView();
    // The model counts rows from 0, so index 2 is the row at position 3.
    const QRect third = list->visualRect(list->model()->index(2, 0));
    main->ListView1_MouseDown(Qt::RightButton, third.center());
    EXPECT_EQ(list->selectedPosition(), std::optional<int>(3));
    // Two pixels above the bottom edge, below the five rows. A press on empty space clears the
    // selection.
    main->ListView1_MouseDown(Qt::LeftButton, QPoint(5, list->viewport()->height() - 2));
    EXPECT_FALSE(list->selectedPosition().has_value());
}

TEST_F(MainWindowTest, ResizeFollowsTheTwipsRule)
{
    main->showNormal();
    main->resize(twipsToPixelsX(12000), twipsToPixelsY(9000));
    QApplication::processEvents();
    main->Form_Resize();
    const QRect frame = main->frameGeometry();
    // Two widths are in play: the outer frame places the third toolbar, while the central widget
    // is what the tree and list share.
    const int W = pixelsToTwipsX(frame.width());
    const int W2 = pixelsToTwipsX(main->centralWidget()->width());
    // Positions are held in whole pixels, so a value can be off by one pixel. Checks that combine
    // two rounded values allow twice that.
    const int tolerance = twipsPerPixelX();  // one pixel of rounding

    const auto tree = main->treeRectTwips();
    const auto list = main->listRectTwips();
    // With a central width of 12000 twips the tree gets 4000, the list 2 * 4000 - 100 = 7900, and
    // the list starts at 4110.
    EXPECT_NEAR(tree.width, W2 / 3, tolerance);
    EXPECT_NEAR(list.width, 2 * (W2 / 3) - 100, tolerance);
    EXPECT_NEAR(tree.left, 10, tolerance);
    EXPECT_NEAR(list.left, tree.width + 110, 2 * tolerance);
    // The list is 30 taller and starts 15 higher than the tree, so it also ends 15 lower.
    EXPECT_NEAR(list.height - tree.height, 30, 2 * tolerance);
    EXPECT_NEAR(tree.top, 450, tolerance);
    EXPECT_NEAR(list.top, 435, tolerance);
    const auto toolbar3 = main->toolbar3RectTwips();
    EXPECT_NEAR(toolbar3.left, W - toolbar3.width - 250, 2 * tolerance);

    // Minimized: a resize leaves the layout as it was.
    main->showMinimized();
    ASSERT_TRUE(main->isMinimized());
    main->resize(twipsToPixelsX(8000), twipsToPixelsY(6000));
    main->Form_Resize();
    const auto after = main->treeRectTwips();
    // Compared exactly: nothing may be laid out while minimized, so there is no rounding to allow
    // for.
    EXPECT_EQ(after.width, tree.width);
    EXPECT_EQ(after.height, tree.height);
    main->showNormal();
}

TEST_F(MainWindowTest, ClosingTheMainWindowUnloadsTheOthersAndQuits)
{
    FrameWindow::setCaption(QStringLiteral("Tool"));
    FrameWindow::unloads = 0;
    // Queued so that it runs inside exec() below. A quit requested before the loop starts would
    // have no effect.
    QTimer::singleShot(0, main, [this] { main->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If closing does not end the loop, this does so after ten seconds with code 1, turning a hang
    // into a failed comparison.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(FrameWindow::unloads, 1);
    EXPECT_FALSE(FrameWindow::isLoaded());
    // Asked through the static isLoaded(), because the main window is already unloaded and must
    // not be reached through its pointer.
    EXPECT_FALSE(FrmExplorer_new::isLoaded());
}

} // namespace

namespace {

TEST_F(MainWindowTest, ToolbarsDoNotOverlap)
{
    main->resize(twipsToPixelsX(13350), twipsToPixelsY(9930));
    QApplication::processEvents();
    auto* toolbar1 = main->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    auto* toolbar4 = main->findChild<QToolBar*>(QStringLiteral("Toolbar4"));
    auto* toolbar3 = main->findChild<QToolBar*>(QStringLiteral("Toolbar3"));
    ASSERT_TRUE(toolbar1 && toolbar4 && toolbar3);
    const QWidget* last = toolbar1->widgetForAction(main->toolButton(16));
    ASSERT_NE(last, nullptr);
    // The button's own coordinates are relative to its toolbar. They are mapped to the central
    // widget to compare with the other toolbar's geometry. The result is one past the last pixel,
    // so equality means the two just touch.
    const int lastRight = last->mapTo(main->centralWidget(), QPoint(last->width(), 0)).x();
    EXPECT_LE(lastRight, toolbar4->geometry().left());
    // QRect::right() is the last pixel inside, left + width - 1, so strictly less still lets the
    // toolbars stand side by side.
    EXPECT_LT(toolbar4->geometry().right(), toolbar3->geometry().left());
    EXPECT_LE(toolbar4->geometry().bottom(), main->treeView()->geometry().top());
    EXPECT_LE(toolbar1->geometry().bottom(), main->listView()->geometry().top());
}

// Without a window manager nothing resizes the window before it shows: the bar must still cover
// the status text's panel rather than a fraction of it.
TEST_F(MainWindowTest, TheProgressBarCoversTheStatusPanel)
{
    QApplication::processEvents();
    const QLabel* panel = main->findChild<QLabel*>(QStringLiteral("statusText"));
    ASSERT_NE(panel, nullptr);
    // Without a real width here, a tiny bar on an equally tiny panel would pass the next check.
    ASSERT_GT(panel->width(), 100);
    EXPECT_EQ(main->progressBar()->width(), panel->width() - 2);
    // Widens the window to check that the bar follows; the expected width is read from the panel
    // again afterwards.
    main->resize(main->width() + 300, main->height());
    QApplication::processEvents();
    EXPECT_EQ(main->progressBar()->width(), panel->width() - 2);
}

} // namespace
