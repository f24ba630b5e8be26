/*
 * Adds the metric view to a repository object. It has no fields of its own: the typed values come
 * from definitionJson() of the base class, so the first access may read the database.
 */
#pragma once
#include "metadata/service/Metric.h"
#include "repository/RepositoryObject.h"

// An object of type 4 with its metric definition.
class RepositoryMetric : public RepositoryObject, public virtual IMetric {
public:
    using RepositoryObject::RepositoryObject;

    Ref<IObjectInfo> Info() const override { return RepositoryObject::Info(); }
    Ref<IExpression> Formula() const override;
    Ref<IDimensionality> Dimensionality() const override;
    Ref<IConditionality> Conditionality() const override;
    int MetricKind() const override;
};
