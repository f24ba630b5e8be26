#pragma once
#include <memory>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

class IPropertySets;
class IPromptList;

// What an object's header offers besides IObjectInfo: its property sets and the prompts it
// asks. Reached from a header with as<IObjectDetails>(info).
class IObjectDetails : public virtual IMetadataObject {
public:
    virtual Ref<IPropertySets> PropertySets() const = 0;
    virtual Ref<IPromptList> Prompts() const = 0;
};
