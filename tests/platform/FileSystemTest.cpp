/*
 * Runs FileExists and CopyFile on real files in a temporary folder that each test gets afresh and
 * that goes away with the fixture. SetUp writes the source file, and the tests compare the
 * target's bytes with it after copies that succeed or are refused.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/FileSystem.h"

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A fatal assertion returns from this helper only, so the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath("Template.doc");
        target = dir.filePath("Deployment notes.doc");
        // The size is 200,000 + 3 = 200,003 bytes, and the different tail shows up a copy that was
        // cut short.
        write(source, QByteArray(200000, 'x') + "end");
    }
    QTemporaryDir dir;
    QString source;
    QString target;
};

TEST_F(FileSystemTest, FileExistsOnlyForFiles)
{
    EXPECT_TRUE(FileExists(source));
    EXPECT_FALSE(FileExists(dir.filePath("missing.doc")));
    EXPECT_FALSE(FileExists(dir.path())); // a folder is no file
    EXPECT_FALSE(FileExists(QString()));
}

TEST_F(FileSystemTest, CopyWritesTheWholeFile)
{
    EXPECT_TRUE(CopyFile(source, target, false));
    EXPECT_EQ(read(target), read(source));
}

TEST_F(FileSystemTest, OverwriteDecidesAboutAnExistingTarget)
{
    write(target, "old");
    EXPECT_FALSE(CopyFile(source, target, false));
    EXPECT_EQ(read(target), "old");
    EXPECT_TRUE(CopyFile(source, target, true));
    EXPECT_EQ(read(target), read(source));
    EXPECT_TRUE(CopyFile(source, source, true)); // onto itself: kept intact
    EXPECT_EQ(read(source).size(), 200003);
}

TEST_F(FileSystemTest, FailedCopiesLeaveNothingBehind)
{
    EXPECT_FALSE(CopyFile(dir.filePath("missing.doc"), target, true));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(CopyFile(source, dir.filePath("no/such/folder/x.doc"), true));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    EXPECT_FALSE(CopyFile(source, dir.filePath("sub"), true)); // a folder is never replaced
    // QDir::Files leaves out the folder "sub", so the one entry is the source.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
