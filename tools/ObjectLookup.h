#pragma once
// The look-up every tool starts from: the object found again through the open session by its
// ID and type code (as the lists carry them, in text), then its full definition.
#include "metadata/service/Ref.h"
#include <memory>

#include <QString>

class IObjectDefinition;

class ObjectLookup {
public:
    // IObjectSource.FindObject(id, type) then IObjectInfo.Definition; the object source is
    // fetched anew each time. A type text that is no number fails like a missing object.
    static Ref<IObjectDefinition> Definition(const QString& id, const QString& typeCode);
    static Ref<IObjectDefinition> Definition(const QString& id, int typeCode);
};
