#pragma once
#include <memory>

#include <QString>

#include "metadata/service/ColumnExpression.h"
#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/ObjectInfo.h"

class IAttributeForms;
class IAttributeForm;
class IAttributeRelations;
class IAttributeRelation;
class IAttributeList;
class IAttributeLookup;
class IRelationship;

// The typed definition of an attribute (type 12).
class IAttribute : public virtual IMetadataObject {
public:
    virtual Ref<IObjectInfo> Info() const = 0;
    // Throws MetadataError when the attribute has no lookup table.
    virtual Ref<IAttributeLookup> Lookup() const = 0;
    virtual Ref<IAttributeForms> Forms() const = 0;
    // Null (an empty reference) when the attribute has no children collection.
    virtual Ref<IAttributeRelations> Children() const = 0;
    // Null (an empty reference) when the attribute has no parents collection.
    virtual Ref<IAttributeList> Parents() const = 0;
};

class IAttributeLookup : public virtual IMetadataObject {
public:
    virtual Ref<IColumnExpressions> Expressions() const = 0;
};

class IAttributeForms : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    virtual Ref<IAttributeForm> Item(int index) const = 0;
};

// A form of an attribute, or one expression item of a form (then Label and Expression say it).
class IAttributeForm : public virtual IMetadataObject {
public:
    virtual Ref<IObjectInfo> Info() const = 0;
    // The form's one expression; null when the form is given by expression items.
    virtual Ref<IColumnExpression> Expression() const = 0;
    virtual int ExpressionCount() const = 0;
    // 1 to ExpressionCount().
    virtual Ref<IAttributeForm> ExpressionItem(int index) const = 0;
    virtual QString Label() const = 0;
};

class IAttributeRelations : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    virtual Ref<IAttributeRelation> Item(int index) const = 0;
};

// One child of an attribute: the related attribute and how they are related.
class IAttributeRelation : public virtual IMetadataObject {
public:
    virtual Ref<IAttribute> Attribute() const = 0;
    virtual Ref<IRelationship> Relationship() const = 0;
};

// Relation types: 1 one to one, 2 one to many, 3 many to one, 4 many to many (parent to child).
class IRelationship : public virtual IMetadataObject {
public:
    virtual int RelationType() const = 0;
    // The table that holds the relation.
    virtual Ref<IObjectInfo> Table() const = 0;
};

class IAttributeList : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    virtual Ref<IAttribute> Item(int index) const = 0;
};
