/*
 * Answers the user, header and definition views with the object itself, and gives fixed answers
 * for what an account lacks: no comments, no components, and an exception for its owner.
 */
#include "repository/UserObject.h"

#include "metadata/service/MetadataError.h"
#include "repository/ItemList.h"
#include "repository/RepositorySchema.h"
#include "repository/RepositoryStringList.h"

Ref<IUser> UserObject::User() const
{
    // shared_from_this gives a pointer to const in a const method, hence the cast. The object must
    // already be owned by a shared_ptr, or std::bad_weak_ptr is thrown.
    return std::const_pointer_cast<UserObject>(shared_from_this());
}

Ref<IObjectInfo> UserObject::Info() const
{
    return std::const_pointer_cast<UserObject>(shared_from_this());
}

Ref<IOwner> UserObject::Owner() const
{
    throw MetadataError(QStringLiteral("The user '%1' has no owner.").arg(m_name));
}

Ref<IStringList> UserObject::Comments() const
{
    return std::make_shared<RepositoryStringList>(QStringList());
}

qint32 UserObject::AccessGranted() const
{
    // Every user object reports the same rights, whoever asks.
    return RepositorySchema::DefaultRights;
}

Ref<IObjectDefinition> UserObject::Definition() const
{
    return std::const_pointer_cast<UserObject>(shared_from_this());
}

Ref<IObjectList> UserObject::Components() const
{
    return std::make_shared<ItemList<IObjectList, IObjectInfo>>(std::vector<Ref<IObjectInfo>>());
}
