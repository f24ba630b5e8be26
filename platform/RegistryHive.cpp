/*
 * Turns an exported registry file into a tree of keys and answers look-ups on it. load() reads the
 * bytes and parse() hands them, decoded to text, to parseText(), which joins continued lines, lets
 * a key line set the current key through ensureKey() and passes value lines to parseValueLine().
 * That builds a RegValue, with decodeHex() filling the fields of typed hex data. Stored and
 * looked-up names go through the same fold(), so find() meets the keys ensureKey() made whatever
 * their case. Once parsed, the public look-ups only read.
 */
#include "platform/RegistryHive.h"

#include <algorithm>

#include <QFile>

#include "platform/PlatformPrefix.h"

namespace {

// Reads a quoted text starting at text[start] == '"'; returns the index after the closing quote,
// or -1 when the quote is never closed. Only \" and \\ are escapes, as the registry editor writes.
qsizetype readQuoted(const QString& text, qsizetype start, QString& out)
{
    out.clear();
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash before any other character is kept as text: \\n in the file gives \n, and so
        // does a plain \n.
        if (c == u'\\' && i + 1 < text.size() && (text.at(i + 1) == u'"' || text.at(i + 1) == u'\\')) {
            out.append(text.at(++i));
        } else if (c == u'"') {
            return i + 1;
        } else {
            out.append(c);
        }
    }
    return -1;
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// "01,02,ff": one or two hex digits per byte, comma-separated, an optional trailing comma;
// blanks anywhere. One pass, as a long value may span thousands of lines.
std::optional<QByteArray> parseHexBytes(QStringView text)
{
    QByteArray bytes;
    // A byte usually takes three characters, two digits and a comma: "01,02,ff" has 8, and 8 / 3 +
    // 1 reserves 3.
    bytes.reserve(text.size() / 3 + 1);
    int digits = 0;
    uint byte = 0;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        if (c == u',') {
            // A comma with no digits before it fails the whole value, as in ",01" or "01,,02".
            // After "01," the loop just ends, so one trailing comma passes.
            if (digits == 0)
                return std::nullopt;
            bytes.append(static_cast<char>(byte));
            digits = 0;
            byte = 0;
            continue;
        }
        const int value = hexDigit(c.unicode());
        if (value < 0 || ++digits > 2)
            return std::nullopt;
        byte = byte * 16 + static_cast<uint>(value);
    }
    // The last byte has no comma after it to store it.
    if (digits > 0)
        bytes.append(static_cast<char>(byte));
    return bytes;
}

QString decode(const QByteArray& content)
{
    // The bytes ff fe mark UTF-16LE text. The mark is cut off, or it would stick to the first line
    // and hide the format header.
    if (content.size() >= 2 && static_cast<uchar>(content[0]) == 0xff && static_cast<uchar>(content[1]) == 0xfe) {
        QByteArray body = content.mid(2);
        if (body.size() % 2)
            body.chop(1);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData()), body.size() / 2);
    }
    if (content.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(content.mid(3));
    return QString::fromUtf8(content);
}

// The data of a string type. Version 5 files write it in UTF-16LE; REGEDIT4 files in 8 bits,
// which we read as the file's own text is read (UTF-8). A last odd byte is no character.
QString stringData(const QByteArray& bytes, bool ansi)
{
    if (ansi)
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(static_cast<char16_t>(static_cast<uchar>(bytes[i]) | static_cast<uchar>(bytes[i + 1]) << 8)));
    return text;
}

// A little-endian number from the first count bytes; missing bytes are zero.
quint64 littleEndian(const QByteArray& bytes, qsizetype count)
{
    quint64 number = 0;
    // The first byte is the lowest: 78 56 34 12 gives 0x12345678. A count above 8 would shift past
    // the 64 bits.
    for (qsizetype i = 0; i < std::min(count, bytes.size()); ++i)
        number |= static_cast<quint64>(static_cast<uchar>(bytes[i])) << (8 * i);
    return number;
}

