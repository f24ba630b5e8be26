#pragma once
#include <memory>

#include "metadata/service/Conditionality.h"
#include "metadata/service/Dimensionality.h"
#include "metadata/service/Expression.h"
#include "metadata/service/MetadataObject.h"
#include "metadata/service/ObjectInfo.h"

// The typed definition of a metric (type 4).
class IMetric : public virtual IMetadataObject {
public:
    // MetricKind of a smart metric.
    static constexpr int Smart = 3;

    virtual std::shared_ptr<IObjectInfo> Info() const = 0;
    virtual std::shared_ptr<IExpression> Formula() const = 0;
    virtual std::shared_ptr<IDimensionality> Dimensionality() const = 0;
    virtual std::shared_ptr<IConditionality> Conditionality() const = 0;
    virtual int MetricKind() const = 0;
};
