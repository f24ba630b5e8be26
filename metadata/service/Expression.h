#pragma once
#include <QString>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

// A formula of a metric or the qualification of a filter.
class IExpression : public virtual IMetadataObject {
public:
    // The expression as text; the library takes the format flags and options (7, 0 for display).
    virtual QString Text(int format, int options) const = 0;
    // The formula with object names (true) as the editor shows it.
    virtual QString FormulaText(bool withNames) const = 0;
};
