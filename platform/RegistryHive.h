#pragma once
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// One value of a registry key.
struct RegValue {
    // Registry value types that matter here.
    static constexpr int String = 1;
    static constexpr int Binary = 3;
    static constexpr int Dword = 4;

    int type = 0;
    // A string value's text; for other types the data as written in the file.
    QString text;
    // A dword value's number.
    qint32 number = 0;
    // The bytes of a hex: / hex(n): value.
    QByteArray raw;
};

// A read-only registry hive read from a file in the registry editor's export format
// ("Windows Registry Editor Version 5.00" or "REGEDIT4"). Key paths and value names are
// case-insensitive; key paths leave out the hive name ("SOFTWARE\\BIPlatform\\Data Sources").
// Malformed lines are skipped, never fatal.
class RegistryHive {
public:
    // A missing or unreadable file gives an empty hive.
    static RegistryHive load(const QString& file);
    static RegistryHive parse(const QByteArray& content);

    // The value, or nothing when the key or the value does not exist. name "" is the default value.
    std::optional<RegValue> value(const QString& keyPath, const QString& name) const;
    // The direct sub-keys' names, in file order.
    QStringList subKeys(const QString& keyPath) const;
    bool hasKey(const QString& keyPath) const;
    // The key's value names, in file order ("" for the default value).
    QStringList valueNames(const QString& keyPath) const;

private:
    struct Key {
        QStringList children;
        QStringList valueNames;
        QHash<QString, RegValue> values; // by lower-cased name
    };

    static QString normalize(const QString& keyPath);
    Key& ensureKey(const QString& keyPath);
    void parseText(const QString& text);
    bool parseValueLine(const QString& line, Key& key);

    QHash<QString, Key> m_keys; // by normalized (lower-cased) path
};

// The hives of a platform prefix (PlatformPrefix() when prefix is empty).
RegistryHive machineHive(const QString& prefix = {});
RegistryHive userHive(const QString& prefix = {});
