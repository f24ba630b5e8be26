#pragma once
#include <QString>

// The system clipboard's text (needs a QGuiApplication).
void ClipboardClear();
void ClipboardSetText(const QString& text);
QString ClipboardText();
