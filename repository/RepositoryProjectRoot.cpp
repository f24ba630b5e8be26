/*
 * Fetches the project's root folder on the first request and keeps it for later calls.
 */
#include "repository/RepositoryProjectRoot.h"

#include "metadata/service/As.h"
#include "repository/ProjectContext.h"
#include "repository/RepositoryObject.h"

Ref<IFolder> RepositoryProjectRoot::RootFolder() const
{
    if (!m_root)
        m_root = as<IFolder>(m_context->rootFolder());
    return m_root;
}
