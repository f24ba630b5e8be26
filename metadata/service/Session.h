#pragma once
#include <memory>

#include <QString>

#include "metadata/service/Folder.h"
#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/ObjectInfo.h"

class IDataSource;

// The objects of the open project.
class IObjectSource : public virtual IMetadataObject {
public:
    // Type 0 finds an object of any type; another type fails unless the object has it.
    // The ID is taken as given (no blanks trimmed). Throws MetadataError when nothing is found
    // (or the object is not visible to the session user).
    virtual Ref<IObjectInfo> FindObject(const QString& id, int type) const = 0;
    virtual Ref<IProjectRoot> ProjectRoot() const = 0;
    // Only type 39 (a search) can be made; view the result as ISearch.
    virtual Ref<IMetadataObject> NewObject(int type) const = 0;
};

// A logged-in project.
class ISession : public virtual IMetadataObject {
public:
    virtual Ref<IObjectSource> ObjectSource() const = 0;
    // The open project.
    virtual Ref<IDataSource> DataSource() const = 0;
};
