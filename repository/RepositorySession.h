/*
 * Pairs the object source of a project context with the project's data source. The session holds
 * both by Ref, so repeated calls hand out the same two objects.
 */
#pragma once
#include <memory>

#include "metadata/service/DataSource.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Session.h"

class ProjectContext;

class RepositorySession : public virtual ISession, public virtual IListingReads {
public:
    RepositorySession(std::shared_ptr<ProjectContext> context, Ref<IDataSource> project);

    Ref<IObjectSource> ObjectSource() const override { return m_objectSource; }
    Ref<IDataSource> DataSource() const override { return m_project; }
    std::shared_ptr<void> BeginListing() const override;

private:
    Ref<IObjectSource> m_objectSource;
    Ref<IDataSource> m_project;
};
