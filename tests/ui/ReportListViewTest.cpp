/*
 * Drives a real ReportListView, with synthetic mouse and key events where input matters, and
 * checks its columns, selection, signals and scrolling. fill() puts rows into the view's own model
 * in one bulk, centreOf() turns a row position into a point, mouse() and key() send events to the
 * widget, and three lists in the fixture collect the resulting signals. Positions and the view's
 * own column calls count from 1, while Qt's index(), columnWidth() and isColumnHidden() count from
 * 0. The tests that send events or scroll show the view first.
 */
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/Twips.h"

namespace {

// A view laid out like the folder contents list: six columns, ID and TypeCode hidden.
class ReportListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setColumns({"Name", "Type", "Description", "ID", "TypeCode", "Modification Time"});
        view.setColumnWidthsTwips({2545, 1273, 2704, 0, 0, 1940});
        view.resize(600, 300);
        QObject::connect(&view, &ReportListView::itemClicked, [this](int p) { clicked.append(p); });
        QObject::connect(&view, &ReportListView::itemDoubleClicked, [this](int p) { doubleClicked.append(p); });
        QObject::connect(&view, &ReportListView::mousePressed,
                         [this](Qt::MouseButton b, QPoint) { pressed.append(b); });
    }

    // Counts down because each insert goes above the row before: name1 is inserted last and ends
    // at position 1, so in an empty list position n holds "name" n and "ID" n.
    void fill(int rows)
    {
        ReportListModel::BulkFill bulk(*view.listModel());
        for (int i = rows; i >= 1; --i)
            view.listModel()->insertTop({"name" + QString::number(i), "Metric", "d", "ID" + QString::number(i), "4", "t"},
                                        "Metric");
    }

    // Gives the middle of the row's first cell in viewport coordinates, the ones that mouse() and
    // positionAt() work with.
    QPoint centreOf(int position) const
    {
        return view.visualRect(view.listModel()->index(position - 1, 0)).center();
    }

    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        // On a release the button is still named as the cause but is no longer held, so the set of
        // pressed buttons is empty.
        QMouseEvent event(type, QPointF(at), QPointF(view.viewport()->mapToGlobal(at)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        // Item views take mouse input through their viewport. sendEvent delivers at once, so the
        // signal lists are filled when this returns.
        QApplication::sendEvent(view.viewport(), &event);
    }

    void key(int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
    }

    ReportListView view;
    QList<int> clicked;
    QList<int> doubleClicked;
    QList<Qt::MouseButton> pressed;
};

TEST_F(ReportListViewTest, HasTheReportLook)
{
    EXPECT_FALSE(view.rootIsDecorated());
    EXPECT_TRUE(view.uniformRowHeights());
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(view.header()->isHidden());
    EXPECT_EQ(view.model(), view.listModel());
}

TEST_F(ReportListViewTest, ARowWhoseKeyHasNoImageKeepsTheRowHeightOfTheList)
{
    // This second view, whose only row has an image, supplies the height to match.
    ReportListView withIcon;
    withIcon.setColumns({"Name"});
    withIcon.listModel()->append({"Revenue"}, "Metric");
    for (const char* key : {"HTML Document Shortcut", "Shortcut Shortcut"}) {
        view.listModel()->clear();
        // The row with the unknown key comes first on purpose: with uniform heights the view
        // measures one row and uses it for all, so a lower first row would shrink the row below it
        // too.
        view.listModel()->append({"Page", "x"}, key);
        view.listModel()->append({"Revenue", "Metric"}, "Metric");
        EXPECT_EQ(view.sizeHintForRow(0), withIcon.sizeHintForRow(0)) << key;
        EXPECT_EQ(view.visualRect(view.listModel()->index(1, 0)).height(),
                  withIcon.visualRect(withIcon.listModel()->index(0, 0)).height()) << key;
    }
}

TEST_F(ReportListViewTest, WidthsAreTwipsAndZeroWidthColumnsAreHidden)
{
    EXPECT_EQ(view.columnWidth(0), twipsToPixelsX(2545));
    EXPECT_EQ(view.columnWidth(5), twipsToPixelsX(1940));
    // A width of 0 hides its column. Qt's columns 3 and 4 are ID and TypeCode, and
    // isColumnHiddenAt(4) is ID again, counted from 1.
    EXPECT_TRUE(view.isColumnHidden(3));
    EXPECT_TRUE(view.isColumnHidden(4));
    EXPECT_TRUE(view.isColumnHiddenAt(4));
    EXPECT_FALSE(view.isColumnHidden(2));
    EXPECT_EQ(view.columnWidthTwips(4), 0);
    // The width was rounded to whole pixels, so the way back can be off by less than one pixel's
    // worth: at 15 twips a pixel, 2545 becomes 170 pixels and then 2550.
    EXPECT_NEAR(view.columnWidthTwips(1), 2545, twipsPerPixelX());
}

