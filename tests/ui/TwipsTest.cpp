/*
 * Checks the conversions between twips, 1440 to the inch, and pixels, with expected values worked
 * out from the primary screen's logical resolution.
 */
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "ui/Twips.h"

namespace {

TEST(Twips, PerPixelIs1440OverTheLogicalDpi)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(twipsPerPixelX(), qRound(1440 / screen->logicalDotsPerInchX()));
    EXPECT_EQ(twipsPerPixelY(), qRound(1440 / screen->logicalDotsPerInchY()));
    // 1440 / 96 gives 15; on screens with another resolution this check is skipped.
    if (qFuzzyCompare(screen->logicalDotsPerInchX(), 96.0)) {
        EXPECT_EQ(twipsPerPixelX(), 15);
    }
}

TEST(Twips, ConversionsRoundToTheNearestPixel)
{
    const int tx = twipsPerPixelX();
    const int ty = twipsPerPixelY();
    struct Case {
        int twips;
        int pixels;
    };
    // With tx = 15, 1508 twips round up to 101 pixels and 1507 down to 100; -53 gives -4, so
    // negative values round to the nearest pixel too.
    const Case cases[] = {
        {0, 0}, {tx, 1}, {13350, (13350 + tx / 2) / tx}, {tx * 100 + (tx + 1) / 2, 101}, {tx * 100 + (tx - 1) / 2, 100},
        {-tx, -1}, {-(tx * 3 + (tx + 1) / 2), -4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixelsX(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(twipsToPixelsY(ty * 7), 7);
    EXPECT_EQ(pixelsToTwipsX(10), 10 * tx);
    EXPECT_EQ(pixelsToTwipsY(-2), -2 * ty);
    for (int pixels : {0, 1, 37, 890})
        EXPECT_EQ(twipsToPixelsX(pixelsToTwipsX(pixels)), pixels);
}

} // namespace
