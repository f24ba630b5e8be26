#pragma once
#include "metadata/service/Fact.h"
#include "repository/RepositoryObject.h"

// An object of type 13 with its tables and column expression.
class RepositoryFact : public RepositoryObject, public virtual IFact {
public:
    using RepositoryObject::RepositoryObject;

    Ref<ITableList> Tables() const override;
    Ref<IExpressionText> Expression() const override;
};
