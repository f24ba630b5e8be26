#pragma once
#include <memory>
#include <vector>

#include "metadata/service/ColumnExpression.h"

// 1-based, with index 0 standing for the first expression (the one on the lookup table).
class DefinitionColumnExpressions : public virtual IColumnExpressions {
public:
    explicit DefinitionColumnExpressions(std::vector<Ref<IColumnExpression>> items)
        : m_items(std::move(items)) {}
    int Count() const override { return static_cast<int>(m_items.size()); }
    Ref<IColumnExpression> Item(int index) const override;

private:
    std::vector<Ref<IColumnExpression>> m_items;
};
