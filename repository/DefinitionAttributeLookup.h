#pragma once
#include <memory>

#include "metadata/service/Attribute.h"

class DefinitionAttributeLookup : public virtual IAttributeLookup {
public:
    explicit DefinitionAttributeLookup(std::shared_ptr<IColumnExpressions> expressions)
        : m_expressions(std::move(expressions)) {}
    std::shared_ptr<IColumnExpressions> Expressions() const override { return m_expressions; }

private:
    std::shared_ptr<IColumnExpressions> m_expressions;
};
