#pragma once
#include <memory>

#include <QString>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/ObjectInfo.h"

// An object of type 18 that stands for another object.
class IShortcut : public virtual IMetadataObject {
public:
    // The target's header; throws MetadataError when the target is missing or not visible.
    virtual Ref<IObjectInfo> Target() const = 0;
    virtual QString TargetID() const = 0;
    virtual int TargetType() const = 0;
};
