#pragma once
// The benchmarks' log-in: the first project of the first source of a prefix, as an
// administrator, left in modMain as the login dialog leaves it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QString>
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include "metadata/modMain.h"
#include "metadata/service/DataSourceEnumerator.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "repository/ProjectGenerator.h"
#include "repository/RepositoryBuilder.h"

namespace benchsession {

// A progress bar nobody sees, for the listings that step one.
class NoProgress : public IProgress {
public:
    void setMaximum(int m) override { max = m; }
    void setValue(int v) override { value_ = v; }
    int value() const override { return value_; }
    int maximum() const override { return max; }
    void setVisible(bool) override {}
    void refresh() override {}

private:
    int max = 0, value_ = 0;
};

// The repository file of the project openGeneratedProject made last.
inline QString repositoryFile;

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

// A generated project "Large" of the source "Bench" in `prefix`, opened as its administrator.
inline ProjectGenerator::Result openGeneratedProject(const QString& prefix, ProjectGenerator::Options options)
{
    RepositoryBuilder builder(prefix);
    const int source = builder.addSource(QStringLiteral("Bench"));
    RepositoryBuilder::UserOptions admin;
    admin.password = QStringLiteral("bench");
    admin.admin = true;
    options.owner = builder.addUser(source, QStringLiteral("admin"), admin);
    const auto result = ProjectGenerator::generate(builder, source, QStringLiteral("Large"), options);
    repositoryFile = builder.repositoryFile(source);
    builder.finish();
    openFirstProject(prefix, QStringLiteral("admin"), QStringLiteral("bench"));
    return result;
}

// The main of a window benchmark: an offscreen application, the project built once, the cases
// run in rounds, the ratios printed (a ratio aims at 2 unless it says otherwise), then the
// session closed and whatever build made released.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& build,
                               const std::vector<benchratio::Ratio>& ratios, const std::function<void()>& release)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    build();
    const int status = benchratio::run(argc, argv, ratios);
    modMain::objSession.reset();
    release();
    return status;
}

} // namespace benchsession
