#pragma once
#include <memory>

#include <QJsonObject>

#include "metadata/service/Attribute.h"

class ProjectContext;

// A form of an attribute, or one expression item of a form ({ "label", "table", "text" }).
class DefinitionAttributeForm : public virtual IAttributeForm {
public:
    DefinitionAttributeForm(std::shared_ptr<ProjectContext> context, QJsonObject form)
        : m_context(std::move(context)), m_form(std::move(form)) {}

    Ref<IObjectInfo> Info() const override;
    Ref<IColumnExpression> Expression() const override;
    int ExpressionCount() const override;
    Ref<IAttributeForm> ExpressionItem(int index) const override;
    QString Label() const override;

private:
    bool isItem() const { return m_form.contains(u"label"); }

    std::shared_ptr<ProjectContext> m_context;
    QJsonObject m_form;
};
