#pragma once
#include "metadata/service/Metric.h"
#include "repository/RepositoryObject.h"

// An object of type 4 with its metric definition.
class RepositoryMetric : public RepositoryObject, public virtual IMetric {
public:
    using RepositoryObject::RepositoryObject;

    std::shared_ptr<IObjectInfo> Info() const override { return RepositoryObject::Info(); }
    std::shared_ptr<IExpression> Formula() const override;
    std::shared_ptr<IDimensionality> Dimensionality() const override;
    std::shared_ptr<IConditionality> Conditionality() const override;
    int MetricKind() const override;
};
