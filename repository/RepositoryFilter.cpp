/*
 * Wraps the "expression" text of the filter's JSON definition in a new object on each call.
 */
#include "repository/RepositoryFilter.h"

#include "repository/DefinitionExpression.h"

Ref<IExpression> RepositoryFilter::Expression() const
{
    return std::make_shared<DefinitionExpression>(definitionJson().value(u"expression").toString());
}
