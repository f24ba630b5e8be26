/*
 * Presents a user account, known only by GUID and name, through four interfaces at once. User(),
 * Info() and Definition() lead back to the same object, so it must be created as a shared_ptr.
 */
#pragma once
#include <memory>

#include "metadata/service/ObjectInfo.h"

// An object's owner: the user account, its header and the owner view in one small object.
class UserObject : public virtual IOwner,
                   public virtual IUser,
                   public virtual IObjectInfo,
                   public virtual IObjectDefinition,
                   public std::enable_shared_from_this<UserObject> {
public:
    UserObject(QString guid, QString name) : m_guid(std::move(guid)), m_name(std::move(name)) {}

    Ref<IUser> User() const override;
    Ref<IObjectInfo> Info() const override;

    QString Name() const override { return m_name; }
    QString ID() const override { return m_guid; }
    int Type() const override { return ObjectType::User; }
    // The type sits above a low byte of zero, so SubType() / 256 gives Type() back.
    int SubType() const override { return ObjectType::User * 256; }
    QString Description() const override { return {}; }
    QString Path() const override { return {}; }
    // A default QDateTime is invalid, which tells callers that no time is known, here and for the
    // modification time.
    QDateTime CreationTime() const override { return {}; }
    QDateTime ModificationTime() const override { return {}; }
    QString VersionID() const override { return {}; }
    // Throws instead of returning null, so code that walks from object to owner has to stop at a
    // user.
    Ref<IOwner> Owner() const override;
    Ref<IStringList> Comments() const override;
    bool Hidden() const override { return false; }
    qint32 AccessGranted() const override;
    Ref<IObjectDefinition> Definition() const override;
    Ref<IObjectList> Components() const override;

private:
    QString m_guid;
    QString m_name;
};
