// The tracker's search of a 100,000-object project with every type, listed in the documentation
// style (every result documented property by property), against the same values read straight
// from SQLite into a bare list (the limit).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "BenchRatio.h"
#include "BenchSession.h"
#include "SqliteLimit.h"
#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "repository/ProjectGenerator.h"
#include "tracker/DocumentationListing.h"
#include "tracker/TrackerSearch.h"
#include "ui/ReportListModel.h"

namespace {

// Owned by this file: created in buildProject, deleted by the lambda in main together with the
// folder on disk.
QTemporaryDir* prefixDir = nullptr;

void buildProject()
{
    prefixDir = new QTemporaryDir;
    ProjectGenerator::Options options;
    options.objects = 100000;
    benchsession::openGeneratedProject(prefixDir->path(), options);
}

void BM_SqliteDocumentationList(benchmark::State& state)
{
    using namespace sqlitelimit;
    Reader reader(benchsession::repositoryFile);
    const qint64 project = reader.projectId();
    // Built once, before measuring starts, and used again by each run of the lambda.
    DocumentationLimit limit(reader, project);
    ReportListModel model;
    model.setColumns(DocumentationListing::headers());
    measure(state, "sqlite documentation list", reader, model, [&] {
        // Gives one row for each object that has a parent, in order of creation, with the GUID
        // settling equal times.
        sqlite3_stmt* objects = reader.prepare(
            "SELECT o.id, o.name, o.guid, o.subtype, o.path, o.description, o.definition FROM objects o"
            " WHERE o.project_id = ?1 AND o.parent_id IS NOT NULL ORDER BY o.created, o.guid");
        sqlite3_bind_int64(objects, 1, project);
        // Read beside the first statement instead of once for each object. Only three subtypes are
        // included. Sorting by object and then position keeps the components of one object
        // together and in their own order, but the objects come in id order here and in creation
        // order above.
        sqlite3_stmt* components = reader.prepare(
            "SELECT c.object_id, p.name, p.subtype FROM objects o JOIN components c ON c.object_id = o.id"
            " JOIN objects p ON p.id = c.component_id WHERE o.project_id = ?1 AND o.parent_id IS NOT NULL"
            " AND o.subtype IN (256, 2563, 2566) ORDER BY c.object_id, c.position");
        // Each statement has its own parameters, so the project is bound a second time.
        sqlite3_bind_int64(components, 1, project);
        limit.run(objects, components, model);
    });
}
BENCHMARK(BM_SqliteDocumentationList)->Unit(benchmark::kMillisecond);

void BM_TrackerDocumentationList(benchmark::State& state)
{
    ReportListModel model;
    model.setColumns(DocumentationListing::headers());
    benchsession::NoProgress progress;
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        // Timed along with the search and the fill: from the second iteration on it empties the
        // list of the previous one. Without it the rows would pile up and the counter below would
        // show their sum.
        model.clear();
        const auto result = TrackerSearch::run(*modMain::objSession, TrackerCriteria());
        // The fill takes the session's object source as well as the result, so time spent on
        // further lookups through it is part of this measurement.
        const int found = DocumentationListing::fill(*result, modMain::objSession->ObjectSource(), model, progress);
        total += timer.seconds();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = model.count();
    benchratio::record("tracker documentation list", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_TrackerDocumentationList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The two names have to equal those passed to record() and measure() above, since they are
    // what ties the results together.
    return benchsession::runWindowBenchmarks(argc, argv, buildProject,
                                             {{"tracker documentation list", "sqlite documentation list"}},
                                             [] { delete prefixDir; });
}
