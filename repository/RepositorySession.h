#pragma once
#include <memory>

#include "metadata/service/DataSource.h"
#include "metadata/service/Session.h"

class ProjectContext;

class RepositorySession : public ISession {
public:
    RepositorySession(std::shared_ptr<ProjectContext> context, std::shared_ptr<IDataSource> project);

    std::shared_ptr<IObjectSource> ObjectSource() const override { return m_objectSource; }
    std::shared_ptr<IDataSource> DataSource() const override { return m_project; }

private:
    std::shared_ptr<IObjectSource> m_objectSource;
    std::shared_ptr<IDataSource> m_project;
};
