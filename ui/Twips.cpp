/*
 * Converts between pixels and twips, using a whole number of twips per pixel for each axis, worked
 * out from the primary screen's logical DPI at each call.
 */
#include "ui/Twips.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
constexpr int kTwipsPerInch = 1440;

int perPixel(bool horizontal)
{
    // Stays at 96, or 15 twips per pixel, when there is no GUI application or screen to ask.
    qreal dpi = 96.0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    }
    if (dpi <= 0)
        dpi = 96.0;
    // 144 DPI gives 10. The floor of 1 keeps toPixels from dividing by zero.
    return std::max(1, qRound(kTwipsPerInch / dpi));
}

// Negative values are mirrored because integer division truncates toward zero: with 15 per pixel,
// 22 gives 1, 23 gives 2 and -23 gives -2.
int toPixels(int twips, int tpp)
{
    // Rounded to the nearest pixel, halves away from zero.
    return twips >= 0 ? (twips + tpp / 2) / tpp : -((-twips + tpp / 2) / tpp);
}
} // namespace

int twipsPerPixelX() { return perPixel(true); }
int twipsPerPixelY() { return perPixel(false); }
int twipsToPixelsX(int twips) { return toPixels(twips, twipsPerPixelX()); }
int twipsToPixelsY(int twips) { return toPixels(twips, twipsPerPixelY()); }
int pixelsToTwipsX(int pixels) { return pixels * twipsPerPixelX(); }
int pixelsToTwipsY(int pixels) { return pixels * twipsPerPixelY(); }

void setSizeTwips(QWidget* widget, int widthTwips, int heightTwips)
{
    widget->setGeometry(widget->x(), widget->y(), std::max(0, twipsToPixelsX(widthTwips)),
                        std::max(0, twipsToPixelsY(heightTwips)));
}
