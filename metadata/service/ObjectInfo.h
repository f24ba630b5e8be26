#pragma once
#include <memory>

#include <QDateTime>
#include <QString>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/StringList.h"

class IObjectInfo;
class IObjectList;
class IObjectDefinition;

// Fixed type codes of the object model (the others are named by the vocabulary).
namespace ObjectType {
constexpr int Filter = 1;
constexpr int Template = 2;
constexpr int Report = 3;
constexpr int Metric = 4;
constexpr int Folder = 8;
constexpr int Prompt = 10;
constexpr int Attribute = 12;
constexpr int Fact = 13;
constexpr int Shortcut = 18;
constexpr int User = 34;
constexpr int Search = 39;
}

// The account of a user, as reached from an object's owner.
class IUser : public virtual IMetadataObject {
public:
    // The user's own header: Name() is the user's name, Type() 34.
    virtual Ref<IObjectInfo> Info() const = 0;
};

// The owner of an object.
class IOwner : public virtual IMetadataObject {
public:
    virtual Ref<IUser> User() const = 0;
};

// The header of a metadata object. Reading a property costs no query: a header is loaded whole.
class IObjectInfo : public virtual IMetadataObject {
public:
    virtual QString Name() const = 0;
    // A GUID text, e.g. "3F2504E04F8911D39A0C0305E82C3301".
    virtual QString ID() const = 0;
    virtual int Type() const = 0;
    // Type() * 256 + the kind within the type.
    virtual int SubType() const = 0;
    virtual QString Description() const = 0;
    // "\" + project + "\" + folders + "\" + name. The root folder's path is "\" + project.
    virtual QString Path() const = 0;
    virtual QDateTime CreationTime() const = 0;
    virtual QDateTime ModificationTime() const = 0;
    virtual QString VersionID() const = 0;
    // Throws MetadataError when the object has no owner.
    virtual Ref<IOwner> Owner() const = 0;
    virtual Ref<IStringList> Comments() const = 0;
    virtual bool Hidden() const = 0;
    // The session user's rights on the object; 0 = no access.
    virtual qint32 AccessGranted() const = 0;
    // The full definition: view it as IFolder, IShortcut, IJournaledObject, IObjectDefinition,
    // IObjectInfo or (later) a typed definition.
    virtual Ref<IObjectDefinition> Definition() const = 0;
    // The objects this one uses directly, in the order they were given.
    virtual Ref<IObjectList> Components() const = 0;
};

// The definition of an object, the form the searches take as a used object.
class IObjectDefinition : public virtual IMetadataObject {
public:
    virtual Ref<IObjectInfo> Info() const = 0;
};

// A 1-based list of object headers.
class IObjectList : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    // 1 to Count(); anything else throws MetadataError.
    virtual Ref<IObjectInfo> Item(int index) const = 0;
};
