/*
 * Draws the program's icons in code with QPainter instead of loading image files. Small helpers
 * draw shapes, plainDrawings ties a drawing to each named key, and render and makeIcon turn a
 * drawing into pixmaps of several sizes. The first lookup by key builds the whole named set,
 * shortcut variants included, and keeps it for the life of the program; toolbar images are made
 * one at a time when first asked for. Because pixmaps are created, icons must be requested on the
 * GUI thread after the application object exists.
 */
#include "ui/IconSet.h"

#include <functional>

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

// Every glyph is drawn in a 16x16 design space and scaled to the pixmap size, so the 16 and 32
// pixel images are the same drawing.
namespace {

using Draw = std::function<void(QPainter&)>;

// The dark grey outline shared by the shapes that do not derive their edge from their fill.
const QColor kOutline(60, 60, 60);

// The width is in design units and scales with the painter: 1.0 is one pixel in the 16 pixel image
// and two in the 32 pixel one. The brush is left as it was, so a shape drawn next must set its
// own.
void setPen(QPainter& p, const QColor& colour, qreal width = 1.0)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
}

void label(QPainter& p, const QRectF& rect, const QString& text, const QColor& colour, qreal pixelSize, bool bold = true)
{
    QFont font;
    // Font pixel sizes are whole numbers, so fractions survive only through the enlargement: 4.5
    // becomes 18 and is scaled back to 4.5. The lower bound of 1 is there because Qt rejects a
    // pixel size of zero.
    font.setPixelSize(qMax(1, qRound(pixelSize * 4)));
    font.setBold(bold);
    // Save and restore keep the extra scale, the font and the text pen from leaking into the
    // shapes drawn afterwards.
    p.save();
    p.scale(0.25, 0.25); // draw text at 4x so small sizes stay legible when scaled
    p.setFont(font);
    p.setPen(colour);
    // The rectangle is enlarged by the same factor of 4, so after scaling it lies exactly where
    // the caller put it.
    const QRectF big(rect.x() * 4, rect.y() * 4, rect.width() * 4, rect.height() * 4);
    p.drawText(big, Qt::AlignCenter, text);
    p.restore();
}

void folder(QPainter& p, const QColor& fill, bool open)
{
    setPen(p, QColor(150, 110, 20));
    p.setBrush(fill.darker(115));
    // The back with its raised tab goes first, in a darker shade; the front is painted over its
    // lower part.
    QPolygonF back({{1.5, 4}, {1.5, 13.5}, {14.5, 13.5}, {14.5, 5}, {7.5, 5}, {6, 3}, {2.5, 3}});
    p.drawPolygon(back);
    p.setBrush(fill);
    // The open front is a slanted flap whose top edge is 2.5 units further right than its bottom
    // edge, which leaves the back visible on the left.
    if (open)
        p.drawPolygon(QPolygonF({{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13, 13.5}}));
    else
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

void page(QPainter& p, const QColor& fill, const QColor& edge)
{
    setPen(p, edge);
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{3, 1.5}, {10, 1.5}, {13, 4.5}, {13, 14.5}, {3, 14.5}}));
    // The fold of the cut corner. A polyline is not filled, so just the two crease lines appear.
    p.drawPolyline(QPolygonF({{10, 1.5}, {10, 4.5}, {13, 4.5}}));
}

void pageLines(QPainter& p, const QColor& colour, qreal from = 6.5, int lines = 4)
{
    setPen(p, colour);
    // Lines are 2 units apart. The defaults give 6.5, 8.5, 10.5 and 12.5; a fifth would land on
    // the page's bottom edge at 14.5.
    for (int i = 0; i < lines; ++i)
        p.drawLine(QPointF(5, from + 2 * i), QPointF(11, from + 2 * i));
}

void cylinder(QPainter& p, const QRectF& r, const QColor& fill)
{
    setPen(p, fill.darker(160));
    p.setBrush(fill);
    // The cap ellipse takes a quarter of the height, and the straight sides start and end half a
    // cap inside the rectangle. For a height of 13 the cap is 3.25 and the sides start 1.625 below
    // the top.
    const qreal cap = r.height() / 4;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + cap / 2);
    body.lineTo(r.left(), r.bottom() - cap / 2);
    // Qt counts angles counterclockwise from three o'clock, so 180 plus 180 runs from the left
    // side through the bottom to the right side.
    body.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
    body.lineTo(r.right(), r.top() + cap / 2);
    p.drawPath(body);
    p.setBrush(fill.lighter(130));
    // The lid comes last to cover the flat upper edge of the body's fill.
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
}

