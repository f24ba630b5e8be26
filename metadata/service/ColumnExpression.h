#pragma once
#include <memory>

#include <QString>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/ObjectInfo.h"

class IColumnExpression;

// The text of a column expression.
class IExpressionText : public virtual IMetadataObject {
public:
    virtual QString Text() const = 0;
};

// A warehouse table an expression or a fact reads.
class ITableRef : public virtual IMetadataObject {
public:
    virtual Ref<IObjectInfo> Info() const = 0;
};

class ITableList : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    // 1 to Count().
    virtual Ref<ITableRef> Item(int index) const = 0;
};

// An expression over the columns of one table.
class IColumnExpression : public virtual IMetadataObject {
public:
    virtual Ref<ITableRef> Table() const = 0;
    virtual Ref<IExpressionText> ExpressionText() const = 0;
};

class IColumnExpressions : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    // 1 to Count(); 0 gives the first, the expression on the lookup table.
    virtual Ref<IColumnExpression> Item(int index) const = 0;
};
