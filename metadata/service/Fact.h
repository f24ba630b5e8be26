#pragma once
#include <memory>

#include "metadata/service/ColumnExpression.h"
#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

// The typed definition of a fact (type 13).
class IFact : public virtual IMetadataObject {
public:
    virtual Ref<ITableList> Tables() const = 0;
    virtual Ref<IExpressionText> Expression() const = 0;
};
