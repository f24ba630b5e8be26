#include "platform/RegistryHive.h"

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

std::optional<QByteArray> parseHexBytes(const QString& text)
{
    QByteArray bytes;
    const QString compact = QString(text).remove(u' ').remove(u'\t');
    if (compact.isEmpty())
        return bytes;
    QStringList parts = compact.split(u',');
    if (parts.constLast().isEmpty())
        parts.removeLast(); // a trailing comma
    for (const QString& part : parts) {
        bool ok = false;
        const uint byte = part.toUInt(&ok, 16);
        if (!ok || part.size() > 2 || byte > 0xff)
            return std::nullopt;
        bytes.append(static_cast<char>(byte));
    }
    return bytes;
}

QString decode(const QByteArray& content)
{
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

QString RegistryHive::normalize(const QString& keyPath)
{
    const QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'\\').toLower();
}

RegistryHive::Key& RegistryHive::ensureKey(const QString& keyPath)
{
    const QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    QString path;
    Key* key = &m_keys[QString()];
    for (const QString& part : parts) {
        const QString childPath = path.isEmpty() ? part.toLower() : path + u'\\' + part.toLower();
        if (!m_keys.contains(childPath))
            key->children.append(part);
        key = &m_keys[childPath];
        path = childPath;
    }
    return *key;
}

void RegistryHive::parseText(const QString& text)
{
    QStringList lines = text.split(u'\n');
    Key* current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        // Long hex values go on over several lines, each but the last ending in a backslash.
        while (line.endsWith(u'\\') && i + 1 < lines.size())
            line = line.chopped(1) + lines[++i].trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line == u"Windows Registry Editor Version 5.00" || line == u"REGEDIT4")
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.lastIndexOf(u']');
            QString path = close > 0 ? line.mid(1, close - 1).trimmed() : QString();
            if (close < 0 || path.startsWith(u'-')) {
                current = nullptr; // malformed, or a deletion: its values are not ours
                continue;
            }
            QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
            if (!parts.isEmpty() && parts.first().startsWith(u"HKEY_", Qt::CaseInsensitive))
                parts.removeFirst();
            current = &ensureKey(parts.join(u'\\'));
            continue;
        }
        if (current)
            parseValueLine(line, *current);
    }
}

bool RegistryHive::parseValueLine(const QString& line, Key& key)
{
    QString name;
    qsizetype pos = 0;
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
    } else if (data.startsWith(u"hex", Qt::CaseInsensitive)) {
        const qsizetype colon = data.indexOf(u':');
        if (colon < 0)
            return false;
        const QString kind = data.left(colon).toLower();
        if (kind == u"hex") {
            value.type = RegValue::Binary;
        } else if (kind.startsWith(u"hex(") && kind.endsWith(u')')) {
            bool ok = false;
            value.type = static_cast<int>(kind.mid(4, kind.size() - 5).toUInt(&ok, 16));
            if (!ok)
                return false;
        } else {
            return false;
        }
        const auto bytes = parseHexBytes(data.mid(colon + 1));
        if (!bytes)
            return false;
        value.raw = *bytes;
        value.text = data;
    } else if (data == u"-") {
        return false; // a deletion
    } else {
        value.type = 0; // a type we do not know: kept with its text
        value.text = data;
    }
    const QString lowered = name.toLower();
    if (!key.values.contains(lowered))
        key.valueNames.append(name);
    key.values.insert(lowered, value);
    return true;
}

std::optional<RegValue> RegistryHive::value(const QString& keyPath, const QString& name) const
{
    const auto key = m_keys.constFind(normalize(keyPath));
    if (key == m_keys.constEnd())
        return std::nullopt;
    const auto found = key->values.constFind(name.toLower());
    if (found == key->values.constEnd())
        return std::nullopt;
    return *found;
}

QStringList RegistryHive::subKeys(const QString& keyPath) const
{
    const auto key = m_keys.constFind(normalize(keyPath));
    return key == m_keys.constEnd() ? QStringList() : key->children;
}

bool RegistryHive::hasKey(const QString& keyPath) const
{
    return m_keys.contains(normalize(keyPath));
}

QStringList RegistryHive::valueNames(const QString& keyPath) const
{
    const auto key = m_keys.constFind(normalize(keyPath));
    return key == m_keys.constEnd() ? QStringList() : key->valueNames;
}

RegistryHive machineHive(const QString& prefix)
{
    return RegistryHive::load(ResolveInPrefix(prefix.isEmpty() ? PlatformPrefix() : prefix, QStringLiteral("machine.reg")));
}

RegistryHive userHive(const QString& prefix)
{
    return RegistryHive::load(ResolveInPrefix(prefix.isEmpty() ? PlatformPrefix() : prefix, QStringLiteral("user.reg")));
}
