#include <memory>

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/MainWindowLock.h"

namespace {

TEST(MainWindowLock, LockDisablesAndUnlockEnablesAndShows)
{
    QWidget main;
    auto* button = new QPushButton("Change connection", &main);
    setMainWindow(&main);
    EXPECT_EQ(MainWindowLock::mainWindow(), &main);

    lockMainWindow();
    EXPECT_FALSE(main.isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(MainWindowLock::isLocked());

    main.hide();
    unlockMainWindow();
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(MainWindowLock::isLocked());
    setMainWindow(nullptr);
}

TEST(MainWindowLock, WithoutAMainWindowNothingHappens)
{
    setMainWindow(nullptr);
    lockMainWindow();
    unlockMainWindow();
    EXPECT_FALSE(MainWindowLock::isLocked());

    auto main = std::make_unique<QWidget>();
    setMainWindow(main.get());
    main.reset(); // a deleted window is forgotten, not touched
    EXPECT_EQ(MainWindowLock::mainWindow(), nullptr);
    lockMainWindow();
    unlockMainWindow();
}

} // namespace
