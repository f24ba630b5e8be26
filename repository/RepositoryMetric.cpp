/*
 * Builds the metric's formula, levels, condition and kind from the definition JSON that the base
 * class reads and caches. The wrappers are made anew on each call; only the JSON behind them is
 * kept.
 */
#include "repository/RepositoryMetric.h"

#include <QJsonArray>

#include "repository/DefinitionConditionality.h"
#include "repository/DefinitionExpression.h"
#include "repository/DefinitionUnit.h"
#include "repository/ItemList.h"

Ref<IExpression> RepositoryMetric::Formula() const
{
    return std::make_shared<DefinitionExpression>(definitionJson().value(u"formula").toString());
}

Ref<IDimensionality> RepositoryMetric::Dimensionality() const
{
    std::vector<Ref<IDimensionalityUnit>> units;
    // A definition without "levels" gives an empty array, so the result is an empty list and not
    // null.
    for (const auto& unit : definitionJson().value(u"levels").toArray())
        units.push_back(std::make_shared<DefinitionUnit>(context(), unit.toObject()));
    return std::make_shared<ItemList<IDimensionality, IDimensionalityUnit>>(std::move(units));
}

Ref<IConditionality> RepositoryMetric::Conditionality() const
{
    return std::make_shared<DefinitionConditionality>(context(), definitionJson().value(u"condition"));
}

int RepositoryMetric::MetricKind() const
{
    return definitionJson().value(u"metricKind").toInt();
}
