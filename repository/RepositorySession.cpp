/*
 * Builds the object source from the project context and passes listing requests on to it, reaching
 * its IListingReads side through as<>.
 */
#include "repository/RepositorySession.h"

#include "metadata/service/As.h"
#include "repository/RepositoryObjectSource.h"

RepositorySession::RepositorySession(std::shared_ptr<ProjectContext> context, Ref<IDataSource> project)
    : m_objectSource(std::make_shared<RepositoryObjectSource>(std::move(context))), m_project(std::move(project))
{
}

std::shared_ptr<void> RepositorySession::BeginListing() const
{
    return as<IListingReads>(m_objectSource)->BeginListing();
}