// The figure is 8s wide and 10s high with its top left corner at x, y. With s at 1.4 and y at 2
// the body ends at 16, the lower edge of the design space, so a larger scale there would be cut
// off.
void person(QPainter& p, qreal x, qreal y, qreal s, const QColor& fill)
{
    setPen(p, fill.darker(170));
    p.setBrush(QColor(245, 205, 160));
    p.drawEllipse(QRectF(x + 2 * s, y, 4 * s, 4 * s));
    p.setBrush(fill);
    QPainterPath body;
    body.moveTo(x, y + 10 * s);
    // With both control points at 4.5s, the curve peaks at 5.875s, a little below the head, which
    // ends at 4s.
    body.cubicTo(x, y + 4.5 * s, x + 8 * s, y + 4.5 * s, x + 8 * s, y + 10 * s);
    body.closeSubpath();
    p.drawPath(body);
}

void funnel(QPainter& p, const QColor& fill)
{
    setPen(p, fill.darker(170));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14}, {6.5, 12.5}, {6.5, 8.5}}));
}

// The row count includes the header, which takes one row's height. Rows and columns are divisors
// and must be at least 1; a single column draws no inner vertical line.
void grid(QPainter& p, const QRectF& r, int rows, int cols, const QColor& headerFill)
{
    setPen(p, kOutline);
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(headerFill);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / rows));
    // The inner lines follow the fills, which would otherwise paint over them.
    for (int i = 1; i < rows; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * r.height() / rows), QPointF(r.right(), r.top() + i * r.height() / rows));
    for (int i = 1; i < cols; ++i)
        p.drawLine(QPointF(r.left() + i * r.width() / cols, r.top()), QPointF(r.left() + i * r.width() / cols, r.bottom()));
}

// Three bars on a base line, each a fixed share of the rectangle's height. The last bar's brush
// stays set on the painter afterwards.
void bars(QPainter& p, const QRectF& r)
{
    setPen(p, kOutline);
    p.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
    const QColor colours[] = {QColor(220, 60, 50), QColor(60, 140, 220), QColor(70, 170, 70)};
    const qreal heights[] = {0.55, 0.9, 0.4};
    const qreal w = r.width() / 3;
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        const qreal h = r.height() * heights[i];
        // Half a unit is left free on each side of a bar, so neighbours stand one unit apart.
        p.drawRect(QRectF(r.left() + i * w + 0.5, r.bottom() - h, w - 1, h));
    }
}

// Here r is half the diagonal: the corners lie r away from the centre c.
void diamond(QPainter& p, const QPointF& c, qreal r, const QColor& fill)
{
    setPen(p, fill.darker(170));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}}));
}

void magnifier(QPainter& p, const QColor& glass)
{
    setPen(p, QColor(90, 60, 30), 2.2);
    // The handle goes first, so the rim of the glass covers its rounded upper end.
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    setPen(p, kOutline, 1.4);
    p.setBrush(glass);
    p.drawEllipse(QRectF(1.5, 1.5, 9.5, 9.5));
}

void shield(QPainter& p, const QColor& fill)
{
    setPen(p, fill.darker(170));
    p.setBrush(fill);
    QPainterPath path;
    path.moveTo(8, 1.5);
    path.lineTo(14, 3.5);
    path.cubicTo(14, 10, 11, 13, 8, 14.5);
    path.cubicTo(5, 13, 2, 10, 2, 3.5);
    // Closing the path draws the missing upper left edge, from (2, 3.5) back to the tip at (8,
    // 1.5).
    path.closeSubpath();
    p.drawPath(path);
}

void lock(QPainter& p, qreal x, qreal y)
{
    setPen(p, kOutline);
    p.setBrush(Qt::NoBrush);
    // Arc angles are given in sixteenths of a degree, hence the factor 16. The upper half of a 5
    // unit high ellipse ends at y + 2.5, exactly where the lock's body begins.
    p.drawArc(QRectF(x + 1, y, 4, 5), 0, 180 * 16);
    p.setBrush(QColor(230, 180, 40));
    p.drawRect(QRectF(x, y + 2.5, 6, 4.5));
}

void cycle(QPainter& p, const QColor& colour)
{
    setPen(p, colour, 1.8);
    p.setBrush(Qt::NoBrush);
    // Two arcs of 150 degrees, starting at 30 and 210, leave a gap of 30 degrees after each one.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 150 * 16);
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 150 * 16);
    p.setBrush(colour);
    setPen(p, colour, 1.0);
    // The arrowheads sit on the arcs' starting points. The second is the first turned half round
    // the centre (8, 8): 12.8, 1.8 becomes 3.2, 14.2. Move one and the other must follow.
    p.drawPolygon(QPolygonF({{12.8, 1.8}, {14.8, 6.5}, {10.2, 5.8}}));
    p.drawPolygon(QPolygonF({{3.2, 14.2}, {1.2, 9.5}, {5.8, 10.2}}));
}

void clock(QPainter& p, const QRectF& r)
{
    setPen(p, kOutline);
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    const QPointF c = r.center();
    setPen(p, QColor(200, 40, 40), 1.2);
    // The hands are set from the face's size, so the clock reads three o'clock at whatever size it
    // is drawn: the upright hand spans 0.3 of the height, the other 0.25 of the width.
    p.drawLine(c, QPointF(c.x(), r.top() + r.height() * 0.2));
    p.drawLine(c, QPointF(r.right() - r.width() * 0.25, c.y()));
}

