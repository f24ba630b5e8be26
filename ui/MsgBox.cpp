/*
 * Builds one call record per request and gives it to the installed handler, or runs a modal
 * QMessageBox when there is none. The handler is one shared slot, so replacing it affects every
 * later box. A handler receives the text with its original line breaks; only the real box gets the
 * converted form.
 */
#include "ui/MsgBox.h"

#include <QMessageBox>

namespace {
MsgBoxHandler& installed()
{
    static MsgBoxHandler handler;
    return handler;
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QString msgBoxDisplayText(const QString& text)
{
    QString shown = text;
    // Pairs go first: converting a lone "\r" earlier would turn "a\r\nb" into "a\n\nb", with an
    // extra blank line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void setMsgBoxHandler(MsgBoxHandler handler)
{
    installed() = std::move(handler);
}

MsgBoxHandler msgBoxHandler()
{
    return installed();
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, QWidget* parent)
{
    const MsgBoxCall call{text, title.isEmpty() ? QString::fromLatin1(kProgramTitle) : title, buttons, icon};
    // The copy keeps the handler alive if it replaces the installed one while running.
    if (const MsgBoxHandler handler = installed())
        return handler(call);

    QMessageBox box(boxIcon(icon), call.title, msgBoxDisplayText(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText); // metadata names may hold '<'
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape or closing the box thus counts as No.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const int answer = box.exec();
    if (buttons == MsgButtons::OK)
        return MsgResult::OK;
    return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}
