/*
 * Hands out the list of column expressions it was built with, the same shared list on each call.
 */
#pragma once
#include <memory>

#include "metadata/service/Attribute.h"

class DefinitionAttributeLookup : public virtual IAttributeLookup {
public:
    explicit DefinitionAttributeLookup(Ref<IColumnExpressions> expressions)
        : m_expressions(std::move(expressions)) {}
    Ref<IColumnExpressions> Expressions() const override { return m_expressions; }

private:
    Ref<IColumnExpressions> m_expressions;
};