void cube(QPainter& p, const QColor& fill)
{
    setPen(p, fill.darker(180));
    p.setBrush(fill.lighter(130));
    // The three faces meet at (8, 8) and take a lighter, plain and darker shade of one fill, which
    // gives the depth.
    p.drawPolygon(QPolygonF({{2, 5}, {8, 2}, {14, 5}, {8, 8}}));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{2, 5}, {8, 8}, {8, 14.5}, {2, 11.5}}));
    p.setBrush(fill.darker(120));
    p.drawPolygon(QPolygonF({{14, 5}, {8, 8}, {8, 14.5}, {14, 11.5}}));
}

void tree(QPainter& p, const QColor& fill)
{
    setPen(p, kOutline);
    // The connecting lines end on the box edges: y 5 is the bottom of the upper box, 10.5 the top
    // of the lower ones, and x 3.5 and 12.5 are the middles of those two.
    p.drawLine(QPointF(8, 5), QPointF(8, 8));
    p.drawLine(QPointF(3.5, 8), QPointF(12.5, 8));
    p.drawLine(QPointF(3.5, 8), QPointF(3.5, 10.5));
    p.drawLine(QPointF(12.5, 8), QPointF(12.5, 10.5));
    p.setBrush(fill);
    p.drawRect(QRectF(5.5, 1.5, 5, 3.5));
    p.drawRect(QRectF(1, 10.5, 5, 3.5));
    p.drawRect(QRectF(10, 10.5, 5, 3.5));
}

void badge(QPainter& p, const QColor& fill, const QString& text, qreal textSize = 7)
{
    setPen(p, fill.darker(160));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    // The text gets the tile's own rectangle and is therefore centred on it.
    label(p, QRectF(1.5, 1.5, 13, 13), text, Qt::white, textSize);
}

// The shortcut arrow in the lower-left corner.
void shortcutArrow(QPainter& p)
{
    setPen(p, kOutline, 0.8);
    p.setBrush(Qt::white);
    // The white square gives the arrow a plain ground, whatever the glyph below it looks like; it
    // hides that corner of the glyph.
    p.drawRect(QRectF(0.5, 9.5, 6, 6));
    setPen(p, Qt::black, 1.1);
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(2, 14.5);
    curve.quadTo(2, 11.5, 5, 11.5);
    p.drawPath(curve);
    p.setBrush(Qt::black);
    setPen(p, Qt::black, 0.6);
    p.drawPolygon(QPolygonF({{4, 10}, {6.2, 11.5}, {4, 13}}));
}

