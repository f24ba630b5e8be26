/*
 * Reads an attribute's lookup, forms, children and parents from its JSON definition. Each call
 * builds new wrapper objects and hands them the project context. Absent parts differ: no lookup
 * throws, no forms give an empty list, and no children or parents give null.
 */
#include "repository/RepositoryAttribute.h"

#include <QJsonArray>

#include "metadata/service/MetadataError.h"
#include "repository/DefinitionAttributeForm.h"
#include "repository/DefinitionAttributeLookup.h"
#include "repository/DefinitionAttributeRelation.h"
#include "repository/DefinitionColumnExpression.h"
#include "repository/DefinitionColumnExpressions.h"
#include "repository/DefinitionRefs.h"
#include "repository/ItemList.h"

Ref<IAttributeLookup> RepositoryAttribute::Lookup() const
{
    const QJsonArray lookup = definitionJson().value(u"lookup").toArray();
    // A missing key, a value that is not an array and an empty array all arrive here as an empty
    // array.
    if (lookup.isEmpty())
        throw MetadataError(QStringLiteral("The attribute '%1' has no lookup table.").arg(Name()));
    std::vector<Ref<IColumnExpression>> expressions;
    for (const auto& expression : lookup)
        expressions.push_back(std::make_shared<DefinitionColumnExpression>(context(), expression.toObject()));
    return std::make_shared<DefinitionAttributeLookup>(
        std::make_shared<DefinitionColumnExpressions>(std::move(expressions)));
}

Ref<IAttributeForms> RepositoryAttribute::Forms() const
{
    std::vector<Ref<IAttributeForm>> forms;
    for (const auto& form : definitionJson().value(u"forms").toArray()) {
        QJsonObject header = form.toObject();
        // The key is removed from a copy; the definition keeps it.
        header.remove(u"label");
        forms.push_back(std::make_shared<DefinitionAttributeForm>(context(), std::move(header)));
    }
    return std::make_shared<ItemList<IAttributeForms, IAttributeForm>>(std::move(forms));
}

Ref<IAttributeRelations> RepositoryAttribute::Children() const
{
    const QJsonValue children = definitionJson().value(u"children");
    // Null means that nothing is stated, while an empty array gives an empty list.
    if (!children.isArray())
        return nullptr;
    std::vector<Ref<IAttributeRelation>> relations;
    for (const auto& relation : children.toArray())
        relations.push_back(std::make_shared<DefinitionAttributeRelation>(context(), relation.toObject()));
    return std::make_shared<ItemList<IAttributeRelations, IAttributeRelation>>(std::move(relations));
}

Ref<IAttributeList> RepositoryAttribute::Parents() const
{
    const QJsonValue parents = definitionJson().value(u"parents");
    if (!parents.isArray())
        return nullptr;
    std::vector<Ref<IAttribute>> attributes;
    // Parents are stored as bare IDs, so each is looked up now, unlike children, which are wrapped
    // as JSON objects.
    for (const auto& id : parents.toArray())
        attributes.push_back(as<IAttribute>(DefinitionRefs::require(*context(), id, QStringLiteral("parent attribute"))));
    return std::make_shared<ItemList<IAttributeList, IAttribute>>(std::move(attributes));
}
