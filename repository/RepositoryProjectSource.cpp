/*
 * Logs in to a project source and lists its projects. Init() opens the repository file, checks its
 * format and the user, and reads the projects; the connection closes when it returns, and
 * Enumerator() serves the list from memory. Each project logs in again on its own.
 */
#include "repository/RepositoryProjectSource.h"

#include <vector>

#include "metadata/service/MetadataError.h"
#include "repository/Authenticator.h"
#include "repository/ProjectList.h"
#include "repository/RepositoryProject.h"
#include "repository/RepositorySchema.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

void RepositoryProjectSource::Init()
{
    // Used once: the bytes are zeroed when the log-in returns or fails.
    const SecretBytes password = m_login.takePassword();

    if (m_source.file.isEmpty())
        throw MetadataError(
            QStringLiteral("The project source '%1' has no repository file (no Location value).").arg(m_source.name));
    SqliteDatabase db(m_source.file, SqliteDatabase::Mode::ReadOnly);
    RepositorySchema::check(db);
    Authenticator::authenticate(db, m_source, m_login.mode, m_login.login, password.view());

    std::vector<Ref<IDataSource>> projects;
    auto& statement = db.prepare("SELECT id, name FROM projects ORDER BY id");
    StatementScope scope(statement);
    // Projects get the source's configuration but not its log-in, so mode, name and password must
    // be set on each before its Init(). The list holds all projects, including those the user may
    // not open.
    while (statement.step())
        projects.push_back(std::make_shared<RepositoryProject>(m_source, statement.int64(0), statement.text(1)));
    m_projects = std::make_shared<ProjectList>(std::move(projects));
}

Ref<IDataSourceEnumerator> RepositoryProjectSource::Enumerator() const
{
    if (!m_projects)
        throw MetadataError(QStringLiteral("Not logged in to project source '%1'.").arg(m_source.name));
    return m_projects;
}

Ref<ISession> RepositoryProjectSource::Session() const
{
    throw MetadataError(QStringLiteral("A project source has no session: open one of its projects."));
}
