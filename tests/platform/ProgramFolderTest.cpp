/*
 * Checks that ProgramFolder() gives the executable's folder, follows the override, and falls back
 * once a null string is set.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"

namespace {

TEST(ProgramFolder, IsTheExecutablesFolderUnlessOverridden)
{
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    // applicationDirPath() needs an application object. Declared after argc and argv, it is
    // destroyed before them.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(ProgramFolder().isEmpty());
    setProgramFolderForTests("/tmp/ordavel-program");
    EXPECT_EQ(ProgramFolder(), "/tmp/ordavel-program");
    setProgramFolderForTests(QString());
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
}

} // namespace
