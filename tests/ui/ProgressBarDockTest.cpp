#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "ui/ProgressBarDock.h"
#include "ui/QuietProgressBar.h"

namespace {

// The bar covers its panel, inset by one pixel each side, at every size of the window.
TEST(ProgressBarDock, TheBarFollowsItsPanelFromTheFirstLayoutOn)
{
    QMainWindow window;
    auto* status = new QStatusBar(&window);
    auto* panel = new QLabel(status);
    status->addWidget(panel, 1);
    window.setStatusBar(status);
    auto* bar = new QProgressBar(&window);
    keepProgressBarDocked(*bar, *status, *panel); // before the window has any size
    EXPECT_EQ(bar->parentWidget(), status);

    for (const int width : {822, 400, 1200}) {
        SCOPED_TRACE(width);
        window.resize(width, 300);
        window.show();
        QApplication::processEvents();
        ASSERT_GT(panel->width(), 100);
        EXPECT_EQ(bar->x(), panel->x() + 1);
        EXPECT_EQ(bar->width(), panel->width() - 2);
        EXPECT_EQ(bar->height(), status->height() - 4);
    }
}

// The text is built only when it is shown; what it says then is Qt's own.
TEST(QuietProgressBar, BuildsItsTextOnlyWhenShown)
{
    QuietProgressBar bar;
    bar.setRange(0, 4);
    bar.setValue(1);
    bar.setTextVisible(false);
    EXPECT_EQ(bar.text(), QString());
    bar.setTextVisible(true);
    EXPECT_EQ(bar.text(), QStringLiteral("25%"));
}

} // namespace
