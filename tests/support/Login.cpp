#include "Login.h"

#include "metadata/modMain.h"
#include "metadata/service/DataSourceEnumerator.h"
#include "metadata/service/Metadata.h"

namespace testsupport {

namespace {
Ref<IDataSource> findSource(const Ref<IDataSourceEnumerator>& sources, const QString& name)
{
    for (int i = 1; i <= sources->Count(); ++i) {
        if (sources->Item(i)->Name() == name)
            return sources->Item(i);
    }
    throw MetadataError(QStringLiteral("no source ") + name);
}
} // namespace

Ref<ISession> OpenSession(const LoginRequest& request)
{
    auto sources = CreateDataSourceEnumerator(request.prefix);
    sources->Refresh();
    auto source = findSource(sources, request.source);
    source->setAuthMode(request.authMode);
    source->setLogin(request.user);
    source->setPasswd(request.password);
    source->Init();
    auto projects = source->Enumerator();
    for (int i = 1; i <= projects->Count(); ++i) {
        auto project = projects->Item(i);
        if (project->ProjectName() != request.project)
            continue;
        project->setAuthMode(request.authMode);
        project->setLogin(request.user);
        project->setPasswd(request.password);
        project->Init();
        return project->Session();
    }
    throw MetadataError(QStringLiteral("no project ") + request.project);
}

void LogInAsTheDialogDoes(const LoginRequest& request, bool godMode)
{
    modMain::objSession = OpenSession(request);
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
    modMain::bSearchOpen = false;
    modMain::bDepOpen = false;
    modMain::bItemSelected = false;
    modMain::bFolderSelected = false;
    modMain::objSelected.reset();
    modMain::objJournalSource.reset();
    modMain::objDepSource.reset();
    modMain::objRelated.reset();
    modMain::objDepTarget.reset();
    modMain::objFolderItems.reset();
    modMain::objShortcut.reset();
}

} // namespace testsupport
