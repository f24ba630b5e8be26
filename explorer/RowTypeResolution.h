#pragma once
// Two rules every object list shares: a row's type text and icon key, and the God Mode filter.
#include <memory>

#include <QString>

class IObjectInfo;

struct RowType {
    QString typeName;  // the row's type text ("Metric Shortcut" for a shortcut to a metric)
    QString iconKey;   // the key of its icon ("Metric Shortcut")
};

// Resolves the type text and icon key of an object, through its target for a shortcut.
// Also leaves them in modMain's scratch values strTypeName, strTypeDisplay (and objShortcut),
// as every list filler shares them. Reads of a missing target are skipped: the type text stays
// "Shortcut" and gets " Shortcut" appended.
RowType ResolveRowType(const IObjectInfo& object);

// The God Mode filter: outside God Mode an object is listed only when it is not hidden and
// access is granted on it; in God Mode every object is listed. Sets modMain::iAccess.
bool PassesGodModeFilter(const IObjectInfo& object);

// The name a list shows for an object: its own, or for a shortcut its target's (empty when the
// target cannot be read).
QString ListedName(const IObjectInfo& object);
