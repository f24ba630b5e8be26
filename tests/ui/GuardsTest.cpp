/*
 * Checks two scope-bound helpers of the user interface: one shows the wait cursor, the other
 * resets a progress bar when its scope ends. Both have to clean up on a normal exit and when an
 * exception passes through. The progress bar is driven through an adapter that keeps values within
 * the range and tolerates the bar being deleted first.
 */
#include <memory>
#include <stdexcept>

#include <QCursor>
#include <QGuiApplication>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "ui/ProgressBarAdapter.h"
#include "ui/WaitCursor.h"

namespace {

// Qt returns null when no override cursor is set, so the pointer is checked before its shape is
// read.
bool hourglass()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST(WaitCursor, ShowsTheHourglassWhileItLivesAndNests)
{
    ASSERT_FALSE(isWaitCursorShown());
    {
        WaitCursor outer;
        EXPECT_TRUE(isWaitCursorShown());
        EXPECT_TRUE(hourglass());
        {
            WaitCursor inner;
            EXPECT_TRUE(hourglass());
        }
        EXPECT_TRUE(isWaitCursorShown()); // the inner guard leaves the outer one's hourglass
        EXPECT_TRUE(hourglass());
    }
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, IsRestoredOnExceptionsAndWhenRestoredEarly)
{
    EXPECT_THROW(
        {
            WaitCursor wait;
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    {
        WaitCursor wait;
        wait.restore();
        EXPECT_FALSE(isWaitCursorShown());
        wait.restore();
    } // the destructor does not restore a second time
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

class ProgressTest : public ::testing::Test {
protected:
    QProgressBar bar;
    // Declared after the bar because it takes its address; members are destroyed in reverse order,
    // so the adapter goes first.
    ProgressBarAdapter progress{&bar};
};

TEST_F(ProgressTest, TheAdapterDrivesTheBar)
{
    bar.show();
    progress.setValue(0);
    progress.setMaximum(10 + 150);
    progress.setVisible(true);
    for (int i = 1; i <= 10; ++i)
        progress.setValue(progress.value() + 1);
    // Ten single steps have brought the value to 10, so this makes 85 of 160.
    progress.setValue(progress.value() + 75);
    progress.refresh();
    EXPECT_EQ(progress.value(), 85);
    EXPECT_EQ(bar.value(), 85);
    EXPECT_EQ(progress.maximum(), 160);
    EXPECT_TRUE(bar.isVisible());
    progress.setVisible(false);
    EXPECT_FALSE(bar.isVisible());
}

TEST_F(ProgressTest, ValuesStayWithinTheRange)
{
    progress.setMaximum(5);
    progress.setValue(9); // past the end: the bar shows full instead of ignoring it
    EXPECT_EQ(progress.value(), 5);
    progress.setValue(-3);
    EXPECT_EQ(progress.value(), 0);
    progress.setValue(4);
    // Lowering the maximum below the current value pulls the value down with it, from 4 to 2. A
    // negative maximum counts as 0.
    progress.setMaximum(2);
    EXPECT_EQ(progress.value(), 2);
    progress.setMaximum(-1);
    EXPECT_EQ(progress.maximum(), 0);
}

TEST(ProgressAdapter, ADeletedBarMakesCallsHarmless)
{
    auto bar = std::make_unique<QProgressBar>();
    ProgressBarAdapter progress(bar.get());
    // The adapter outlives its bar here. Setters then do nothing, and both getters return 0
    // instead of the 2 and 3 passed in.
    bar.reset();
    progress.setMaximum(3);
    progress.setValue(2);
    progress.setVisible(true);
    progress.refresh();
    EXPECT_EQ(progress.value(), 0);
    EXPECT_EQ(progress.maximum(), 0);
}

TEST_F(ProgressTest, TheGuardHidesAndEmptiesTheBarOnEveryPath)
{
    bar.show();
    {
        ProgressGuard guard(progress);
        progress.setMaximum(10);
        progress.setValue(7);
    }
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(progress.value(), 0);

    bar.show();
    try {
        ProgressGuard guard(progress);
        progress.setMaximum(10);
        progress.setValue(3);
        // Leaves the scope with the bar visible at 3, so hiding and emptying it is up to the
        // guard's destructor during unwinding.
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(progress.value(), 0);

    bar.show();
    {
        // With this mode the guard resets the value but leaves the bar's visibility alone.
        ProgressGuard guard(progress, ProgressGuard::AtEnd::EmptyOnly);
        progress.setValue(5);
    }
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(progress.value(), 0);
}

} // namespace
