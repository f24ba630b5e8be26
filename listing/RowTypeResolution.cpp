/*
 * Turns an object into the type text, icon key and name of a list row. Shortcuts are followed to
 * their target; a MetadataError on the way is absorbed, so one broken shortcut does not stop a
 * list from filling.
 */
#include "listing/RowTypeResolution.h"

#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/As.h"
#include "metadata/service/Metadata.h"

namespace {
qint16 narrow(int subType)
{
    return static_cast<qint16>(subType);
}
} // namespace

RowType ResolveRowType(const IObjectInfo& object)
{
    using modMetadata::GetSubTypeName;
    using modMetadata::GetTypeCategory;
    RowType row;
    row.typeName = GetSubTypeName(narrow(object.SubType()));
    if (row.typeName == QLatin1String("Shortcut")) {
        // A failed read keeps this start value, so the row ends up as "Shortcut Shortcut".
        QString target = row.typeName;
        try {
            const auto definition = object.Definition();
            modMain::objShortcut = as<IShortcut>(definition);
            target = GetSubTypeName(narrow(modMain::objShortcut->Target()->SubType()));
        } catch (const MetadataError&) {
            // An unreadable target leaves the type text "Shortcut".
        }
        // The icon key uses the target's category, the type text its full subtype name.
        row.iconKey = GetTypeCategory(target) + QLatin1String(" Shortcut");
        row.typeName = target + QLatin1String(" Shortcut");
    } else {
        row.iconKey = GetTypeCategory(row.typeName);
    }
    modMain::strTypeName = row.typeName;
    modMain::strTypeDisplay = row.iconKey;
    return row;
}

QString ListedName(const IObjectInfo& object)
{
    if (object.Type() != ObjectType::Shortcut)
        return object.Name();
    try {
        return as<IShortcut>(object.Definition())->Target()->Name();
    } catch (const MetadataError&) {
        return {};
    }
}
