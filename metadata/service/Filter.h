/*
 * Abstract view of a filter: its object header, and its qualification as an expression that can be
 * rendered as text.
 */
#pragma once
#include <memory>

#include "metadata/service/Expression.h"
#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/ObjectInfo.h"

// The typed definition of a filter (type 1).
class IFilter : public virtual IMetadataObject {
public:
    virtual Ref<IObjectInfo> Info() const = 0;
    virtual Ref<IExpression> Expression() const = 0;
};