TEST_F(ReportListViewTest, HiddenColumnsAndWidthsSurviveClearAndBulkFills)
{
    // Each fill ends in a model reset, which the hidden columns and the widths have to outlast.
    fill(3);
    view.listModel()->clear();
    fill(5);
    EXPECT_TRUE(view.isColumnHidden(3));
    EXPECT_TRUE(view.isColumnHidden(4));
    EXPECT_EQ(view.columnWidth(0), twipsToPixelsX(2545));

    // Column 4 counted from 1 is ID, Qt's column 3; TypeCode stays hidden.
    view.setColumnHiddenAt(4, false);
    fill(2);
    EXPECT_FALSE(view.isColumnHidden(3));
    EXPECT_TRUE(view.isColumnHidden(4));
}

TEST_F(ReportListViewTest, ShownCellsFollowTheShownColumnOrder)
{
    fill(2);
    EXPECT_EQ(view.shownCells(1), (QStringList{"name1", "Metric", "d", "t"}));
    EXPECT_EQ(view.shownHeaders(), (QStringList{"Name", "Type", "Description", "Modification Time"}));
    // moveSection changes only the order in the header; the model's columns keep their numbers, so
    // the cells must be read in header order.
    view.header()->moveSection(5, 0); // the user drags "Modification Time" to the front
    EXPECT_EQ(view.shownCells(2), (QStringList{"t", "name2", "Metric", "d"}));
    EXPECT_EQ(view.shownHeaders().first(), "Modification Time");
    EXPECT_TRUE(view.shownCells(3).isEmpty());
    EXPECT_TRUE(view.shownCells(0).isEmpty());
}

TEST_F(ReportListViewTest, SelectionByPositionIsNoClick)
{
    fill(4);
    EXPECT_FALSE(view.selectedPosition());
    EXPECT_EQ(view.selectedText(4), "");

    view.selectPosition(1);
    EXPECT_EQ(view.selectedPosition(), 1);
    EXPECT_EQ(view.selectedText(4), "ID1"); // hidden columns stay readable
    view.selectPosition(3);
    EXPECT_EQ(view.selectedPosition(), 3);
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), 1);
    view.selectPosition(9); // out of range: selection unchanged
    view.selectPosition(0);
    EXPECT_EQ(view.selectedPosition(), 3);
    EXPECT_TRUE(clicked.isEmpty());

    view.clearSelection();
    EXPECT_FALSE(view.selectedPosition());
    view.selectPosition(2);
    // Clearing the model takes the selection with it, so no position of a removed row is left
    // behind.
    view.listModel()->clear();
    EXPECT_FALSE(view.selectedPosition());
}

TEST_F(ReportListViewTest, HitTestAndMouseSignals)
{
    fill(5);
    view.show();
    EXPECT_EQ(view.positionAt(centreOf(3)), 3);
    // 200 pixels below the middle of the last row there is no row to hit.
    const QPoint belowRows(10, centreOf(5).y() + 200);
    EXPECT_FALSE(view.positionAt(belowRows));

    mouse(QEvent::MouseButtonPress, Qt::RightButton, centreOf(2));
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, centreOf(2));
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.first(), Qt::RightButton);

    mouse(QEvent::MouseButtonPress, Qt::LeftButton, centreOf(4));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, centreOf(4));
    // The right click on row 2 left no entry here: it counts as a press but not as an item click.
    EXPECT_EQ(clicked, QList<int>{4});
    EXPECT_EQ(view.selectedPosition(), 4);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, centreOf(4));
    EXPECT_EQ(doubleClicked, QList<int>{4});
    // The two presses are the right one and the left one from before.
    EXPECT_EQ(pressed.size(), 2); // a double click is no further press here

    // A handler of the press may select what the hit test gave, an empty result included.
    view.selectAt(centreOf(1));
    EXPECT_EQ(view.selectedPosition(), 1);
    view.selectAt(belowRows);
    EXPECT_FALSE(view.selectedPosition());
}

TEST_F(ReportListViewTest, KeyboardReachesRowsAndOpensThem)
{
    fill(3);
    view.show();
    view.selectPosition(1);
    key(Qt::Key_Down);
    EXPECT_EQ(view.selectedPosition(), 2);
    // Moving with the arrow key is reported like a click, while selectPosition(1) before it added
    // nothing.
    EXPECT_EQ(clicked, QList<int>{2});
    // Return reports the selected row through the double-click signal, so one handler serves mouse
    // and keyboard.
    key(Qt::Key_Return);
    EXPECT_EQ(doubleClicked, QList<int>{2});
}

TEST_F(ReportListViewTest, EnsureSelectedVisibleScrollsTheRowIn)
{
    fill(2000);
    view.show();
    view.selectPosition(1500);
    // Goes back to the top whatever selecting did to the scroll position, so that row 1500 starts
    // out of sight.
    view.scrollToTop();
    const QModelIndex row = view.listModel()->index(1499, 0);
    EXPECT_FALSE(view.viewport()->rect().intersects(view.visualRect(row)));
    view.ensureSelectedVisible();
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(row).center()));

    view.clearSelection();
    view.scrollToTop();
    view.ensureSelectedVisible(); // nothing selected: nothing moves
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

} // namespace
