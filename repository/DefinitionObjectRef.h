#pragma once
#include <memory>

#include "metadata/service/ColumnExpression.h"
#include "metadata/service/Dimensionality.h"

// A reference to a whole object from a definition: a table or a transformation.
class DefinitionObjectRef : public virtual ITableRef, public virtual ITransformationRef {
public:
    explicit DefinitionObjectRef(Ref<IObjectInfo> info) : m_info(std::move(info)) {}
    Ref<IObjectInfo> Info() const override { return m_info; }

private:
    Ref<IObjectInfo> m_info;
};
