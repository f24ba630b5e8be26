#include "ui/FitText.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

void fitTextToBox(QWidget* widget)
{
    QString text;
    int extra = 0;  // room the control needs besides its text
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->wordWrap())
            return;
        text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        text = button->text();
        extra = widget->sizeHint().width() - button->fontMetrics().horizontalAdvance(text);
    } else {
        return;
    }
    if (text.isEmpty())
        return;
    QFont font = widget->font();
    qreal size = font.pointSizeF();
    if (size <= 0)
        return;
    while (size > 6) {
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) + extra <= widget->width() && metrics.height() <= widget->height() + 2)
            break;
        size -= 0.5;
        font.setPointSizeF(size);
    }
    widget->setFont(font);
}
