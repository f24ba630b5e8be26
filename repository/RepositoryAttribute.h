/*
 * Joins the stored object and the attribute interface: Info forwards to RepositoryObject, while
 * the other four getters build their results from the object's JSON definition.
 */
#pragma once
#include "metadata/service/Attribute.h"
#include "repository/RepositoryObject.h"

// An object of type 12 with its lookup, forms and relations.
class RepositoryAttribute : public RepositoryObject, public virtual IAttribute {
public:
    using RepositoryObject::RepositoryObject;

    Ref<IObjectInfo> Info() const override { return RepositoryObject::Info(); }
    Ref<IAttributeLookup> Lookup() const override;
    Ref<IAttributeForms> Forms() const override;
    Ref<IAttributeRelations> Children() const override;
    Ref<IAttributeList> Parents() const override;
};
