#include "repository/RepositoryFilter.h"

#include "repository/DefinitionExpression.h"

std::shared_ptr<IExpression> RepositoryFilter::Expression() const
{
    return std::make_shared<DefinitionExpression>(definitionJson().value(u"expression").toString());
}
