#pragma once
#include <memory>

#include <QString>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/ObjectInfo.h"

// The typed definition of a prompt (type 10).
class IPrompt : public virtual IMetadataObject {
public:
    // Value of RequiredFlag for a prompt that must be answered.
    static constexpr int Required = 15;

    virtual Ref<IObjectInfo> Info() const = 0;
    virtual QString DisplayDescription() const = 0;
    virtual QString Title() const = 0;
    virtual int RequiredFlag() const = 0;
};

// The prompts an object asks, 1-based.
class IPromptList : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    virtual Ref<IPrompt> Item(int index) const = 0;
};