// Maps each plain key to its drawing. The keys must match plainKeyList letter for letter: cache()
// goes by that list, so a drawing missing from it is never rendered, and a listed key without a
// drawing would call an empty function, which throws. The drawings work in design units on a fresh
// painter that render has already scaled.
QHash<QString, Draw> plainDrawings()
{
    QHash<QString, Draw> d;
    d["Folder"] = [](QPainter& p) { folder(p, QColor(250, 210, 90), false); };
    d["Folder Open"] = [](QPainter& p) { folder(p, QColor(250, 220, 120), true); };
    d["Project"] = [](QPainter& p) {
        setPen(p, QColor(40, 70, 130));
        p.setBrush(QColor(70, 120, 200));
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 10), 1.5, 1.5);
        p.setBrush(Qt::NoBrush);
        // The handle ends at y 4.5, on the upper edge of the case.
        p.drawRect(QRectF(5.5, 2, 5, 2.5));
        setPen(p, QColor(230, 200, 80), 1.5);
        p.drawLine(QPointF(1.5, 9), QPointF(14.5, 9));
    };
    d["Other"] = [](QPainter& p) {
        setPen(p, QColor(110, 110, 110));
        p.setBrush(QColor(170, 170, 170));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        label(p, QRectF(1.5, 1.5, 13, 13), "?", Qt::white, 10);
    };
    d["Prompt"] = [](QPainter& p) {
        setPen(p, QColor(170, 100, 20));
        p.setBrush(QColor(245, 160, 50));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 1.5, 13, 10), 3, 3);
        bubble.moveTo(4, 11.5);
        bubble.lineTo(3.5, 14.5);
        bubble.lineTo(7.5, 11.5);
        // Merging bubble and tail into one outline removes the stretch of the bubble's lower edge
        // that would otherwise be stroked across the tail at y 11.5.
        p.drawPath(bubble.simplified());
        label(p, QRectF(1.5, 1.5, 13, 10), "?", Qt::white, 8);
    };
    d["Graph Element"] = [](QPainter& p) {
        bars(p, QRectF(2, 3, 12, 11));
        setPen(p, QColor(30, 30, 30));
        // bars leaves its last fill set; without this the frame around the middle bar would be
        // painted solid.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(6, 1.5, 4.5, 13));
    };
    d["Attribute Element"] = [](QPainter& p) {
        diamond(p, QPointF(8, 8), 4.5, QColor(90, 180, 90));
        setPen(p, QColor(30, 90, 30));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
    };
    d["Attribute"] = [](QPainter& p) {
        diamond(p, QPointF(8, 8), 6.5, QColor(60, 160, 70));
        label(p, QRectF(2, 2, 12, 12), "A", Qt::white, 7);
    };
    d["Autostyle"] = [](QPainter& p) {
        setPen(p, QColor(120, 40, 110));
        p.setBrush(QColor(240, 220, 240));
        p.drawEllipse(QRectF(1.5, 2, 13, 12));
        const QColor dots[] = {QColor(220, 40, 40), QColor(40, 120, 220), QColor(40, 170, 60), QColor(240, 190, 30)};
        const QPointF at[] = {{5, 5.5}, {9, 4.5}, {11.5, 8}, {5, 10}};
        // Colours and centres are paired by index, so both arrays need the same length as the
        // loop.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(dots[i]);
            p.drawEllipse(at[i], 1.5, 1.5);
        }
    };
    d["Base Formula"] = [](QPainter& p) { badge(p, QColor(150, 95, 45), "fx", 6.5); };
    d["Custom Group"] = [](QPainter& p) {
        setPen(p, QColor(90, 50, 140));
        p.setBrush(QColor(230, 220, 245));
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 2, 2);
        p.setBrush(QColor(140, 90, 200));
        p.drawRect(QRectF(3, 3, 4, 4));
        p.drawRect(QRectF(9, 3, 4, 4));
        p.drawRect(QRectF(3, 9, 4, 4));
        p.drawRect(QRectF(9, 9, 4, 4));
    };
    d["Language"] = [](QPainter& p) {
        setPen(p, QColor(30, 80, 150));
        p.setBrush(QColor(110, 170, 230));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::NoBrush);
        // The narrow ellipse is the globe's meridian; the three lines below stay within the
        // circle.
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
        p.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
    };
    d["Consolidation"] = [](QPainter& p) {
        const QColor fills[] = {QColor(130, 140, 40), QColor(160, 170, 60), QColor(195, 205, 90)};
        for (int i = 0; i < 3; ++i) {
            setPen(p, QColor(80, 85, 20));
            p.setBrush(fills[i]);
            // The slabs are painted from the bottom up, at y 9.5, 6 and 2.5, so each one overlaps
            // the one beneath it.
            const qreal y = 9.5 - i * 3.5;
            p.drawPolygon(QPolygonF({{1.5, y + 2}, {8, y - 0.5}, {14.5, y + 2}, {8, y + 4.5}}));
        }
    };
    d["Database Connection"] = [](QPainter& p) {
        cylinder(p, QRectF(1.5, 1.5, 8, 11), QColor(120, 140, 170));
        setPen(p, QColor(40, 40, 40), 1.3);
        p.drawLine(QPointF(9.5, 9), QPointF(12, 9));
        p.setBrush(QColor(230, 180, 40));
        setPen(p, QColor(120, 90, 10));
        p.drawRect(QRectF(11.5, 6.5, 3.5, 5));
        // The two prongs reach x 16, the right edge of the design space.
        p.drawLine(QPointF(15, 7.5), QPointF(16, 7.5));
        p.drawLine(QPointF(15, 10.5), QPointF(16, 10.5));
    };
    d["Database Instance"] = [](QPainter& p) { cylinder(p, QRectF(2.5, 1.5, 11, 13), QColor(70, 120, 200)); };
    d["Database Login"] = [](QPainter& p) {
        cylinder(p, QRectF(1, 1.5, 9, 11), QColor(120, 140, 170));
        setPen(p, QColor(130, 95, 10), 1.2);
        p.setBrush(QColor(240, 195, 50));
        // The key's ring overlaps the cylinder, whose right side is at x 10, so it has to be drawn
        // after it.
        p.drawEllipse(QRectF(8, 7, 4.5, 4.5));
        p.drawLine(QPointF(12.5, 9.2), QPointF(15.5, 9.2));
        p.drawLine(QPointF(14.5, 9.2), QPointF(14.5, 11.5));
    };
    d["DBMS"] = [](QPainter& p) {
        cylinder(p, QRectF(5.5, 1, 9, 9), QColor(40, 70, 140));
        // The nearer cylinder comes second and hides part of the other.
        cylinder(p, QRectF(1.5, 6, 9, 9), QColor(60, 100, 180));
    };
    d["Derived Element"] = [](QPainter& p) {
        diamond(p, QPointF(6, 9), 4.5, QColor(40, 160, 160));
        setPen(p, QColor(20, 90, 90), 1.4);
        p.drawLine(QPointF(9, 6), QPointF(14, 1.5));
        p.drawLine(QPointF(14, 1.5), QPointF(10.5, 1.8));
        p.drawLine(QPointF(14, 1.5), QPointF(13.7, 5));
    };
    d["Device"] = [](QPainter& p) {
        setPen(p, QColor(50, 50, 50));
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(1.5, 2, 13, 9), 1, 1);
        p.setBrush(QColor(150, 210, 240));
        p.drawRect(QRectF(3, 3.5, 10, 6));
        p.setBrush(QColor(120, 120, 130));
        p.drawRect(QRectF(6.5, 11, 3, 2));
        p.drawRect(QRectF(4, 13, 8, 1.5));
    };
    d["Document"] = [](QPainter& p) {
        page(p, Qt::white, QColor(60, 90, 140));
        setPen(p, QColor(40, 100, 200), 2);
        p.drawLine(QPointF(5, 5), QPointF(9, 5));
        // Three lines from y 8 leave the space above for the heavier heading line at y 5.
        pageLines(p, QColor(120, 140, 170), 8, 3);
    };
    d["Drill Map"] = [](QPainter& p) {
        setPen(p, QColor(40, 100, 40));
        p.setBrush(QColor(200, 230, 180));
        p.drawPolygon(QPolygonF({{1, 3}, {5.5, 1.5}, {10.5, 3}, {15, 1.5}, {15, 13}, {10.5, 14.5}, {5.5, 13}, {1, 14.5}}));
        setPen(p, QColor(200, 40, 40), 1.5);
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
        p.drawLine(QPointF(5.5, 9.5), QPointF(8, 12));
        p.drawLine(QPointF(10.5, 9.5), QPointF(8, 12));
    };
    d["Fact"] = [](QPainter& p) { badge(p, QColor(200, 50, 50), "#", 9); };
    d["Filter"] = [](QPainter& p) { funnel(p, QColor(60, 130, 220)); };
    d["Function"] = [](QPainter& p) {
        setPen(p, QColor(110, 70, 30));
        p.setBrush(QColor(240, 225, 200));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
        // The letter's rectangle begins half a unit higher than the tile, which lifts the letter
        // slightly.
        label(p, QRectF(1.5, 1, 13, 13), "f", QColor(110, 70, 30), 11, true);
    };
    d["Graph"] = [](QPainter& p) {
        setPen(p, kOutline);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        bars(p, QRectF(3, 4, 10, 9));
    };
    d["Grid Graph"] = [](QPainter& p) {
        grid(p, QRectF(1, 1, 9, 8), 3, 3, QColor(190, 210, 240));
        setPen(p, kOutline);
        p.setBrush(Qt::white);
        // The white panel covers the lower right corner of the grid, so the bars are not drawn
        // over table lines.
        p.drawRect(QRectF(6, 7, 9, 8));
        bars(p, QRectF(7, 8.5, 7, 5.5));
    };
    d["Grid"] = [](QPainter& p) { grid(p, QRectF(1.5, 2, 13, 12), 4, 3, QColor(190, 210, 240)); };
    d["Hierarchy"] = [](QPainter& p) { tree(p, QColor(110, 190, 110)); };
    d["HTML Document"] = [](QPainter& p) {
        page(p, Qt::white, QColor(190, 90, 30));
        label(p, QRectF(3, 5, 10, 7), "<>", QColor(210, 90, 20), 6);
    };
    d["Data Cube"] = [](QPainter& p) { cube(p, QColor(230, 140, 40)); };
    d["Logical Table"] = [](QPainter& p) { grid(p, QRectF(1.5, 2, 13, 12), 4, 2, QColor(120, 170, 120)); };
    // U+03A3 is the Greek capital sigma, the sum sign.
    d["Metric"] = [](QPainter& p) { badge(p, QColor(200, 60, 90), QString(QChar(0x03A3)), 9); };
    d["Predictive Metric"] = [](QPainter& p) {
        badge(p, QColor(130, 70, 190), QString(QChar(0x03A3)), 8);
        setPen(p, QColor(250, 230, 90), 1.2);
        // The two strokes cross at their middles, (12, 4.25), to form a plus sign.
        p.drawLine(QPointF(12, 2.5), QPointF(12, 6));
        p.drawLine(QPointF(10.25, 4.25), QPointF(13.75, 4.25));
    };
    d["Project Source"] = [](QPainter& p) {
        setPen(p, QColor(40, 40, 40));
        p.setBrush(QColor(150, 160, 175));
        p.drawRect(QRectF(3.5, 1, 9, 14));
        p.setBrush(QColor(80, 200, 90));
        // Three rows at y 3.5, 7.5 and 11.5, each with a slot line and a small lamp.
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(5, 3.5 + 4 * i), QPointF(9, 3.5 + 4 * i));
            p.drawEllipse(QPointF(10.7, 3.5 + 4 * i), 0.8, 0.8);
        }
    };
    d["Security Filter"] = [](QPainter& p) {
        funnel(p, QColor(90, 150, 230));
        // Drawn after the funnel, so the lock lies over its right side.
        lock(p, 9.5, 8);
    };
    d["Search"] = [](QPainter& p) { magnifier(p, QColor(200, 230, 250)); };
    d["Security Role"] = [](QPainter& p) {
        shield(p, QColor(70, 110, 180));
        setPen(p, QColor(250, 215, 60), 1.6);
        p.drawLine(QPointF(5.5, 8), QPointF(7.5, 10));
        p.drawLine(QPointF(7.5, 10), QPointF(10.5, 5.5));
    };
    d["SQL"] = [](QPainter& p) {
        page(p, Qt::white, QColor(80, 80, 80));
        label(p, QRectF(2, 5, 12, 8), "SQL", QColor(30, 100, 160), 4.5);
    };
    d["Subtotal"] = [](QPainter& p) {
        grid(p, QRectF(1.5, 1.5, 13, 13), 4, 1, QColor(230, 230, 230));
        // The sign's rectangle starts at y 8, the line between the second and third of the four
        // rows of 3.25, and so fills the lower two.
        label(p, QRectF(1.5, 8, 13, 6.5), QString(QChar(0x03A3)), QColor(190, 40, 40), 6);
    };
    d["Template"] = [](QPainter& p) {
        page(p, QColor(245, 245, 225), QColor(120, 110, 60));
        setPen(p, QColor(150, 140, 80));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 6, 6, 6));
        p.drawLine(QPointF(8, 6), QPointF(8, 12));
        p.drawLine(QPointF(5, 9), QPointF(11, 9));
    };
    d["Transformation"] = [](QPainter& p) { cycle(p, QColor(40, 150, 120)); };
    d["Transmitter"] = [](QPainter& p) {
        setPen(p, QColor(60, 60, 60), 1.3);
        p.drawLine(QPointF(8, 7), QPointF(4.5, 15));
        p.drawLine(QPointF(8, 7), QPointF(11.5, 15));
        p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
        setPen(p, QColor(220, 70, 40), 1.2);
        p.setBrush(Qt::NoBrush);
        // Both arcs are centred on the lamp at (8, 7) and spread evenly about the vertical: 30 to
        // 150 degrees and 35 to 145.
        p.drawArc(QRectF(4.5, 3.5, 7, 7), 30 * 16, 120 * 16);
        p.drawArc(QRectF(2, 1, 12, 12), 35 * 16, 110 * 16);
        p.setBrush(QColor(220, 70, 40));
        p.drawEllipse(QPointF(8, 7), 1.2, 1.2);
    };
    d["User Group"] = [](QPainter& p) {
        // The figure behind goes first; the one in front overlaps it from the lower left.
        person(p, 6.5, 1.5, 1.05, QColor(80, 140, 80));
        person(p, 0.5, 4.5, 1.05, QColor(60, 110, 190));
    };
    d["User"] = [](QPainter& p) { person(p, 2.5, 2, 1.4, QColor(60, 110, 190)); };
    d["Warehouse Partition Mapping"] = [](QPainter& p) {
        grid(p, QRectF(1, 1.5, 6, 13), 4, 1, QColor(200, 170, 120));
        grid(p, QRectF(9, 1.5, 6, 13), 4, 1, QColor(200, 170, 120));
        setPen(p, QColor(160, 60, 30), 1.2);
        // The line bridges the gap between the tables, which runs from x 7 to 9, and reaches one
        // unit into each.
        p.drawLine(QPointF(6, 8), QPointF(10, 8));
    };
    return d;
}

