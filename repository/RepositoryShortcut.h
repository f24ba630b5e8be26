/*
 * Adds to a repository object its link to another one: the target's ID and type come straight from
 * the row, without loading the target itself.
 */
#pragma once
#include "metadata/service/Shortcut.h"
#include "repository/RepositoryObject.h"

class RepositoryShortcut : public RepositoryObject, public virtual IShortcut {
public:
    using RepositoryObject::RepositoryObject;

    Ref<IObjectInfo> Target() const override;
    QString TargetID() const override { return row().targetGuid.toString(); }
    int TargetType() const override { return row().targetType; }

private:
    friend class HeaderBlock;

    /* Mutable because the const Target() fills it on demand; HeaderBlock reaches it as a friend. */
    mutable Ref<IObjectInfo> m_target;
};
