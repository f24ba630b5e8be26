#pragma once
#include <memory>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/ObjectInfo.h"

class IDimensionalityUnit;
class IPrompt;

// Kinds of a level unit (IDimensionalityUnit::UnitKind); any other value is a unit on an
// attribute or a prompt.
namespace DimensionalityUnitKind {
constexpr int Transformation = -5;
constexpr int ReportLevel = -4;
}

// A metric's level: its units, 1-based.
class IDimensionality : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    virtual Ref<IDimensionalityUnit> Item(int index) const = 0;
};

// A transformation a level unit applies.
class ITransformationRef : public virtual IMetadataObject {
public:
    virtual Ref<IObjectInfo> Info() const = 0;
};

class IDimensionalityUnit : public virtual IMetadataObject {
public:
    virtual int UnitKind() const = 0;
    // The unit's attribute; null when it has none.
    virtual Ref<IObjectInfo> Target() const = 0;
    // The unit's prompt; null when it has none.
    virtual Ref<IPrompt> Prompt() const = 0;
    virtual int Filtering() const = 0;
    virtual int Grouping() const = 0;
    virtual bool GroupingStandard() const = 0;
    // The transformation of a transformation unit; null for other units.
    virtual Ref<ITransformationRef> Transformation() const = 0;
};
