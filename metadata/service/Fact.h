#pragma once
#include <memory>

#include "metadata/service/ColumnExpression.h"
#include "metadata/service/MetadataObject.h"

// The typed definition of a fact (type 13).
class IFact : public virtual IMetadataObject {
public:
    virtual std::shared_ptr<ITableList> Tables() const = 0;
    virtual std::shared_ptr<IExpressionText> Expression() const = 0;
};
