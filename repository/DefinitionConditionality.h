/*
 * Holds a filter by its stored ID and not as an object, so building it costs no look-up and cannot
 * fail on an unknown ID.
 */
#pragma once
#include <memory>

#include <QJsonValue>

#include "metadata/service/Conditionality.h"

class ProjectContext;

class DefinitionConditionality : public virtual IConditionality {
public:
    DefinitionConditionality(std::shared_ptr<ProjectContext> context, QJsonValue filterId)
        : m_context(std::move(context)), m_filterId(std::move(filterId)) {}
    Ref<IFilter> Filter() const override;

private:
    std::shared_ptr<ProjectContext> m_context;
    QJsonValue m_filterId;
};
