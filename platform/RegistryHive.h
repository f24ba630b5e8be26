#pragma once
#include <deque>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// One value of a registry key.
struct RegValue {
    // Registry value types that matter here.
    static constexpr int String = 1;
    static constexpr int ExpandString = 2;
    static constexpr int Binary = 3;
    static constexpr int Dword = 4;
    static constexpr int MultiString = 7;
    static constexpr int Qword = 11;

    int type = 0;
    // String types (1, 2, 7): the text without its terminating NUL (a multi-string's strings are
    // NUL-separated). Other types: the data as written in the file.
    QString text;
    // A multi-string's strings.
    QStringList strings;
    // A dword's number (from at most 4 bytes).
    qint32 number = 0;
    // A qword's number (from at most 8 bytes).
    qint64 number64 = 0;
    // The data bytes of a dword: / hex: / hex(n): value.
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
    // Do two key or value names name the same thing?
    static bool sameName(const QString& a, const QString& b) { return fold(a) == fold(b); }

private:
    struct Key {
        QStringList children; // names as first written, in file order
        QStringList valueNames;
        QHash<QString, RegValue> values; // by folded name
    };

    // The one case folding for key and value names.
    static QString fold(const QString& text);
    // The key at a path, or null.
    const Key* find(const QString& keyPath) const;
    Key& ensureKey(const QString& keyPath);
    void parseText(const QString& text);
    bool parseValueLine(const QString& line, Key& key, bool ansiStrings);

    // A tree, not a table of full paths: a deep key would cost the square of its depth. [0] is
    // the root, once a key line made one; a deque keeps references to keys valid as it grows.
    std::deque<Key> m_keys;
    // (parent's place, folded name) -> the child's place in m_keys
    QHash<std::pair<int, QString>, int> m_childAt;
};

// The hives of a platform prefix (PlatformPrefix() when prefix is empty).
RegistryHive machineHive(const QString& prefix = {});
RegistryHive userHive(const QString& prefix = {});
