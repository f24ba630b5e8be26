#pragma once
#include <memory>

#include "metadata/service/DataSource.h"
#include "repository/LoginSettings.h"
#include "repository/SourceConfig.h"

class ProjectContext;
class ISession;

// A project of a project source. Its Init() logs in again and checks that the user may open it.
class RepositoryProject : public IDataSource, public std::enable_shared_from_this<RepositoryProject> {
public:
    RepositoryProject(SourceConfig source, qint64 projectId, QString projectName);

    void setAuthMode(int mode) override { m_login.mode = mode; }
    int AuthMode() const override { return m_login.mode; }
    void setLogin(const QString& login) override { m_login.login = login; }
    QString Login() const override { return m_login.login; }
    void setPasswd(const QString& password) override { m_login.setPassword(password); }
    void Init() override;
    QString Name() const override { return m_source.name; }
    QString ProjectName() const override { return m_projectName; }
    Ref<IDataSourceEnumerator> Enumerator() const override;
    Ref<ISession> Session() const override;

private:
    SourceConfig m_source;
    qint64 m_projectId;
    QString m_projectName;
    LoginSettings m_login;
    std::shared_ptr<ProjectContext> m_context;
    // The session points back at this project, so the project holds it weakly.
    mutable std::weak_ptr<ISession> m_session;
};
