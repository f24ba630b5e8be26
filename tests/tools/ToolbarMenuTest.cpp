// The toolbars of the tool windows are always there: a right click offers no menu that hides one.
#include <functional>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include "documentation/frmDocumentation.h"
#include "tools/SampleProject.h"
#include "tools/frmDep.h"
#include "tools/frmDocumentationJournal.h"

namespace {

class ToolbarMenuTest : public sample::ToolWindowTest {
protected:
    // Right-clicks at a point of the window and tells whether a menu popped up (and closes it).
    static bool rightClickShowsMenu(QWidget* window, QPoint at)
    {
        bool shown = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = shown || qobject_cast<QMenu*>(popup) != nullptr;
                popup->close();
            }
        });
        closer.start(10);
        QWidget* target = window->childAt(at);
        if (!target)
            target = window;
        // What the window system makes of a right click (QTest's clicks on a widget make none).
        const QPoint local = target->mapFrom(window, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
        QApplication::sendEvent(target, &event);
        QTest::qWait(50);
        return shown;
    }
};

TEST_F(ToolbarMenuTest, NoToolWindowOffersToHideItsToolbar)
{
    struct Case {
        const char* window;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"dependency list",
         [this]() -> QWidget* {
             selectMainRow(sample::kMargin);
             main->Toolbar1_ButtonClick(8);
             return frmDep::loadedInstance();
         }},
        {"folder change-journal documentation",
         [this]() -> QWidget* {
             chooseTreeFolder(sample::kMetricsFolder);
             main->Toolbar1_ButtonClick(14);
             return frmDocumentationJournal::loadedInstance();
         }},
        {"folder documentation",
         [this]() -> QWidget* {
             chooseTreeFolder(sample::kMetricsFolder);
             main->Toolbar1_ButtonClick(12);
             return frmDocumentation::loadedInstance();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        ASSERT_NE(toolbar, nullptr);
        const QRect bar(toolbar->mapTo(window, QPoint(0, 0)), toolbar->size());
        // On a button, on the bar beside the buttons, and at the bar's lower edge.
        const auto* last = toolbar->widgetForAction(toolbar->actions().constLast());
        const QPoint points[] = {bar.topLeft() + QPoint(12, bar.height() / 2),
                                 QPoint(bar.left() + last->geometry().right() + 20, bar.center().y()),
                                 QPoint(bar.center().x(), bar.bottom())};
        for (const QPoint& at : points)
            EXPECT_FALSE(rightClickShowsMenu(window, at)) << "at " << at.x() << ", " << at.y();
        EXPECT_TRUE(toolbar->isVisible());
        testsupport::unloadToolWindows();
    }
}

} // namespace
