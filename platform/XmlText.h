#pragma once
// The one rule both office writers follow for the text they put into XML: XML 1.0 carries tab,
// line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD and U+10000-U+10FFFF, and nothing
// else (no other control character, no U+FFFE/U+FFFF, no lone surrogate).
#include <QString>

constexpr bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// How many UTF-16 units of the text starting at i stand for one character XML may carry: 2 for a
// surrogate pair, 1 for a single unit, 0 when the unit at i may not be written as it is.
qsizetype xmlCharUnits(const QString& text, qsizetype i);

// True when every character of the text may be written as it is.
bool isXmlText(const QString& text);
