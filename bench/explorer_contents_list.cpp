// Filling the main window's contents list for a folder of 20,000 objects, against reading the
// same headers through the library alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "BenchRatio.h"
#include "BenchSession.h"
#include "explorer/FolderContentsList.h"
#include "explorer/FolderTree.h"
#include "explorer/FrmExplorer_new.h"
#include "metadata/modMain.h"
#include "metadata/service/As.h"
#include "metadata/service/DataSourceEnumerator.h"
#include "metadata/service/Metadata.h"
#include "repository/ProjectGenerator.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"

namespace {

QTemporaryDir* prefixDir = nullptr;
QString bigFolderID;

void buildProject()
{
    prefixDir = new QTemporaryDir;
    RepositoryBuilder builder(prefixDir->path());
    const int source = builder.addSource(QStringLiteral("Bench"));
    RepositoryBuilder::UserOptions admin;
    admin.password = QStringLiteral("bench");
    admin.admin = true;
    const auto owner = builder.addUser(source, QStringLiteral("admin"), admin);
    ProjectGenerator::Options options;
    options.objects = 100000;
    options.bigFolderSize = 20000;
    options.owner = owner;
    const auto result = ProjectGenerator::generate(builder, source, QStringLiteral("Large"), options);
    bigFolderID = result.bigFolder.id;
    builder.finish();

    benchsession::openFirstProject(prefixDir->path(), QStringLiteral("admin"), QStringLiteral("bench"));
}

void BM_LibraryHeaders(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        {
            // The folder is released inside the timed part too, as a click releases the one before.
            const auto folder = as<IFolder>(
                modMain::objSession->ObjectSource()->FindObject(bigFolderID, ObjectType::Folder)->Definition());
            const int n = folder->Count();
            for (int i = 1; i <= n; ++i) {
                const auto item = folder->Item(i);
                benchmark::DoNotOptimize(item->Name());
                benchmark::DoNotOptimize(item->Type());
                benchmark::DoNotOptimize(item->SubType());
                benchmark::DoNotOptimize(item->Hidden());
                benchmark::DoNotOptimize(item->AccessGranted());
                benchmark::DoNotOptimize(item->Description());
                benchmark::DoNotOptimize(item->ID());
                benchmark::DoNotOptimize(item->ModificationTime());
            }
        }
        total += timer.seconds();
    }
    benchratio::record("library headers", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_LibraryHeaders)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FillContentsList(benchmark::State& state)
{
    FrmExplorer_new* main = FrmExplorer_new::instance();
    main->SetNodes();
    QTreeWidgetItem* node = main->folderTree().node(bigFolderID);
    if (!node) {
        state.SkipWithError("the big folder is not on the first level");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        main->contentsList().twExplore_NodeClick(node);
        total += timer.seconds();
        benchmark::DoNotOptimize(main->listView()->listModel()->count());
    }
    state.counters["rows"] = main->listView()->listModel()->count();
    benchratio::record("contents list fill", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_FillContentsList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return benchsession::runWindowBenchmarks(argc, argv, buildProject, {{"contents list fill", "library headers"}},
                                             [] { delete prefixDir; });
}