// The plain keys in the image list's order.
const QStringList& plainKeyList()
{
    // This order is what keys() and plainKeys() hand out, so callers that go by position depend on
    // it. A new key needs a drawing of the same name in plainDrawings.
    static const QStringList keys = {
        "Folder", "Folder Open", "Project", "Other", "Prompt", "Graph Element", "Attribute Element",
        "Attribute", "Autostyle", "Base Formula", "Custom Group", "Language", "Consolidation",
        "Database Connection", "Database Instance", "Database Login", "DBMS", "Derived Element",
        "Device", "Document", "Drill Map", "Fact", "Filter", "Function", "Graph", "Grid Graph", "Grid",
        "Hierarchy", "HTML Document", "Data Cube", "Logical Table", "Metric", "Predictive Metric",
        "Project Source", "Security Filter", "Search", "Security Role", "SQL", "Subtotal", "Template",
        "Transformation", "Transmitter", "User Group", "User", "Warehouse Partition Mapping",
    };
    return keys;
}

// The leading space is part of the suffix: "Filter" becomes "Filter Shortcut".
const QString kShortcutSuffix = QStringLiteral(" Shortcut");

// Both loops in cache() ask this, so the key list and the icon table agree on which shortcut keys
// exist.
bool hasShortcutForm(const QString& plain)
{
    return plain != QLatin1String("Folder Open") && plain != QLatin1String("HTML Document");
}

