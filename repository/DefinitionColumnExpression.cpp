/*
 * Turns the stored table ID into a reference on demand, so the table is looked up again on each
 * call, while the text needs no look-up.
 */
#include "repository/DefinitionColumnExpression.h"

#include "repository/DefinitionExpressionText.h"
#include "repository/DefinitionObjectRef.h"
#include "repository/DefinitionRefs.h"
#include "repository/RepositoryObject.h"

Ref<ITableRef> DefinitionColumnExpression::Table() const
{
    return std::make_shared<DefinitionObjectRef>(
        DefinitionRefs::require(*m_context, m_expression.value(u"table"), QStringLiteral("table")));
}

Ref<IExpressionText> DefinitionColumnExpression::ExpressionText() const
{
    return std::make_shared<DefinitionExpressionText>(m_expression.value(u"text").toString());
}
