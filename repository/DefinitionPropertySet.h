/*
 * Keeps the set's name beside its JSON because the JSON does not carry it; the name serves Name()
 * and the error for an unknown property.
 */
#pragma once
#include <QJsonObject>

#include "metadata/service/PropertySets.h"

// { "<property name>": value, ... }
class DefinitionPropertySet : public virtual IPropertySet {
public:
    DefinitionPropertySet(QString name, QJsonObject properties)
        : m_name(std::move(name)), m_properties(std::move(properties)) {}
    QString Name() const override { return m_name; }
    Ref<IProperty> Item(const QString& name) const override;

private:
    QString m_name;
    QJsonObject m_properties;
};
