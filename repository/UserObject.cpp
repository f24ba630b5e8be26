#include "repository/UserObject.h"

#include "metadata/service/MetadataError.h"
#include "repository/ItemList.h"
#include "repository/RepositorySchema.h"
#include "repository/RepositoryStringList.h"

std::shared_ptr<IUser> UserObject::User() const
{
    return std::const_pointer_cast<UserObject>(shared_from_this());
}

std::shared_ptr<IObjectInfo> UserObject::Info() const
{
    return std::const_pointer_cast<UserObject>(shared_from_this());
}

std::shared_ptr<IOwner> UserObject::Owner() const
{
    throw MetadataError(QStringLiteral("The user '%1' has no owner.").arg(m_name));
}

std::shared_ptr<IStringList> UserObject::Comments() const
{
    return std::make_shared<RepositoryStringList>(QStringList());
}

qint32 UserObject::AccessGranted() const
{
    return RepositorySchema::DefaultRights;
}

std::shared_ptr<IObjectDefinition> UserObject::Definition() const
{
    return std::const_pointer_cast<UserObject>(shared_from_this());
}

std::shared_ptr<IObjectList> UserObject::Components() const
{
    return std::make_shared<ItemList<IObjectList, IObjectInfo>>(std::vector<std::shared_ptr<IObjectInfo>>());
}
