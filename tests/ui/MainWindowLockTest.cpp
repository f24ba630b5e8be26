#include <memory>

#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "ui/MainWindowLock.h"

namespace {

TEST(MainWindowLock, LockDisablesAndUnlockEnablesAndShows)
{
    QWidget main;
    auto* button = new QPushButton("Change connection", &main);
    setMainWindow(&main);
    EXPECT_EQ(MainWindowLock::mainWindow(), &main);

    QWidget holder;
    lockMainWindow(&holder);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(MainWindowLock::isLocked());

    main.hide();
    unlockMainWindow(&holder);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(MainWindowLock::isLocked());
    setMainWindow(nullptr);
}

TEST(MainWindowLock, WithoutAMainWindowNothingHappens)
{
    setMainWindow(nullptr);
    QWidget holder;
    lockMainWindow(&holder);
    unlockMainWindow(&holder);
    EXPECT_FALSE(MainWindowLock::isLocked());

    auto main = std::make_unique<QWidget>();
    setMainWindow(main.get());
    main.reset(); // a deleted window is forgotten, not touched
    EXPECT_EQ(MainWindowLock::mainWindow(), nullptr);
    lockMainWindow(&holder);
    unlockMainWindow(&holder);
}

// Closing one locking window while another still holds the lock must not free the main window:
// the user could then click a row and reach a window that is open and already filled.
TEST(MainWindowLock, TheMainWindowComesBackWithTheLastHolder)
{
    QWidget main;
    setMainWindow(&main);
    QWidget properties, tracker, search;

    lockMainWindow(&properties);
    lockMainWindow(&tracker);
    lockMainWindow(&tracker); // a second lock by one holder is one hold
    EXPECT_EQ(MainWindowLock::holderCount(), 2);

    unlockMainWindow(&search); // enables only where nobody holds it
    EXPECT_FALSE(main.isEnabled());
    unlockMainWindow(&tracker);
    EXPECT_FALSE(main.isEnabled());
    unlockMainWindow(&tracker);
    EXPECT_FALSE(main.isEnabled());
    unlockMainWindow(&properties);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(MainWindowLock::holderCount(), 0);
    setMainWindow(nullptr);
}

TEST(MainWindowLock, ADestroyedHolderLetsGo)
{
    QWidget main;
    setMainWindow(&main);
    auto holder = std::make_unique<QWidget>();
    lockMainWindow(holder.get());
    EXPECT_FALSE(main.isEnabled());
    holder.reset();
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(MainWindowLock::holderCount(), 0);
    setMainWindow(nullptr);
}

// A click on the disabled main window must not raise it over the window that holds it, whatever
// the holder's class. The X11 backend writes WM_TRANSIENT_FOR only for dialog-type windows, so
// the holder's native window must be one, with its transient parent set by the time it shows.
TEST(MainWindowLock, AHolderOfAnyClassStaysInFrontOfTheMainWindow)
{
    QWidget main;
    main.show();
    setMainWindow(&main);
    struct Case {
        const char* name;
        std::unique_ptr<QWidget> holder;
        bool shownBeforeTheLock;
    };
    Case cases[] = {
        {"plain window", std::make_unique<QWidget>(), false},
        {"main window class", std::make_unique<QMainWindow>(), false},
        {"dialog", std::make_unique<QDialog>(), false},
        {"main window class already shown", std::make_unique<QMainWindow>(), true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget& holder = *c.holder;
        const Qt::WindowFlags buttons = holder.windowFlags() & ~Qt::WindowType_Mask;
        if (c.shownBeforeTheLock)
            holder.show();
        lockMainWindow(&holder);
        holder.show();
        ASSERT_NE(holder.windowHandle(), nullptr);
        EXPECT_TRUE(holder.isVisible());
        EXPECT_EQ(holder.windowHandle()->type(), Qt::Dialog);
        EXPECT_EQ(holder.windowHandle()->transientParent(), main.windowHandle());
        EXPECT_EQ(holder.windowFlags() & buttons, buttons) << "the window keeps its title-bar buttons";
        unlockMainWindow(&holder);
    }
    setMainWindow(nullptr);
}

} // namespace
