/*
 * Gives read access to the parts of a metric, each handed back as a Ref that may be empty and then
 * throws MetadataError on use; comparing MetricKind() with Smart tells a smart metric apart.
 */
#pragma once
#include <memory>

#include "metadata/service/Conditionality.h"
#include "metadata/service/Dimensionality.h"
#include "metadata/service/Expression.h"
#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/ObjectInfo.h"

// The typed definition of a metric (type 4).
class IMetric : public virtual IMetadataObject {
public:
    // MetricKind of a smart metric.
    static constexpr int Smart = 3;

    virtual Ref<IObjectInfo> Info() const = 0;
    virtual Ref<IExpression> Formula() const = 0;
    virtual Ref<IDimensionality> Dimensionality() const = 0;
    virtual Ref<IConditionality> Conditionality() const = 0;
    virtual int MetricKind() const = 0;
};
