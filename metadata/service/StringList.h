#pragma once
#include <QString>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

// A 1-based list of texts (an object's comments, a journal change's comments).
class IStringList : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    // 1 to Count(); anything else throws MetadataError.
    virtual QString Item(int index) const = 0;
};
