/*
 * Measures whether a widget's text fits its box in a given font, and steps fonts down until it
 * does. textFitsBox picks a measuring function by widget class; fittingPointSize calls it in a
 * loop with smaller and smaller fonts and changes nothing on the widget. fitTextGroup first
 * enlarges boxes too small for their indicator, then measures each member and gives the whole
 * group the smallest result. The group name is left on the widgets as a dynamic property, from
 * which fitTextGroups later rebuilds the groups.
 */
#include "ui/FitText.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QVariant>

namespace {

constexpr double kSmallestSize = 6.0;
constexpr double kStep = 0.5;
// Height of the measuring rectangle, so large that wrapped text reports its full height instead of
// being bounded by the box.
constexpr int kTallest = 100000;

// Lines of text fit a width and a height (a single line too long for the width does not).
bool linesFit(const QFont& font, const QString& text, const QSize& room, bool wrap)
{
    const QFontMetrics metrics(font);
    // Without the wrap flag, line breaks in the text still start new lines; lines are just not
    // broken at the box width.
    const int flags = wrap ? Qt::TextWordWrap : 0;
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), kTallest), flags, text);
    // The width is tested even when wrapping, because a single word wider than the room cannot be
    // broken and sticks out.
    return needed.width() <= room.width() && needed.height() <= room.height();
}

bool labelFits(const QLabel* label, const QFont& font)
{
    if (label->text().isEmpty())
        return true;
    return linesFit(font, label->text(), label->contentsRect().size(), label->wordWrap());
}

// Check and option boxes: the indicator inside the box, the text in the room the style leaves it.
bool indicatorButtonFits(const QAbstractButton* button, const QFont& font)
{
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    // Must follow initFrom, which fills in the metrics of the widget's present font; the candidate
    // font is the one being tested.
    option.fontMetrics = QFontMetrics(font);
    const QStyle* style = button->style();
    const QRect indicator =
        style->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    // Tested before the text, so a box without a caption can still fail. Shrinking the font is no
    // cure for a clipped indicator, which is why fitTextGroup calls growToIndicator before it
    // measures.
    if (!button->rect().contains(indicator))
        return false;
    if (button->text().isEmpty())
        return true;
    const QRect contents =
        style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    return linesFit(font, button->text(), contents.size(), false);
}

bool pushButtonFits(const QPushButton* button, const QFont& font)
{
    if (button->text().isEmpty())
        return true;
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    option.fontMetrics = QFontMetrics(font);
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return linesFit(font, button->text(), contents.size(), false);
}

// A text box shows its lines from its top margin down. Without a scroll bar, blank lines at the
// end hold nothing to see; with one that comes when needed, every line counts, margins included,
// or the bar stays and takes its width from the text.
bool textBoxFits(const QAbstractScrollArea* box, const QString& boxText, qreal margin, QTextOption::WrapMode wrap,
                 const QFont& font)
{
    const bool scrolls = box->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    QString text = boxText;
    // "a\n\n" is measured as "a" here, but as three lines when the bar comes as needed.
    while (!scrolls && (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))))
        text.chop(1);
    if (text.isEmpty())
        return true;
    QSize room = box->contentsRect().size();
    // A bar that comes when needed may stand there before the box is first laid out.
    if (box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        room.rwidth() -= box->verticalScrollBar()->sizeHint().width();
    if (box->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        room.rheight() -= box->horizontalScrollBar()->sizeHint().height();
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(margin);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(wrap);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
    // The width has to be set before the height is read, since it decides where lines wrap and so
    // how many there are.
    document.setTextWidth(room.width());
    // A bar that comes when needed already comes when the lines reach the viewport's last pixel.
    const qreal height = scrolls ? document.size().height() + 1 : document.size().height() - margin;
    return height <= room.height() && document.idealWidth() <= room.width();
}

QAbstractButton* indicatorButton(QWidget* widget)
{
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        return static_cast<QAbstractButton*>(widget);
    return nullptr;
}

// A box designed smaller than the indicator this style draws grows around its centre.
void growToIndicator(QWidget* widget)
{
    // Null for widgets that are neither check nor option boxes, which then keep their geometry.
    QAbstractButton* button = indicatorButton(widget);
    if (!button)
        return;
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QStyle* style = button->style();
    const int width = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, button);
    const int height = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, button);
    QRect box = button->geometry();
    if (box.height() < height) {
        // The top moves before the height is set. At top 100, height 13 and an indicator of 17,
        // the top goes to 98 and the height to 17, so the box grows by 2 at each end. Setting the
        // height first would make the difference zero.
        box.setTop(box.top() - (height - box.height()) / 2);
        box.setHeight(height);
    }
    // A captioned box keeps its width; there a lack of room is left to the font size.
    if (button->text().isEmpty() && box.width() < width) {
        box.setLeft(box.left() - (width - box.width()) / 2);
        box.setWidth(width);
    }
    button->setGeometry(box);
}

