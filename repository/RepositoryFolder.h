#pragma once
#include "metadata/service/Folder.h"
#include "repository/RepositoryObject.h"

// A folder: its contents are read once, at the first look, sub-folders first.
class RepositoryFolder : public RepositoryObject, public virtual IFolder {
public:
    using RepositoryObject::RepositoryObject;

    int Count() const override;
    Ref<IObjectInfo> Item(int index) const override;
    Ref<IObjectInfo> FolderInfo() const override;
    int ItemCount() const override;

    // The folder's contents, when read already, belong to the listing too.
    std::shared_ptr<void> BeginListing() const override;

private:
    void load() const;

    mutable std::shared_ptr<HeaderBlock> m_items;
    mutable int m_folderCount = 0;
};
