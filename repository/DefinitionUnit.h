/*
 * Keeps one unit as JSON and the context for its references. Target, prompt and transformation are
 * resolved on each call, so a unit can be built while the objects it names are missing; the other
 * getters read the JSON alone.
 */
#pragma once
#include <memory>

#include <QJsonObject>

#include "metadata/service/Dimensionality.h"

class ProjectContext;

// One level unit of a metric, read from its definition.
class DefinitionUnit : public virtual IDimensionalityUnit {
public:
    DefinitionUnit(std::shared_ptr<ProjectContext> context, QJsonObject unit)
        : m_context(std::move(context)), m_unit(std::move(unit)) {}

    int UnitKind() const override;
    Ref<IObjectInfo> Target() const override;
    Ref<IPrompt> Prompt() const override;
    int Filtering() const override;
    int Grouping() const override;
    bool GroupingStandard() const override;
    Ref<ITransformationRef> Transformation() const override;

private:
    std::shared_ptr<ProjectContext> m_context;
    QJsonObject m_unit;
};
