#pragma once
#include <memory>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/ObjectInfo.h"

// A folder's contents, or the result of a search.
// A folder lists its sub-folders first, then its other objects, each group ordered by name.
class IFolder : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    // 1 to Count(); anything else throws MetadataError.
    virtual Ref<IObjectInfo> Item(int index) const = 0;
    // The folder's own header. A search result has none: throws MetadataError.
    virtual Ref<IObjectInfo> FolderInfo() const = 0;
    // The number of sub-folders (they are items 1 to ItemCount()). 0 for a search result.
    virtual int ItemCount() const = 0;
};

// The root of an open project.
class IProjectRoot : public virtual IMetadataObject {
public:
    virtual Ref<IFolder> RootFolder() const = 0;
};
