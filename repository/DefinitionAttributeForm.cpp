/*
 * Answers from a stored JSON object that is either a form or one expression item of a form; the
 * presence of the label key decides which. Returned objects are built anew on each call, and
 * nothing is written back.
 */
#include "repository/DefinitionAttributeForm.h"

#include <QJsonArray>

#include "repository/DefinitionColumnExpression.h"
#include "repository/DefinitionPartInfo.h"
#include "repository/ItemList.h"

Ref<IObjectInfo> DefinitionAttributeForm::Info() const
{
    return std::make_shared<DefinitionPartInfo>(m_form.value(u"name").toString(), m_form.value(u"hidden").toBool());
}

Ref<IColumnExpression> DefinitionAttributeForm::Expression() const
{
    // An expression item is its own expression; a form has one only when it is not given by items.
    if (isItem())
        return std::make_shared<DefinitionColumnExpression>(m_context, m_form);
    const QJsonValue expression = m_form.value(u"expression");
    if (!expression.isObject())
        return nullptr;
    return std::make_shared<DefinitionColumnExpression>(m_context, expression.toObject());
}

int DefinitionAttributeForm::ExpressionCount() const
{
    // A form without an expressions array counts 0, since a missing value reads as an empty array.
    return static_cast<int>(m_form.value(u"expressions").toArray().size());
}

Ref<IAttributeForm> DefinitionAttributeForm::ExpressionItem(int index) const
{
    const QJsonArray items = m_form.value(u"expressions").toArray();
    const auto at = ItemList<IAttributeForms, IAttributeForm>::checkIndex(index, static_cast<int>(items.size()));
    QJsonObject item = items.at(static_cast<qsizetype>(at)).toObject();
    // The inserted label makes isItem() true for the new object, so its Expression() reads the
    // item itself and not a nested expression key.
    if (!item.contains(u"label"))
        item.insert(u"label", QString());
    return std::make_shared<DefinitionAttributeForm>(m_context, item);
}

QString DefinitionAttributeForm::Label() const
{
    return m_form.value(u"label").toString();
}
