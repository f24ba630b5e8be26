#include "office/spreadsheet/CellText.h"

#include "platform/XmlText.h"

#include <algorithm>

namespace spreadsheet {

namespace {

constexpr qsizetype kEscapeLength = 7; // _xHHHH_

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether the underscore at i starts "_x", one or more hex digits and "_" in the written text.
// The closing "_" may be the text's own or the start of the escape of the character after the digits.
bool startsEscapeForm(const QString& text, qsizetype i)
{
    if (i + 2 >= text.size() || text[i + 1] != u'x')
        return false;
    qsizetype j = i + 2;
    while (j < text.size() && isHexDigit(text[j]))
        ++j;
    return j > i + 2 && j < text.size() && (text[j] == u'_' || xmlCharUnits(text, j) == 0);
}

// Walks the text as written: `raw(i, n)` for n units kept as they are, `escaped(i)` for the unit
// at i written as _xHHHH_.
template <class Raw, class Escaped>
void walk(const QString& text, Raw&& raw, Escaped&& escaped)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = xmlCharUnits(text, i);
        if (n == 0 || (text[i] == u'_' && startsEscapeForm(text, i))) {
            escaped(i);
            ++i;
        } else {
            raw(i, n);
            i += n;
        }
    }
}

bool needsNoEscape(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'_' ? startsEscapeForm(text, i) : (u < 0x20 || u >= 0xD800) && xmlCharUnits(text, i) == 0)
            return false;
        if (QChar::isHighSurrogate(u))
            ++i; // a pair, as xmlCharUnits said
    }
    return true;
}

} // namespace

QString writtenCellText(const QString& text)
{
    if (needsNoEscape(text))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    walk(
        text, [&](qsizetype i, qsizetype n) { out.append(text.constData() + i, n); },
        [&](qsizetype i) {
            out += QStringLiteral("_x") + QStringLiteral("%1").arg(text[i].unicode(), 4, 16, QLatin1Char('0')).toUpper() + u'_';
        });
    return out;
}

qsizetype writtenLength(const QString& text)
{
    qsizetype length = 0;
    walk(text, [&](qsizetype, qsizetype n) { length += n; }, [&](qsizetype) { length += kEscapeLength; });
    return length;
}

bool fitsCell(const QString& text)
{
    // No unit takes more than an escape: short texts fit without a look.
    return text.size() <= kMaxCellText / kEscapeLength || writtenLength(text) <= kMaxCellText;
}

QString fitToCell(const QString& text)
{
    if (fitsCell(text))
        return text;
    // Over character boundaries the written length only grows as the text does; a cut between
    // the halves of a pair moves back to before the pair.
    const auto boundary = [&](qsizetype k) {
        return k > 0 && k < text.size() && QChar::isHighSurrogate(text[k - 1].unicode()) && QChar::isLowSurrogate(text[k].unicode()) ? k - 1 : k;
    };
    qsizetype lo = 0;
    qsizetype hi = std::min(text.size(), kMaxCellText);
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo + 1) / 2;
        if (writtenLength(text.left(boundary(mid))) <= kMaxCellText)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(boundary(lo));
}

QString readCellText(const char* utf8, qsizetype size)
{
    const QString text = QString::fromUtf8(utf8, size);
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_'
            && std::all_of(text.begin() + i + 2, text.begin() + i + 6, isHexDigit)) {
            out += QChar(char16_t(text.mid(i + 2, 4).toUInt(nullptr, 16)));
            i += 6;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace spreadsheet
