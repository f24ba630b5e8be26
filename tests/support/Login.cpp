/*
 * Performs the two-stage log-in, first to a project source and then to one of its projects, with
 * the same credentials for both. LogIn() does the work and returns everything it found on the way;
 * the other log-in functions keep only the session or copy the whole result into modMain's
 * globals. Positions of sources and projects count from 1 throughout, which leaves 0 for "none
 * selected". Since the globals outlive a single test, ResetProgramState() has to run before
 * another test relies on a clean start.
 */
#include "Login.h"

#include "metadata/modMain.h"
#include "metadata/service/DataSourceEnumerator.h"
#include "metadata/service/Metadata.h"

namespace testsupport {

namespace {
// Returns a position from 1 to Count(), as Item() expects. The comparison is exact, including
// case, and the first of several equal names wins. A missing name throws, so callers needn't check
// for 0.
int indexOf(const Ref<IDataSourceEnumerator>& sources, const QString& name)
{
    for (int i = 1; i <= sources->Count(); ++i) {
        if (sources->Item(i)->Name() == name)
            return i;
    }
    throw MetadataError(QStringLiteral("no source ") + name);
}
} // namespace

// Stops short of logging in: no credentials are set and Init() isn't called on the returned
// source.
Ref<IDataSource> FindSource(const QString& prefix, const QString& name)
{
    auto sources = CreateDataSourceEnumerator(prefix);
    sources->Refresh();
    return sources->Item(indexOf(sources, name));
}

DialogLogin LogIn(const LoginRequest& request)
{
    DialogLogin login;
    login.sources = CreateDataSourceEnumerator(request.prefix);
    login.sources->Refresh();
    login.sourceIndex = indexOf(login.sources, request.source);
    login.source = login.sources->Item(login.sourceIndex);
    // Mode, user and password must be in place before Init(), and the projects are asked for only
    // after it.
    login.source->setAuthMode(request.authMode);
    login.source->setLogin(request.user);
    login.source->setPasswd(request.password);
    login.source->Init();
    auto projects = login.source->Enumerator();
    for (int i = 1; i <= projects->Count(); ++i) {
        auto project = projects->Item(i);
        if (project->ProjectName() != request.project)
            continue;
        // A project is a data source of its own, so it gets the credentials again and needs its
        // own Init() before its session is read.
        project->setAuthMode(request.authMode);
        project->setLogin(request.user);
        project->setPasswd(request.password);
        project->Init();
        login.projectIndex = i;
        login.project = project;
        login.session = project->Session();
        return login;
    }
    // Reached only after the source log-in has succeeded, so this message points to the project
    // name and not to the credentials.
    throw MetadataError(QStringLiteral("no project ") + request.project);
}

Ref<ISession> OpenSession(const LoginRequest& request)
{
    return LogIn(request).session;
}

void LogInAsTheDialogDoes(const LoginRequest& request, bool godMode)
{
    // Runs before any global is written, so a log-in that throws leaves the previous program state
    // as it was.
    DialogLogin login = LogIn(request);
    modMain::objDataSources = login.sources;
    modMain::iSourceIndex = static_cast<qint16>(login.sourceIndex);
    modMain::vProjectSource = login.source;
    modMain::vProjectIndex = login.projectIndex;
    modMain::objProject = login.project;
    modMain::objSession = login.session;
    modMain::bConnected = true;
    if (godMode)
        modMain::bGodMode = true;
}

void ResetProgramState()
{
    modMain::objDataSources.reset();
    modMain::vProjectSource.reset();
    modMain::iSourceIndex = 0;
    modMain::vProjectIndex = 0;
    modMain::objProject.reset();
    modMain::objSession.reset();
    modMain::bConnected = false;
    modMain::bGodMode = false;

    // LogInAsTheDialogDoes() sets none of the variables from here on; they are cleared because the
    // code under test may have filled them.
    modMain::strObjectID.clear();
    modMain::strObjectType.clear();
    modMain::objSelected.reset();
    modMain::objJournalSource.reset();
    modMain::objDepSource.reset();
    modMain::objRelated.reset();
    modMain::objDepTarget.reset();
    modMain::bDependents = false;
    modMain::objFolderItems.reset();

    modMain::bSearchOpen = false;
    modMain::bDepOpen = false;
    modMain::bItemSelected = false;
    modMain::bFolderSelected = false;

    modMain::iAccess = 0;
    modMain::objShortcut.reset();
    modMain::strTypeName.clear();
    modMain::strTypeDisplay.clear();
    modMain::iItemCount = 0;

    modMain::bExportStarted = false;
    modMain::iLastClickedRow = 0;
    modMain::iHiddenFolderCount = 0;
    modMain::bSearchToolsOpenedDep = false;
}

} // namespace testsupport
