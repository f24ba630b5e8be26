#pragma once
#include <memory>

#include "metadata/service/Attribute.h"

class DefinitionRelationship : public virtual IRelationship {
public:
    DefinitionRelationship(int type, std::shared_ptr<IObjectInfo> table) : m_type(type), m_table(std::move(table)) {}
    int RelationType() const override { return m_type; }
    std::shared_ptr<IObjectInfo> Table() const override { return m_table; }

private:
    int m_type;
    std::shared_ptr<IObjectInfo> m_table;
};
