#pragma once
// Logs in to a project of a test prefix through the library's own entry point, and fills the
// program-wide login state as the login dialog does.
#include <memory>

#include <QString>

#include "metadata/service/DataSource.h"

class ISession;

namespace testsupport {

struct LoginRequest {
    QString prefix;
    QString source;
    QString project;
    QString user;
    QString password;
    int authMode = AuthMode::Standard;
};

// What the login dialog holds after a successful project selection.
struct DialogLogin {
    Ref<IDataSourceEnumerator> sources;
    int sourceIndex = 0;
    Ref<IDataSource> source;
    int projectIndex = 0;
    Ref<IDataSource> project;
    Ref<ISession> session;
};

// The prefix's project source of that name, refreshed; throws MetadataError when there is none.
Ref<IDataSource> FindSource(const QString& prefix, const QString& name);

// Both log-ins, source and project, as the dialog makes them. Throws MetadataError on a failed log-in.
DialogLogin LogIn(const LoginRequest& request);

// Throws MetadataError on a failed log-in.
Ref<ISession> OpenSession(const LoginRequest& request);

// LogIn, then modMain's login state as after a successful project selection; God Mode stays on
// once on, as the dialog leaves it.
void LogInAsTheDialogDoes(const LoginRequest& request, bool godMode);

// Back to the state at start: no session, God Mode off, hand-over variables and flags cleared.
void ResetProgramState();

} // namespace testsupport
