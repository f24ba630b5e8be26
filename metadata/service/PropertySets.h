#pragma once
#include <memory>

#include <QString>
#include <QVariant>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

class IPropertySet;
class IProperty;

// An object's property sets, by name. An unknown name throws MetadataError.
class IPropertySets : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    virtual Ref<IPropertySet> Item(const QString& name) const = 0;
};

// One named set of properties. An unknown property name throws MetadataError.
class IPropertySet : public virtual IMetadataObject {
public:
    virtual QString Name() const = 0;
    virtual Ref<IProperty> Item(const QString& name) const = 0;
};

class IProperty : public virtual IMetadataObject {
public:
    virtual QString Name() const = 0;
    virtual QVariant Value() const = 0;
};
