/*
 * Keeps one expression as JSON together with the context that its table ID is resolved in. The
 * shared context stays alive as long as the expression does, so the table can be looked up late.
 */
#pragma once
#include <memory>

#include <QJsonObject>

#include "metadata/service/ColumnExpression.h"

class ProjectContext;

// { "table": "<ID>", "text": "..." }
class DefinitionColumnExpression : public virtual IColumnExpression {
public:
    DefinitionColumnExpression(std::shared_ptr<ProjectContext> context, QJsonObject expression)
        : m_context(std::move(context)), m_expression(std::move(expression)) {}

    // Throws MetadataError when the expression names no table.
    Ref<ITableRef> Table() const override;
    Ref<IExpressionText> ExpressionText() const override;

private:
    std::shared_ptr<ProjectContext> m_context;
    QJsonObject m_expression;
};