QPixmap render(const Draw& draw, int size, bool withShortcut)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; without the fill, the area around the glyph could show
    // rubbish.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Dividing by 16.0 keeps the fraction: 24 pixels give a factor of 1.5, where whole number
    // division would give 1.
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    // After the glyph, so that the arrow lies on top, and under the same scale.
    if (withShortcut)
        shortcutArrow(painter);
    // The painter is ended before the pixmap is handed out, so nothing is still painting on it
    // when it is copied.
    painter.end();
    return pixmap;
}

QIcon makeIcon(const Draw& draw, bool withShortcut, std::initializer_list<int> sizes = {16, 32})
{
    QIcon icon;
    // Each size is drawn afresh from the shapes rather than stretched from another pixmap, which
    // keeps edges sharp; QIcon then picks the pixmap to suit the size asked for.
    for (const int size : sizes)
        icon.addPixmap(render(draw, size, withShortcut));
    return icon;
}

// The hash serves lookups but has no order of its own, so the list keeps the order beside it.
struct Cache {
    QHash<QString, QIcon> icons;
    QStringList keys;
};

Cache& cache()
{
    // Built once, on the first call, by running the lambda; later calls return the same object.
    // That first call renders the full set and so costs more than the rest.
    static Cache built = [] {
        Cache c;
        const QHash<QString, Draw> drawings = plainDrawings();
        for (const QString& key : plainKeyList())
            c.keys.append(key);
        // Shortcut keys follow after the whole plain list instead of standing beside their plain
        // form. "Folder Open" has none, so "Project Shortcut" comes directly after "Folder
        // Shortcut".
        for (const QString& key : plainKeyList()) {
            if (hasShortcutForm(key))
                c.keys.append(key + kShortcutSuffix);
        }
        for (const QString& key : plainKeyList()) {
            // The hash is const, so the lookup returns a copy and inserts nothing; the reference
            // keeps that copy alive to the end of the loop body.
            const Draw& draw = drawings[key];
            c.icons.insert(key, makeIcon(draw, false));
            if (hasShortcutForm(key))
                c.icons.insert(key + kShortcutSuffix, makeIcon(draw, true));
        }
        return c;
    }();
    return built;
}

