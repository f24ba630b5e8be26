#pragma once
#include "metadata/service/Prompt.h"
#include "repository/RepositoryObject.h"

// An object of type 10 with its prompt definition; what it offers are its components.
class RepositoryPrompt : public RepositoryObject, public virtual IPrompt {
public:
    using RepositoryObject::RepositoryObject;

    Ref<IObjectInfo> Info() const override { return RepositoryObject::Info(); }
    QString DisplayDescription() const override { return definitionJson().value(u"displayDescription").toString(); }
    QString Title() const override { return definitionJson().value(u"title").toString(); }
    int RequiredFlag() const override { return definitionJson().value(u"requiredFlag").toInt(); }
};
