#pragma once
// Message boxes behind a seam: tests answer them and see what was asked.
#include <functional>

#include <QString>

class QWidget;

enum class MsgButtons { OK, YesNo };
enum class MsgIcon { None, Critical, Information, Exclamation, Question };
enum class MsgResult { OK, Yes, No };

// What a box was asked to show: the text as the caller gave it, the title as shown.
struct MsgBoxCall {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
};

using MsgBoxHandler = std::function<MsgResult(const MsgBoxCall&)>;

// The program's title, used when a box is given none.
inline constexpr const char* kProgramTitle = "Ordavel";

// Shows a box and waits for the answer. The title is "Ordavel" when empty; a "\r" or "\r\n" in
// the text shows as a line break. The text is plain, never rich text.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 const QString& title = {}, QWidget* parent = nullptr);

// Seam: an installed handler answers instead of a real box; an empty one restores the real box.
void setMsgBoxHandler(MsgBoxHandler handler);
MsgBoxHandler msgBoxHandler();

// The text as a box shows it: "\r\n" and "\r" become "\n".
QString msgBoxDisplayText(const QString& text);
