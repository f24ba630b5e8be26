#pragma once
#include "metadata/service/Attribute.h"
#include "repository/RepositoryObject.h"

// An object of type 12 with its lookup, forms and relations.
class RepositoryAttribute : public RepositoryObject, public virtual IAttribute {
public:
    using RepositoryObject::RepositoryObject;

    std::shared_ptr<IObjectInfo> Info() const override { return RepositoryObject::Info(); }
    std::shared_ptr<IAttributeLookup> Lookup() const override;
    std::shared_ptr<IAttributeForms> Forms() const override;
    std::shared_ptr<IAttributeRelations> Children() const override;
    std::shared_ptr<IAttributeList> Parents() const override;
};