void decodeHex(RegValue& value, bool ansi)
{
    switch (value.type) {
    case RegValue::String:
    case RegValue::ExpandString:
        value.text = stringData(value.raw, ansi);
        // Just one NUL goes, the terminator; data stored without one keeps its full text.
        if (value.text.endsWith(QChar(u'\0')))
            value.text.chop(1);
        break;
    case RegValue::MultiString: {
        QString text = stringData(value.raw, ansi);
        // With | for NUL, "a|b||" becomes "a|b" and then the strings a and b. Data of NULs alone
        // leaves one empty string, so the list stays empty.
        while (text.endsWith(QChar(u'\0')))
            text.chop(1);
        // The list ends at its first empty string.
        for (const QString& string : text.split(QChar(u'\0'))) {
            if (string.isEmpty())
                break;
            value.strings.append(string);
        }
        // Rebuilt from the list, so the text also loses what stood after the first empty string.
        value.text = value.strings.join(QChar(u'\0'));
        break;
    }
    case RegValue::Dword:
        // Going through 32 unsigned bits lets the top bit become the sign: ff ff ff ff gives -1.
        value.number = static_cast<qint32>(static_cast<quint32>(littleEndian(value.raw, 4)));
        break;
    case RegValue::Qword:
        value.number64 = static_cast<qint64>(littleEndian(value.raw, 8));
        break;
    default:
        break;
    }
}

} // namespace

RegistryHive RegistryHive::load(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return parse(in.readAll());
}

RegistryHive RegistryHive::parse(const QByteArray& content)
{
    RegistryHive hive;
    hive.parseText(decode(content));
    return hive;
}

QString RegistryHive::fold(const QString& text)
{
    // Code unit by code unit, as the registry compares names: a lone surrogate folds to itself
    // wherever it stands, so a key is found by the path it was stored under.
    QString folded(text.size(), Qt::Uninitialized);
    // Each unit read writes exactly one, so the uninitialized text is filled to its end and never
    // overrun.
    QChar* out = folded.data();
    for (const QChar c : text) {
        const char32_t upper = QChar::toUpper(static_cast<char32_t>(c.unicode()));
        *out++ = upper <= 0xffff ? QChar(static_cast<char16_t>(upper)) : c;
    }
    return folded;
}

const RegistryHive::Key* RegistryHive::find(const QString& keyPath) const
{
    // Without a key line there is not even a root at [0]. Once there is one, an empty path finds
    // the root.
    if (m_keys.empty())
        return nullptr;
    int at = 0;
    for (const QStringView part : QStringView(keyPath).split(u'\\', Qt::SkipEmptyParts)) {
        // Each step searches under the parent found before: "Software\App" looks up {0,
        // "SOFTWARE"}, then "APP" under the place that gave.
        const auto child = m_childAt.constFind({at, fold(part.toString())});
        if (child == m_childAt.constEnd())
            return nullptr;
        at = *child;
    }
    return &m_keys[static_cast<std::size_t>(at)];
}

// Walks like find() but makes each missing step, so a key line for a deep path also creates
// parents that have no line of their own.
RegistryHive::Key& RegistryHive::ensureKey(const QString& keyPath)
{
    if (m_keys.empty())
        m_keys.emplace_back();
    int at = 0;
    for (const QString& part : keyPath.split(u'\\', Qt::SkipEmptyParts)) {
        std::pair<int, QString> name{at, fold(part)};
        const auto child = m_childAt.constFind(name);
        if (child != m_childAt.constEnd()) {
            at = *child;
            continue;
        }
        // The order matters: the name goes to the parent while at still points to it, then at
        // takes the current size, which is the place emplace_back() fills next.
        m_keys[static_cast<std::size_t>(at)].children.append(part);
        at = static_cast<int>(m_keys.size());
        m_childAt.insert(std::move(name), at);
        m_keys.emplace_back();
    }
    return m_keys[static_cast<std::size_t>(at)];
}

void RegistryHive::parseText(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    // Null before the first key line and after a skipped one; value lines met then are dropped.
    Key* current = nullptr;
    bool ansiStrings = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also takes the carriage return that splitting at line feeds leaves behind.
        QString line = lines[i].trimmed();
        // Long hex values go on over several lines, each but the last ending in a backslash.
        // Joined in place: rebuilding the line at each piece is quadratic in its length.
        while (line.endsWith(u'\\') && i + 1 < lines.size()) {
            line.chop(1);
            line.append(QStringView(lines[++i]).trimmed());
        }
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line == u"Windows Registry Editor Version 5.00" || line == u"REGEDIT4") {
            ansiStrings = line == u"REGEDIT4";
            continue;
        }
        if (line.startsWith(u'[')) {
            // The last bracket closes the line, so a key name may itself contain "]".
            const qsizetype close = line.lastIndexOf(u']');
            QString path = close > 0 ? line.mid(1, close - 1).trimmed() : QString();
            if (close < 0 || path.startsWith(u'-')) {
                current = nullptr; // malformed, or a deletion: its values are not ours
                continue;
            }
            // "HKEY_LOCAL_MACHINE\SOFTWARE\App" becomes "SOFTWARE\App". A line with the hive name
            // alone gives an empty path, which is the root.
            QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
            if (!parts.isEmpty() && parts.first().startsWith(u"HKEY_", Qt::CaseInsensitive))
                parts.removeFirst();
            current = &ensureKey(parts.join(u'\\'));
            continue;
        }
        if (current)
            parseValueLine(line, *current, ansiStrings);
    }
}

