/*
 * Declares the holder of a project's root folder, which is mutable because the const getter fills
 * it on first use.
 */
#pragma once
#include <memory>

#include "metadata/service/Folder.h"

class ProjectContext;

class RepositoryProjectRoot : public IProjectRoot {
public:
    explicit RepositoryProjectRoot(std::shared_ptr<ProjectContext> context) : m_context(std::move(context)) {}
    Ref<IFolder> RootFolder() const override;

private:
    std::shared_ptr<ProjectContext> m_context;
    mutable Ref<IFolder> m_root;
};
