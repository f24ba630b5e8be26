#pragma once
#include "metadata/service/Expression.h"

// A stored formula or qualification: one text, whatever format is asked.
class DefinitionExpression : public virtual IExpression {
public:
    explicit DefinitionExpression(QString text) : m_text(std::move(text)) {}
    QString Text(int /*format*/, int /*options*/) const override { return m_text; }
    QString FormulaText(bool /*withNames*/) const override { return m_text; }

private:
    QString m_text;
};
