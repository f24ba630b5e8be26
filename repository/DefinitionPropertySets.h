/*
 * Exposes property sets from one JSON object whose keys are the set names; a set is wrapped when
 * it is asked for.
 */
#pragma once
#include <QJsonObject>

#include "metadata/service/PropertySets.h"

// { "<set name>": { ... }, ... }
class DefinitionPropertySets : public virtual IPropertySets {
public:
    explicit DefinitionPropertySets(QJsonObject sets) : m_sets(std::move(sets)) {}
    int Count() const override { return static_cast<int>(m_sets.size()); }
    Ref<IPropertySet> Item(const QString& name) const override;

private:
    QJsonObject m_sets;
};
