/*
 * Reads one registry value from the machine or user hive and converts it by type. Each path
 * through GetRegValue also sets lRegResult, and what cannot be read comes back as empty text
 * instead of an error.
 */
#include "metadata/basRegistry.h"

#include "platform/RegistryHive.h"

namespace basRegistry {

namespace {
constexpr qint32 kSuccess = 0;
constexpr qint32 kFileNotFound = 2;
constexpr qint32 kInvalidHandle = 6;
} // namespace

QVariant GetRegValue(qint32 hKey, const QString& path, const QString& valueName)
{
    RegistryHive hive;
    if (hKey == HKEY_LOCAL_MACHINE)
        hive = machineHive();
    else if (hKey == HKEY_CURRENT_USER)
        hive = userHive();
    else {
        lRegResult = kInvalidHandle;
        return QString();
    }
    // A missing key and a missing value report the same code.
    if (!hive.hasKey(path)) {
        lRegResult = kFileNotFound;
        return QString();
    }
    const auto value = hive.value(path, valueName);
    // Tells only whether the value exists: one of an unsupported type still reports success.
    lRegResult = value ? kSuccess : kFileNotFound;
    if (!value)
        return QString();
    switch (value->type) {
    case RegValue::String: {
        const qsizetype nul = value->text.indexOf(QChar(u'\0'));
        return nul < 0 ? value->text : value->text.left(nul);
    }
    case RegValue::Dword:
        // Four bytes are queried: more data fails the query, fewer fill the low bytes.
        if (value->raw.size() > 4)
            return QString();
        return value->number;
    default:
        return QString();
    }
}

} // namespace basRegistry
