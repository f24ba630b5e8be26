/*
 * Carries a relation type and a table that is already resolved, so its getters do no look-up.
 */
#pragma once
#include <memory>

#include "metadata/service/Attribute.h"

class DefinitionRelationship : public virtual IRelationship {
public:
    DefinitionRelationship(int type, Ref<IObjectInfo> table) : m_type(type), m_table(std::move(table)) {}
    int RelationType() const override { return m_type; }
    Ref<IObjectInfo> Table() const override { return m_table; }

private:
    int m_type;
    Ref<IObjectInfo> m_table;
};
