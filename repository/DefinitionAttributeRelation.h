/*
 * Holds one relation of an attribute as JSON with its context; construction checks nothing, and
 * the IDs are looked up when the attribute or the relationship is asked for.
 */
#pragma once
#include <memory>

#include <QJsonObject>

#include "metadata/service/Attribute.h"

class ProjectContext;

// { "attribute": "<ID>", "relationType": n, "table": "<ID>" }
class DefinitionAttributeRelation : public virtual IAttributeRelation {
public:
    DefinitionAttributeRelation(std::shared_ptr<ProjectContext> context, QJsonObject relation)
        : m_context(std::move(context)), m_relation(std::move(relation)) {}

    Ref<IAttribute> Attribute() const override;
    Ref<IRelationship> Relationship() const override;

private:
    std::shared_ptr<ProjectContext> m_context;
    QJsonObject m_relation;
};
