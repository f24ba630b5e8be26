#pragma once
#include <QString>

// A text as SQLite stores it (UTF-8), not yet a QString: most texts of a long folder or search
// are never shown, so they are converted only when asked for. A NULL column (no data) gives a
// null QString, an empty one an empty QString. The bytes belong to whoever read them.
struct Utf8Text {
    const char* data = nullptr;
    qsizetype size = 0;

    QString toString() const { return data ? QString::fromUtf8(data, size) : QString(); }
};
