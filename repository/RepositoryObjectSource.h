/*
 * Declares the object source of an open project. It shares ownership of the ProjectContext, so the
 * context lives at least as long as the source does, and it holds no other state.
 */
#pragma once
#include <memory>

#include "metadata/service/Listing.h"
#include "metadata/service/Session.h"

class ProjectContext;

class RepositoryObjectSource : public virtual IObjectSource, public virtual IListingReads {
public:
    explicit RepositoryObjectSource(std::shared_ptr<ProjectContext> context) : m_context(std::move(context)) {}

    Ref<IObjectInfo> FindObject(const QString& id, int type) const override;
    Ref<IProjectRoot> ProjectRoot() const override;
    Ref<IMetadataObject> NewObject(int type) const override;
    std::shared_ptr<void> BeginListing() const override;

private:
    std::shared_ptr<ProjectContext> m_context;
};
