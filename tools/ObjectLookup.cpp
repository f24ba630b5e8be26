/*
 * Finds an object through the open session and returns its definition, throwing MetadataError when
 * the type text is no number or no session is open.
 */
#include "tools/ObjectLookup.h"

#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"

Ref<IObjectDefinition> ObjectLookup::Definition(const QString& id, const QString& typeCode)
{
    bool ok = false;
    const int type = typeCode.trimmed().toInt(&ok);
    // The whole text must be a number: " 12 " passes as 12, while "" and "12a" throw.
    if (!ok)
        throw MetadataError(QStringLiteral("Type mismatch: '%1' is not an object type").arg(typeCode));
    return Definition(id, type);
}

Ref<IObjectDefinition> ObjectLookup::Definition(const QString& id, int typeCode)
{
    if (!modMain::objSession)
        throw MetadataError(QStringLiteral("No project is open"));
    const auto source = modMain::objSession->ObjectSource();
    return source->FindObject(id, typeCode)->Definition();
}
