/*
 * Puts a handler in the place where ShellOpen would open something: it records each target and
 * refuses names ending in ".missing", and ShellOpen passes its answer back.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/gui/Shell.h"

namespace {

TEST(Shell, TheSeamSeesWhatWouldBeOpenedAndAnswers)
{
    QStringList opened;
    setShellOpenHandler([&](const QString& what) {
        opened << what;
        return !what.endsWith(".missing");
    });
    EXPECT_TRUE(ShellOpen("/opt/ordavel/Dependencies.xlsx"));
    EXPECT_TRUE(ShellOpen("mailto:support@example.org"));
    EXPECT_FALSE(ShellOpen("/opt/ordavel/manual.missing"));
    EXPECT_FALSE(ShellOpen(QString())); // nothing to open never reaches the shell
    EXPECT_EQ(opened, (QStringList{"/opt/ordavel/Dependencies.xlsx", "mailto:support@example.org",
                                   "/opt/ordavel/manual.missing"}));
    // The handler holds a reference to the local list, so it must be taken out before the test
    // returns.
    setShellOpenHandler({});
}

} // namespace
