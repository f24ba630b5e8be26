/*
 * Serves a fact's tables and column expression out of the object's JSON definition. Both methods
 * build a new wrapper on each call and hold no state here.
 */
#include "repository/RepositoryFact.h"

#include <QJsonArray>

#include "repository/DefinitionExpressionText.h"
#include "repository/DefinitionObjectRef.h"
#include "repository/DefinitionRefs.h"
#include "repository/ItemList.h"

Ref<ITableList> RepositoryFact::Tables() const
{
    std::vector<Ref<ITableRef>> tables;
    // A definition without "tables" yields an empty array, so the result is an empty list, not
    // null.
    for (const auto& id : definitionJson().value(u"tables").toArray())
        tables.push_back(
            std::make_shared<DefinitionObjectRef>(DefinitionRefs::require(*context(), id, QStringLiteral("table"))));
    return std::make_shared<ItemList<ITableList, ITableRef>>(std::move(tables));
}

Ref<IExpressionText> RepositoryFact::Expression() const
{
    return std::make_shared<DefinitionExpressionText>(definitionJson().value(u"expression").toString());
}
