#pragma once
// What a user would see cut off: a caption whose text runs past its box, a check or option box
// whose indicator does not fit, a text box whose last line falls below its viewport. Measured
// the way the widgets draw (the style's rectangles, the text box's own laid-out lines), so the
// windows must be shown first.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextEdit>
#include <QWidget>

#include <string>

namespace testsupport {

// Empty when nothing of the widget's text or indicator is cut off; else what is.
inline std::string clippedText(const QWidget* widget)
{
    const std::string name = widget->objectName().toStdString();
    const QFontMetrics metrics(widget->font());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect text = metrics.boundingRect(label->contentsRect(), flags, label->text());
        return label->text().isEmpty() || label->contentsRect().contains(text) ? std::string() : name + ": text";
    }
    const bool radio = qobject_cast<const QRadioButton*>(widget) != nullptr;
    if (radio || qobject_cast<const QCheckBox*>(widget)) {
        const auto* button = static_cast<const QAbstractButton*>(widget);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle* style = button->style();
        const QRect indicator = style->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        const int indicatorWidth =
            style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, button);
        const int indicatorHeight =
            style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &option, button);
        if (!button->rect().contains(indicator) || indicator.width() < indicatorWidth ||
            indicator.height() < indicatorHeight)
            return name + ": indicator";
        if (button->text().isEmpty())
            return {};
        const QRect contents = style->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        const QRect text = metrics.boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter, button->text());
        return button->rect().contains(text) ? std::string() : name + ": text";
    }
    const auto linesFit = [&](const QTextDocument* document, int viewportWidth, int viewportHeight) {
        // The lines as the box laid them out, from its top margin down; blank blocks at the end
        // hold nothing to see.
        const qreal margin = document->documentMargin();
        qreal bottom = margin;
        qreal shown = margin;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                bottom += line.height();
                if (line.naturalTextWidth() > viewportWidth - 2 * margin)
                    return false;
            }
            if (!block.text().trimmed().isEmpty())
                shown = bottom;
        }
        return shown <= viewportHeight;
    };
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return linesFit(plain->document(), plain->viewport()->width(), plain->viewport()->height()) ? std::string()
                                                                                                   : name + ": lines";
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return linesFit(rich->document(), rich->viewport()->width(), rich->viewport()->height()) ? std::string()
                                                                                                : name + ": lines";
    return {};
}

} // namespace testsupport
