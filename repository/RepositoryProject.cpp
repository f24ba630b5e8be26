/*
 * Opens one project: Init() logs in on a connection of its own, checks the project and the user's
 * right to it, and builds the ProjectContext that takes over the connection. Session() then hands
 * out a session on that context, so Init() must have succeeded first. The new context is stored
 * only at the very end, so a failed Init() leaves an earlier one in place.
 */
#include "repository/RepositoryProject.h"

#include "metadata/service/MetadataError.h"
#include "repository/Authenticator.h"
#include "repository/ProjectContext.h"
#include "repository/RepositorySchema.h"
#include "repository/RepositorySession.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

RepositoryProject::RepositoryProject(SourceConfig source, qint64 projectId, QString projectName)
    : m_source(std::move(source)), m_projectId(projectId), m_projectName(std::move(projectName))
{
}

void RepositoryProject::Init()
{
    // Used once: the bytes are zeroed when the log-in returns or fails.
    const SecretBytes password = m_login.takePassword();

    auto db = std::make_unique<SqliteDatabase>(m_source.file, SqliteDatabase::Mode::ReadOnly);
    RepositorySchema::check(*db);
    UserRecord user = Authenticator::authenticate(*db, m_source, m_login.mode, m_login.login, password.view());

    // What the project needs after the password, read as one transaction; it is declared after
    // the context, so that a failure rolls it back before the connection closes.
    SqliteDatabase& connection = *db;
    // Declared before the transaction on purpose, since locals are destroyed in reverse order.
    std::shared_ptr<ProjectContext> context;
    SqliteTransaction read(connection);
    bool journalEnabled = true;
    {
        auto& project = connection.prepare("SELECT journal_enabled FROM projects WHERE id = ?1");
        // The inner block ends this statement's use before the access check and the commit.
        StatementScope scope(project);
        project.bind(1, m_projectId);
        if (!project.step())
            throw MetadataError(QStringLiteral("Project '%1' does not exist.").arg(m_projectName));
        journalEnabled = project.int64(0) != 0;
    }
    if (!Authenticator::mayOpenProject(connection, user, m_projectId))
        throw MetadataError(QStringLiteral("User '%1' may not open project '%2'.").arg(user.name, m_projectName));

    // Moving the unique_ptr does not move the database object, so the reference "connection" and
    // the transaction stay valid.
    context = std::make_shared<ProjectContext>(std::move(db), m_source, m_projectId, m_projectName, journalEnabled,
                                               std::move(user));
    // Runs before the commit, so the access data comes from the same state of the file as the
    // checks above.
    context->loadAccess();
    read.commit();
    m_context = std::move(context);
    // An earlier session belongs to the former context; forgetting it makes Session() build a new
    // one.
    m_session.reset();
}

Ref<IDataSourceEnumerator> RepositoryProject::Enumerator() const
{
    throw MetadataError(QStringLiteral("A project has no projects of its own."));
}

Ref<ISession> RepositoryProject::Session() const
{
    if (!m_context)
        throw MetadataError(QStringLiteral("Not logged in to project '%1'.").arg(m_projectName));
    // While a caller still holds the session, the same one is returned; once it is gone, a new one
    // is made.
    auto session = m_session.lock();
    if (!session) {
        // shared_from_this() needs the project to be owned by a shared_ptr. The cast is there
        // because this method is const and the session takes a non-const project.
        auto self = std::const_pointer_cast<RepositoryProject>(shared_from_this());
        session = std::make_shared<RepositorySession>(m_context, std::move(self));
        m_session = session;
    }
    return session;
}