// The main toolbar's images by position; 9 and 10 are kept for the image list's order.
Draw toolbarDrawing(int position)
{
    switch (position) {
    case 1: // Change connection
        return [](QPainter& p) {
            setPen(p, QColor(40, 40, 40), 1.4);
            p.drawLine(QPointF(1, 14), QPointF(4.5, 10.5));
            p.drawLine(QPointF(11.5, 5.5), QPointF(15, 2));
            setPen(p, QColor(40, 40, 40));
            p.setBrush(QColor(90, 170, 90));
            p.drawRoundedRect(QRectF(3.5, 6.5, 5, 6), 1, 1);
            p.setBrush(QColor(220, 90, 60));
            p.drawRoundedRect(QRectF(7.5, 3.5, 5, 6), 1, 1);
        };
    case 2: // Search by ID
        return [](QPainter& p) {
            magnifier(p, QColor(220, 235, 250));
            label(p, QRectF(1.5, 1.5, 9.5, 9.5), "ID", QColor(30, 60, 140), 4.5);
        };
    case 3: // Properties
        return [](QPainter& p) {
            page(p, Qt::white, QColor(80, 80, 80));
            setPen(p, QColor(60, 110, 190), 1.5);
            for (int i = 0; i < 3; ++i) {
                // A point takes the pen's width and round cap, so it shows as a bullet 1.5 units
                // across.
                p.drawPoint(QPointF(5.5, 6.5 + 2.5 * i));
                p.drawLine(QPointF(7.5, 6.5 + 2.5 * i), QPointF(11, 6.5 + 2.5 * i));
            }
        };
    case 4: // Components
        return [](QPainter& p) { tree(p, QColor(100, 160, 230)); };
    case 5: // Dependents
        return [](QPainter& p) {
            setPen(p, kOutline);
            p.setBrush(QColor(230, 140, 60));
            p.drawRect(QRectF(5, 1.5, 6, 4.5));
            p.setBrush(QColor(100, 160, 230));
            p.drawRect(QRectF(1, 10.5, 5, 4));
            p.drawRect(QRectF(10, 10.5, 5, 4));
            setPen(p, QColor(200, 40, 40), 1.3);
            // The red strokes run from just above the lower boxes to just below the upper one.
            p.drawLine(QPointF(3.5, 10), QPointF(6.5, 6.5));
            p.drawLine(QPointF(12.5, 10), QPointF(9.5, 6.5));
        };
    case 6: // Recurring Dependents
        return [](QPainter& p) { cycle(p, QColor(200, 70, 40)); };
    case 7: // About
        return [](QPainter& p) {
            setPen(p, QColor(30, 70, 150));
            p.setBrush(QColor(60, 120, 210));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            label(p, QRectF(1.5, 1.5, 13, 13), "i", Qt::white, 10);
        };
    case 8: // Documentation
        return [](QPainter& p) {
            setPen(p, QColor(40, 40, 90));
            p.setBrush(QColor(70, 90, 170));
            p.drawRect(QRectF(2.5, 1.5, 11, 13));
            p.setBrush(Qt::white);
            // The white pages are inset by 2 units on the left and at the bottom, where the cover
            // stays visible.
            p.drawRect(QRectF(4.5, 1.5, 9, 11));
            pageLines(p, QColor(120, 120, 160), 4.5, 3);
        };
    case 9:
        return [](QPainter& p) { page(p, Qt::white, QColor(90, 90, 90)); };
    case 10:
        return [](QPainter& p) {
            page(p, Qt::white, QColor(90, 90, 90));
            pageLines(p, QColor(150, 150, 150));
        };
    case 11: // The count per object type
        return [](QPainter& p) {
            setPen(p, kOutline);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            // The tallest bar is 0.9 of 7 units high and ends at y 6.7, just clear of the digits,
            // whose strip ends at 6.5.
            bars(p, QRectF(3, 6, 10, 7));
            label(p, QRectF(1.5, 1.5, 13, 5), "123", QColor(30, 30, 30), 4);
        };
    case 12: // Change Journal
        return [](QPainter& p) {
            page(p, Qt::white, QColor(80, 80, 80));
            pageLines(p, QColor(150, 150, 150), 4.5, 2);
            // The clock covers the lower right of the page, which is why only two text lines are
            // drawn, near the top.
            clock(p, QRectF(6.5, 6.5, 8.5, 8.5));
        };
    case 13: // Change Journal for the folder
        return [](QPainter& p) {
            folder(p, QColor(250, 210, 90), false);
            clock(p, QRectF(7, 7, 8.5, 8.5));
        };
    case 14: // Deployment List
        return [](QPainter& p) {
            page(p, Qt::white, QColor(80, 80, 80));
            setPen(p, QColor(40, 150, 60), 1.3);
            for (int i = 0; i < 3; ++i) {
                // The second loop uses the same 2.8 spacing, which keeps each tick level with its
                // line; change both together.
                const qreal y = 6.5 + 2.8 * i;
                p.drawLine(QPointF(4.5, y), QPointF(5.5, y + 1));
                p.drawLine(QPointF(5.5, y + 1), QPointF(7, y - 1));
            }
            setPen(p, QColor(130, 130, 130));
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(8, 6.5 + 2.8 * i), QPointF(11.5, 6.5 + 2.8 * i));
        };
    default:
        // An empty function marks a position without an image; toolbarImage tests for it before
        // rendering.
        return {};
    }
}

} // namespace

