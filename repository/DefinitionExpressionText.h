/*
 * Wraps one text in the expression text interface and returns it unchanged.
 */
#pragma once
#include "metadata/service/ColumnExpression.h"

class DefinitionExpressionText : public virtual IExpressionText {
public:
    explicit DefinitionExpressionText(QString text) : m_text(std::move(text)) {}
    QString Text() const override { return m_text; }

private:
    QString m_text;
};
