// The tracker's search of a 100,000-object project with every type, listed in the classic style,
// against the same values read straight from SQLite into a bare list (the limit), and against
// running the same search and reading the same values through the library alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "BenchRatio.h"
#include "BenchSession.h"
#include "SqliteLimit.h"
#include "metadata/modMain.h"
#include "metadata/service/As.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "repository/ProjectGenerator.h"
#include "tracker/ClassicListing.h"
#include "tracker/TrackerSearch.h"
#include "ui/ReportListModel.h"

namespace {

// Filled by buildProject and deleted by the lambda in main, which removes the folder from disk.
QTemporaryDir* prefixDir = nullptr;

// Only the object count is set here; the other generator options keep their defaults.
void buildProject()
{
    prefixDir = new QTemporaryDir;
    ProjectGenerator::Options options;
    options.objects = 100000;
    benchsession::openGeneratedProject(prefixDir->path(), options);
}

// Runs the tracker's search and reads the listed properties item by item without building a list,
// which leaves the library's own share of the time.
void BM_LibrarySearch(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        const auto result = TrackerSearch::run(*modMain::objSession, TrackerCriteria());
        // Declared after result, so it is destroyed before it, and it stays in force for all the
        // reads in the loop below.
        const ListingScope listing(result);
        const int n = result->Count();
        // Items are numbered from 1, so the last one is n itself.
        for (int i = 1; i <= n; ++i) {
            const auto item = result->Item(i);
            // DoNotOptimize keeps the compiler from dropping a read whose value is not used.
            benchmark::DoNotOptimize(item->SubType());
            benchmark::DoNotOptimize(item->Name());
            benchmark::DoNotOptimize(item->ID());
            benchmark::DoNotOptimize(item->VersionID());
            benchmark::DoNotOptimize(item->Path());
            // An owner that cannot be read raises MetadataError. It is caught for each item, so
            // the rest of this item and the items after it are still read.
            try {
                benchmark::DoNotOptimize(item->Owner()->User()->Info()->Name());
            } catch (const MetadataError&) {
            }
            benchmark::DoNotOptimize(item->CreationTime());
            benchmark::DoNotOptimize(item->ModificationTime());
            benchmark::DoNotOptimize(item->Description());
            benchmark::DoNotOptimize(item->Comments()->Count());
            benchmark::DoNotOptimize(item->Hidden());
        }
        total += timer.seconds();
        state.counters["objects"] = n;
    }
    benchratio::record("library search", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_LibrarySearch)->Unit(benchmark::kMillisecond);

// One statement: every object with its owner's name, its first comment and a shortcut's target.
void BM_SqliteClassicList(benchmark::State& state)
{
    using namespace sqlitelimit;
    Reader reader(benchsession::repositoryFile);
    const qint64 project = reader.projectId();
    ReportListModel model;
    // Both lists take their columns from the same headers() call, so the cells inserted below have
    // to follow that order.
    model.setColumns(ClassicListing::headers());
    measure(state, "sqlite classic list", reader, model, [&] {
        // The owner shows the full name, or the plain name when the full name is empty or NULL,
        // because a comparison with NULL falls to ELSE. The LEFT JOINs keep objects that have no
        // owner or no target. Objects without a parent are left out, while hidden ones stay and
        // are marked in their own column. The subquery gives the comment with the lowest position,
        // or NULL if there is none.
        sqlite3_stmt* st = reader.prepare(
            "SELECT o.subtype, CASE WHEN o.type = 18 THEN t.name ELSE o.name END, o.guid, o.version_id, o.path,"
            " CASE WHEN u.full_name <> '' THEN u.full_name ELSE u.name END, o.created, o.modified, o.description,"
            " (SELECT c.text FROM comments c WHERE c.object_id = o.id ORDER BY c.position LIMIT 1), o.hidden, t.subtype"
            " FROM objects o LEFT JOIN objects t ON t.id = o.target_id LEFT JOIN users u ON u.id = o.owner_id"
            " WHERE o.project_id = ?1 AND o.parent_id IS NOT NULL ORDER BY o.created, o.guid");
        sqlite3_bind_int64(st, 1, project);
        fill(st, model, [&model](sqlite3_stmt* row) {
            QString icon;
            // Columns 0 and 11 are the object's own subtype and its target's. The target's was put
            // last in the SELECT, so columns 0 to 10 line up with the cells.
            const QString type = typeText(row, 0, 11, icon);
            model.insertTop({type, text(row, 1), text(row, 2), text(row, 3), text(row, 4), text(row, 5), time(row, 6),
                             time(row, 7), text(row, 8), text(row, 9),
                             sqlite3_column_int(row, 10) ? QStringLiteral("True") : QStringLiteral("False")},
                            icon);
        });
    });
}
BENCHMARK(BM_SqliteClassicList)->Unit(benchmark::kMillisecond);

void BM_TrackerClassicList(benchmark::State& state)
{
    ReportListModel model;
    model.setColumns(ClassicListing::headers());
    benchsession::NoProgress progress;
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        // One model serves all iterations. Clearing it inside the timed part counts the removal of
        // the previous rows too, and keeps the final count to a single listing.
        model.clear();
        const auto result = TrackerSearch::run(*modMain::objSession, TrackerCriteria());
        const int found = ClassicListing::fill(*result, model, progress);
        total += timer.seconds();
        benchmark::DoNotOptimize(found);
    }
    // Read once after the loop, so it shows the rows of the last iteration.
    state.counters["rows"] = model.count();
    benchratio::record("tracker classic list", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_TrackerClassicList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The tracker's list is compared with two measurements, the bare SQLite list and the library
    // search. The names have to match the recorded ones exactly.
    return benchsession::runWindowBenchmarks(argc, argv, buildProject, {{"tracker classic list", "sqlite classic list"}, {"tracker classic list", "library search"}},
                                             [] { delete prefixDir; });
}
