#pragma once
#include <memory>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

class IFilter;

// A metric's condition.
class IConditionality : public virtual IMetadataObject {
public:
    // The condition's filter; null (an empty reference) when the metric has no condition.
    virtual Ref<IFilter> Filter() const = 0;
};
