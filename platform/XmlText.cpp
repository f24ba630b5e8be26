/*
 * Steps through UTF-16 text one character at a time, stopping at the first that XML may not carry.
 */
#include "XmlText.h"

qsizetype xmlCharUnits(const QString& text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    // A complete pair needs no range check: pairs encode exactly U+10000-U+10FFFF.
    if (QChar::isHighSurrogate(u))
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()) ? 2 : 0;
    if (QChar::isLowSurrogate(u))
        return 0;
    return isXmlChar(u) ? 1 : 0;
}

bool isXmlText(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = xmlCharUnits(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}
