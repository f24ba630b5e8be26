#include "platform/gui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
QClipboard* clipboard()
{
    // No clipboard without a GUI application; the calls then do nothing.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}
} // namespace

void ClipboardClear()
{
    if (QClipboard* board = clipboard())
        board->clear();
}

void ClipboardSetText(const QString& text)
{
    if (QClipboard* board = clipboard())
        board->setText(text);
}

QString ClipboardText()
{
    const QClipboard* board = clipboard();
    return board ? board->text() : QString();
}
