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

// Throws MetadataError on a failed log-in.
Ref<ISession> OpenSession(const LoginRequest& request);

// OpenSession, then modMain's login state as after a successful project selection.
void LogInAsTheDialogDoes(const LoginRequest& request, bool godMode);

// Back to the state at start: no session, God Mode off, flags cleared.
void ResetProgramState();

} // namespace testsupport
