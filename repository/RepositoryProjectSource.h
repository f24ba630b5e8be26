#pragma once
#include <memory>

#include "metadata/service/DataSource.h"
#include "repository/LoginSettings.h"
#include "repository/SourceConfig.h"

// A project source configured in the machine hive. Init() checks the user against the
// repository file and reads the list of its projects.
class RepositoryProjectSource : public IDataSource {
public:
    explicit RepositoryProjectSource(SourceConfig source) : m_source(std::move(source)) {}

    void setAuthMode(int mode) override { m_login.mode = mode; }
    int AuthMode() const override { return m_login.mode; }
    void setLogin(const QString& login) override { m_login.login = login; }
    QString Login() const override { return m_login.login; }
    void setPasswd(const QString& password) override { m_login.setPassword(password); }
    void Init() override;
    QString Name() const override { return m_source.name; }
    QString ProjectName() const override { return {}; }
    Ref<IDataSourceEnumerator> Enumerator() const override;
    Ref<ISession> Session() const override;

    const SourceConfig& config() const { return m_source; }

private:
    SourceConfig m_source;
    LoginSettings m_login;
    Ref<IDataSourceEnumerator> m_projects;
};