QIcon IconSet::icon(const QString& key)
{
    // Keys must match exactly, including case. An unknown key gives a null icon rather than an
    // error; hasKey tells the two apart beforehand.
    return cache().icons.value(key);
}

bool IconSet::hasKey(const QString& key)
{
    return cache().icons.contains(key);
}

QStringList IconSet::keys()
{
    return cache().keys;
}

QStringList IconSet::plainKeys()
{
    // Returns the static list directly, so unlike keys() this renders no icons.
    return plainKeyList();
}

QIcon IconSet::toolbarImage(int position1Based)
{
    // Images made so far, by position; like the named icons they are kept until the program ends
    // and accessed without a lock.
    static QHash<int, QIcon> images;
    if (const auto found = images.constFind(position1Based); found != images.constEnd())
        return *found;
    const Draw draw = toolbarDrawing(position1Based);
    // Positions outside 1 to 14 give a null icon and are not stored.
    if (!draw)
        return {};
    // The toolbar set adds a 24 pixel image to the usual two sizes.
    const QIcon image = makeIcon(draw, false, {16, 24, 32});
    images.insert(position1Based, image);
    return image;
}

QIcon IconSet::largeImage()
{
    // Rendered on the first call and then shared, at 32 and 48 pixels, twice and three times the
    // design size.
    static const QIcon image = makeIcon(
        [](QPainter& p) {
            // A target under a magnifier: the object tracker.
            setPen(p, QColor(170, 30, 30), 1.0);
            p.setBrush(Qt::white);
            // Three circles around (6.5, 6.5) with radii 5.5, 3.5 and 1.5, painted from the
            // largest down, since a larger one would hide those inside it.
            p.drawEllipse(QRectF(1, 1, 11, 11));
            p.setBrush(QColor(220, 60, 50));
            p.drawEllipse(QRectF(3, 3, 7, 7));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(5, 5, 3, 3));
            setPen(p, QColor(90, 60, 30), 2.2);
            p.drawLine(QPointF(10.5, 10.5), QPointF(15, 15));
        },
        false, {32, 48});
    return image;
}

QIcon IconSet::projectIcon()
{
    // The same cached icon as the "Project" key, so the first call here can trigger building the
    // whole named set.
    return icon(QStringLiteral("Project"));
}
