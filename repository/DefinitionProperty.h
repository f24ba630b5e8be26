/*
 * Pairs a property's name with its value, both set at construction and not changed afterwards.
 */
#pragma once
#include "metadata/service/PropertySets.h"

class DefinitionProperty : public virtual IProperty {
public:
    DefinitionProperty(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value)) {}
    QString Name() const override { return m_name; }
    QVariant Value() const override { return m_value; }

private:
    QString m_name;
    QVariant m_value;
};