// The key is changed only at the very end, so a line refused with false leaves it as it was.
bool RegistryHive::parseValueLine(const QString& line, Key& key, bool ansiStrings)
{
    QString name;
    qsizetype pos = 0;
    // The name stays empty here, which is how the default value is stored and looked up.
    if (line.startsWith(u'@')) {
        pos = 1;
    } else if (line.startsWith(u'"')) {
        pos = readQuoted(line, 0, name);
        if (pos < 0)
            return false;
    } else {
        return false;
    }
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    if (pos >= line.size() || line.at(pos) != u'=')
        return false;
    const QString data = line.mid(pos + 1).trimmed();

    RegValue value;
    if (data.startsWith(u'"')) {
        // Whatever follows the closing quote is ignored.
        if (readQuoted(data, 0, value.text) < 0)
            return false;
        value.type = RegValue::String;
    } else if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const QString digits = data.mid(6).trimmed();
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        if (!ok || digits.isEmpty() || digits.size() > 8)
            return false;
        value.type = RegValue::Dword;
        value.number = static_cast<qint32>(number);
        value.text = data;
        // Low byte first, the order hex(4): data has: dword:00000010 gives the number 16 and the
        // bytes 10 00 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            value.raw.append(static_cast<char>((number >> shift) & 0xff));
    } else if (data.startsWith(u"hex", Qt::CaseInsensitive)) {
        const qsizetype colon = data.indexOf(u':');
        if (colon < 0)
            return false;
        const QString kind = data.left(colon).toLower();
        if (kind == u"hex") {
            value.type = RegValue::Binary;
        } else if (kind.startsWith(u"hex(") && kind.endsWith(u')')) {
            bool ok = false;
            // The type is the hexadecimal number between the brackets: "hex(7)" has 6 characters,
            // so mid(4, 1) reads 7, and "hex(b)" gives 11, a Qword.
            value.type = static_cast<int>(kind.mid(4, kind.size() - 5).toUInt(&ok, 16));
            if (!ok)
                return false;
        } else {
            return false;
        }
        const auto bytes = parseHexBytes(QStringView(data).mid(colon + 1));
        if (!bytes)
            return false;
        value.raw = *bytes;
        // Set before decodeHex(), which replaces it with the decoded text for string types.
        value.text = data;
        decodeHex(value, ansiStrings);
    } else if (data == u"-") {
        return false; // a deletion
    } else {
        value.type = 0; // a type we do not know: kept with its text
        value.text = data;
    }
    // A repeated name keeps its first spelling and place in the list, while the later data
    // replaces the earlier.
    const QString folded = fold(name);
    if (!key.values.contains(folded))
        key.valueNames.append(name);
    key.values.insert(folded, value);
    return true;
}

std::optional<RegValue> RegistryHive::value(const QString& keyPath, const QString& name) const
{
    const Key* key = find(keyPath);
    if (!key)
        return std::nullopt;
    const auto found = key->values.constFind(fold(name));
    if (found == key->values.constEnd())
        return std::nullopt;
    return *found;
}

QStringList RegistryHive::subKeys(const QString& keyPath) const
{
    // An unknown key and one without sub-keys both give an empty list; hasKey() tells them apart.
    const Key* key = find(keyPath);
    return key ? key->children : QStringList();
}

bool RegistryHive::hasKey(const QString& keyPath) const
{
    return find(keyPath) != nullptr;
}

QStringList RegistryHive::valueNames(const QString& keyPath) const
{
    const Key* key = find(keyPath);
    return key ? key->valueNames : QStringList();
}

RegistryHive machineHive(const QString& prefix)
{
    // Each call reads and parses the file anew.
    return RegistryHive::load(ResolveInPrefix(prefix.isEmpty() ? PlatformPrefix() : prefix, QStringLiteral("machine.reg")));
}

RegistryHive userHive(const QString& prefix)
{
    return RegistryHive::load(ResolveInPrefix(prefix.isEmpty() ? PlatformPrefix() : prefix, QStringLiteral("user.reg")));
}
