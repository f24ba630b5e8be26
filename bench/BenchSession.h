#pragma once
// The benchmarks' log-in: the first project of the first source of a prefix, as an
// administrator, left in modMain as the login dialog leaves it.
#include <QString>

#include "metadata/modMain.h"
#include "metadata/service/DataSourceEnumerator.h"
#include "metadata/service/Metadata.h"

namespace benchsession {

inline void openFirstProject(const QString& prefix, const QString& user, const QString& password)
{
    auto sources = CreateDataSourceEnumerator(prefix);
    sources->Refresh();
    auto source = sources->Item(1);
    source->setAuthMode(AuthMode::Standard);
    source->setLogin(user);
    source->setPasswd(password);
    source->Init();
    auto project = source->Enumerator()->Item(1);
    project->setAuthMode(AuthMode::Standard);
    project->setLogin(user);
    project->setPasswd(password);
    project->Init();
    modMain::objSession = project->Session();
    modMain::bConnected = true;
}

} // namespace benchsession
