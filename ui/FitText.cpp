#include "ui/FitText.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

namespace {

struct Fit {
    QString text;
    int extraWidth = 0;  // room the control needs besides its text
    int width = 0;       // room for the text
    int height = 0;
    bool wrap = false;
};

bool fits(const QFont& font, const Fit& fit)
{
    const QFontMetrics metrics(font);
    if (fit.wrap) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, fit.width, 100000), Qt::TextWordWrap, fit.text);
        return needed.height() <= fit.height;
    }
    return metrics.horizontalAdvance(fit.text) + fit.extraWidth <= fit.width && metrics.height() <= fit.height + 2;
}

} // namespace

void fitTextToBox(QWidget* widget)
{
    Fit fit;
    fit.width = widget->width();
    fit.height = widget->height();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        fit.text = label->text();
        fit.wrap = label->wordWrap();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        fit.text = button->text();
        // A push button needs only a small border; an option or check box its indicator too.
        fit.extraWidth = qobject_cast<QPushButton*>(widget)
                             ? 8
                             : widget->sizeHint().width() - button->fontMetrics().horizontalAdvance(fit.text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        fit.text = plain->toPlainText();
        fit.wrap = true;
        const int margin = static_cast<int>(2 * plain->document()->documentMargin()) + 2 * plain->frameWidth();
        fit.width -= margin;
        fit.height -= margin;
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        fit.text = rich->toPlainText();
        fit.wrap = true;
        const int margin = static_cast<int>(2 * rich->document()->documentMargin()) + 2 * rich->frameWidth();
        fit.width -= margin;
        fit.height -= margin;
    } else {
        return;
    }
    if (fit.text.isEmpty() || fit.width <= 0 || fit.height <= 0)
        return;
    QFont font = widget->font();
    qreal size = font.pointSizeF();
    if (size <= 0)
        return;
    while (size > 6 && !fits(font, fit)) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    widget->setFont(font);
}
