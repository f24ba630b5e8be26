/*
 * Puts text on the clipboard, replaces it and clears it, reading it back after each step. The
 * application that this needs is made once for the suite and destroyed after its last test.
 */
#include <memory>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "platform/gui/Clipboard.h"

namespace {

// The clipboard needs a GUI application; this suite brings its own when none runs.
class ClipboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps using argc and argv for its whole life, so both are static
        // members. The platform variable is read here and must be set before.
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app.reset(); }

    static inline int argc = 1;
    static inline char name[] = "platform_tests";
    static inline char* argv[] = {name, nullptr};
    static inline std::unique_ptr<QGuiApplication> app;
};

TEST_F(ClipboardTest, SetTextThenClear)
{
    ClipboardClear();
    ClipboardSetText("Revenue (ID 4F2A)");
    EXPECT_EQ(ClipboardText(), "Revenue (ID 4F2A)");
    ClipboardSetText("second");
    EXPECT_EQ(ClipboardText(), "second");
    ClipboardClear();
    EXPECT_EQ(ClipboardText(), "");
}

} // namespace
