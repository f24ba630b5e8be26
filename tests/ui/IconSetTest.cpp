/*
 * Checks the icon catalogue through its static calls: which keys it lists, that each listed key
 * yields a drawing at 16 and 32 pixels, and how unknown keys, toolbar positions and the project
 * image answer. The tests share no state. Their pixel comparisons go through image(), so two icons
 * are compared at one size and in one pixel format. The drawing tests take their keys from the
 * lists IconSet returns, so a new key is covered at once, while the expected counts have to be
 * changed by hand.
 */
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

#include "ui/IconSet.h"

namespace {

QImage image(const QIcon& icon, int size)
{
    // The conversion gives both sides of a comparison the same four-byte layout, whatever format
    // the pixmap hands back.
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(IconSet, HasThe88KeysOfTheLists)
{
    const QStringList keys = IconSet::keys();
    EXPECT_EQ(keys.size(), 88);
    // A set drops duplicates, so an equal size proves that no key is listed twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 88);
    const QStringList plain = IconSet::plainKeys();
    EXPECT_EQ(plain.size(), 45);
    for (const QString& key : plain) {
        // With two exceptions, the 45 plain keys give 43 shortcut keys, and 45 + 43 makes the 88
        // above.
        const bool hasShortcut = key != "Folder Open" && key != "HTML Document";
        EXPECT_EQ(keys.contains(key + " Shortcut"), hasShortcut) << key.toStdString();
    }
    for (const char* key : {"Folder", "Folder Open", "Project", "Other", "Metric Shortcut", "Folder Shortcut",
                            "Warehouse Partition Mapping Shortcut", "User Group", "DBMS Shortcut"})
        EXPECT_TRUE(keys.contains(key)) << key;
}

TEST(IconSet, EveryKeyHasItsDrawingAtBothSizes)
{
    for (const QString& key : IconSet::keys()) {
        ASSERT_TRUE(IconSet::hasKey(key)) << key.toStdString();
        const QIcon icon = IconSet::icon(key);
        ASSERT_FALSE(icon.isNull()) << key.toStdString();
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << key.toStdString();
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32))) << key.toStdString();
        const QImage small = image(icon, 16);
        // One pixel with alpha above 0 is enough and ends both loops; a fully transparent drawing
        // would pass the size checks but fail here.
        bool painted = false;
        for (int y = 0; y < 16 && !painted; ++y)
            for (int x = 0; x < 16 && !painted; ++x)
                painted = qAlpha(small.pixel(x, y)) > 0;
        EXPECT_TRUE(painted) << key.toStdString();
    }
}

TEST(IconSet, PlainIconsAreDistinct)
{
    QSet<QByteArray> seen;
    for (const QString& key : IconSet::plainKeys()) {
        const QImage img = image(IconSet::icon(key), 16);
        const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << key.toStdString() << " looks like another icon";
        seen.insert(bytes);
    }
}

TEST(IconSet, AShortcutIsItsPlainIconWithAnArrowInTheLowerLeftCorner)
{
    for (const char* plainKey : {"Metric", "Folder", "Attribute", "Other"}) {
        const QImage plain = image(IconSet::icon(plainKey), 16);
        const QImage shortcut = image(IconSet::icon(QString(plainKey) + " Shortcut"), 16);
        bool cornerDiffers = false;
        bool elsewhereSame = true;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // y grows downwards, so this is the lower left quarter: pixel (3, 12) may differ,
                // (8, 12) and (3, 7) may not.
                const bool corner = x < 8 && y >= 8;
                const bool same = plain.pixel(x, y) == shortcut.pixel(x, y);
                if (corner && !same)
                    cornerDiffers = true;
                if (!corner && !same)
                    elsewhereSame = false;
            }
        }
        EXPECT_TRUE(cornerDiffers) << plainKey;
        EXPECT_TRUE(elsewhereSame) << plainKey;
    }
}

TEST(IconSet, UnknownKeysGiveNoIconAndNeverFail)
{
    for (const char* key : {"", "folder", "HTML Document Shortcut", "Shortcut Shortcut", " -5", " 77",
                            "Folder Open Shortcut", "Metric Shortcut Shortcut"}) {
        EXPECT_FALSE(IconSet::hasKey(key)) << key;
        EXPECT_TRUE(IconSet::icon(key).isNull()) << key;
    }
}

TEST(IconSet, ToolbarLargeAndProjectImages)
{
    for (int position = 1; position <= 14; ++position)
        EXPECT_FALSE(IconSet::toolbarImage(position).isNull()) << position;
    EXPECT_TRUE(IconSet::toolbarImage(0).isNull());
    EXPECT_TRUE(IconSet::toolbarImage(15).isNull());
    // Equal cache keys mean that both calls return the same shared icon, not a new drawing each
    // time.
    EXPECT_EQ(IconSet::toolbarImage(7).cacheKey(), IconSet::toolbarImage(7).cacheKey());
    EXPECT_NE(image(IconSet::toolbarImage(2), 16), image(IconSet::toolbarImage(3), 16));

    EXPECT_FALSE(IconSet::largeImage().isNull());
    EXPECT_TRUE(IconSet::largeImage().availableSizes().contains(QSize(32, 32)));
    EXPECT_EQ(IconSet::projectIcon().cacheKey(), IconSet::icon("Project").cacheKey());
}

} // namespace
