/*
 * Declares a filter whose qualification comes from its stored definition.
 */
#pragma once
#include "metadata/service/Filter.h"
#include "repository/RepositoryObject.h"

// An object of type 1 with its qualification.
class RepositoryFilter : public RepositoryObject, public virtual IFilter {
public:
    using RepositoryObject::RepositoryObject;

    // Forwards explicitly to the repository base, which supplies the object's header.
    Ref<IObjectInfo> Info() const override { return RepositoryObject::Info(); }
    Ref<IExpression> Expression() const override;
};