void setPointSize(QWidget* widget, double size)
{
    QFont font = widget->font();
    if (font.pointSizeF() == size)
        return;
    font.setPointSizeF(size);
    widget->setFont(font);
}

} // namespace

bool textFitsBox(const QWidget* widget, const QFont& font)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return labelFits(label, font);
    if (const auto* push = qobject_cast<const QPushButton*>(widget))
        return pushButtonFits(push, font);
    // Both classes derive from QAbstractButton, so the static cast below holds.
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return indicatorButtonFits(static_cast<const QAbstractButton*>(widget), font);
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        // The edit's line wrap mode wins: with NoWrap there, its word wrap mode has no effect on
        // the measure.
        const QTextOption::WrapMode wrap =
            plain->lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap : plain->wordWrapMode();
        return textBoxFits(plain, plain->toPlainText(), plain->document()->documentMargin(), wrap, font);
    }
    // Rich text is measured as plain text in the one font, so formatting inside it does not count.
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        const QTextOption::WrapMode wrap =
            rich->lineWrapMode() == QTextEdit::NoWrap ? QTextOption::NoWrap : rich->wordWrapMode();
        return textBoxFits(rich, rich->toPlainText(), rich->document()->documentMargin(), wrap, font);
    }
    // Widgets of other classes count as fitting and are therefore never stepped down.
    return true;
}

bool textFitsBox(const QWidget* widget)
{
    return textFitsBox(widget, widget->font());
}

double fittingPointSize(const QWidget* widget)
{
    QFont font = widget->font();
    double size = font.pointSizeF();
    if (size <= 0)
        return size; // a font set in pixels is left as it is
    // From 8.25 the sizes tried are 7.75, 7.25, 6.75 and 6.25, then 6, where the loop ends without
    // a test; the result may still not fit. A font already at or below 6 is returned unchanged.
    while (size > kSmallestSize && !textFitsBox(widget, font)) {
        size = std::max(kSmallestSize, size - kStep);
        font.setPointSizeF(size);
    }
    return size;
}

double fitTextGroup(const QString& name, const QList<QWidget*>& widgets)
{
    bool allFit = true;
    double size = 0;
    for (QWidget* widget : widgets) {
        growToIndicator(widget);
        if (!name.isEmpty())
            widget->setProperty(kFitTextGroupProperty, name);
        const double own = widget->font().pointSizeF();
        if (own <= 0)
            continue;
        const double fitting = fittingPointSize(widget);
        // Exact comparison works because fittingPointSize returns the very same value when it
        // takes no step.
        allFit = allFit && fitting == own;
        // Zero means no member measured yet. Members that could keep 9, 8 and 7.5 give 7.5 for the
        // group.
        size = size == 0 ? fitting : std::min(size, fitting);
    }
    // When nothing had to step down no font is touched, even if the members' sizes differ.
    if (!allFit && size > 0) {
        for (QWidget* widget : widgets)
            setPointSize(widget, size);
    }
    return size;
}

void fitTextToBox(QWidget* widget)
{
    // The empty name keeps the widget unmarked, so fitTextGroups does not list it.
    fitTextGroup(QString(), {widget});
}

QMap<QString, QList<QWidget*>> fitTextGroups(const QWidget* window)
{
    QMap<QString, QList<QWidget*>> groups;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A widget without the property yields an empty string and is passed over.
        const QString name = widget->property(kFitTextGroupProperty).toString();
        if (!name.isEmpty())
            groups[name].append(widget);
    }
    return groups;
}
