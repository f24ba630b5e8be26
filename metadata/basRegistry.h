#pragma once
// Reads one value of the BI platform's client configuration from the registry hives.
#include <QString>
#include <QVariant>

namespace basRegistry {

constexpr qint32 HKEY_CURRENT_USER = static_cast<qint32>(0x80000001u);
constexpr qint32 HKEY_LOCAL_MACHINE = static_cast<qint32>(0x80000002u);

// The result code of the last registry step (0 success, 2 not found, 6 bad key); nothing reads it.
inline qint32 lRegResult = 0;

// A string value's text (up to its first NUL), a 32-bit value's number, or an empty text for
// anything else: another type, a missing key or value, an unknown root. Never fails.
QVariant GetRegValue(qint32 hKey, const QString& path, const QString& valueName);

} // namespace basRegistry
