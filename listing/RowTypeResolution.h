#pragma once
// A rule every object list shares: a row's type text and icon key (and its listed name).
#include <memory>

#include <QString>

#include "listing/GodModeFilter.h"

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

// The name a list shows for an object: its own, or for a shortcut its target's (empty when the
// target cannot be read).
QString ListedName(const IObjectInfo& object);
