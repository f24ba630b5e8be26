// Filling the dependency list with 50,000 recurring dependents (the Recurring Dependents button:
// search, hand-over, fill), against the same rows read straight from SQLite into a bare model
// (the limit), and against the library's recurring-dependents search alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "BenchRatio.h"
#include "BenchSession.h"
#include "SqliteLimit.h"
#include "explorer/FrmExplorer_new.h"
#include "explorer/ObjectTools.h"
#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/DataSourceEnumerator.h"
#include "metadata/service/Metadata.h"
#include "repository/RepositoryBuilder.h"
#include "tools/frmDep.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"

namespace {

// The button benchmark checks its list against both constants: 100 * (499 + 1) = 50,000, the
// reports plus their documents. The base metric itself is not in that number.
constexpr int kFirstLevel = 100;
constexpr int kPerFirstLevel = 499; // 100 + 100 * 499 = 50,000 recurring dependents
// A pointer rather than an object, so that main's closing lambda decides when the folder goes:
// deleting the QTemporaryDir removes the folder and its contents from disk.
QTemporaryDir* prefixDir = nullptr;
// Set by buildProject and read by all three benchmarks, so the project has to be built before any
// of them runs.
QString baseID;

// A base metric used by 100 reports, each used by 499 documents, spread over folders of 1,000.
void buildProject()
{
    prefixDir = new QTemporaryDir;
    RepositoryBuilder builder(prefixDir->path());
    const int source = builder.addSource(QStringLiteral("Bench"));
    RepositoryBuilder::UserOptions admin;
    admin.password = QStringLiteral("bench");
    admin.admin = true;
    builder.addUser(source, QStringLiteral("admin"), admin);
    const int project = builder.addProject(source, QStringLiteral("Dependencies"));
    const auto root = builder.rootFolder(project);
    RepositoryBuilder::ObjectSpec spec;
    spec.name = QStringLiteral("Base Metric");
    spec.subtype = 1024;
    const auto base = builder.addObject(root, spec);
    baseID = base.id;

    int made = 0;
    RepositoryBuilder::ObjectRef folder;
    // Gives the folder for the next object and opens a new one at each multiple of 1,000. The
    // first call sees made = 0, so "Folder 001" exists before folder is first returned; the call
    // with made = 1000 opens "Folder 002". The 50,000 objects end in "Folder 050". The folders
    // themselves are not counted.
    const auto nextFolder = [&] {
        if (made % 1000 == 0)
            folder = builder.addFolder(root, QStringLiteral("Folder %1").arg(made / 1000 + 1, 3, 10, QLatin1Char('0')));
        ++made;
        return folder;
    };
    for (int i = 0; i < kFirstLevel; ++i) {
        RepositoryBuilder::ObjectSpec report;
        report.name = QStringLiteral("Report %1").arg(i);
        report.subtype = 768;
        report.description = QStringLiteral("Uses the base metric");
        const auto user = builder.addObject(nextFolder(), report);
        // The edge runs from the user to what it uses. The documents below are tied to their
        // report and not to the base metric, so a search one level deep would find 100 objects
        // instead of 50,000.
        builder.addComponent(user, base);
        for (int j = 0; j < kPerFirstLevel; ++j) {
            RepositoryBuilder::ObjectSpec document;
            document.name = QStringLiteral("Document %1-%2").arg(i).arg(j);
            document.subtype = 14081;
            document.description = QStringLiteral("Uses a report");
            builder.addComponent(builder.addObject(nextFolder(), document), user);
        }
    }
    // Kept for the SQLite benchmark, which opens this same file directly. The session opens the
    // project only after finish() has been called.
    benchsession::repositoryFile = builder.repositoryFile(source);
    builder.finish();

    benchsession::openFirstProject(prefixDir->path(), QStringLiteral("admin"), QStringLiteral("bench"));
}

// Looks the metric up by its ID on each call. The library benchmark calls it while its timer runs,
// so the lookup is part of that time.
Ref<IObjectDefinition> baseDefinition()
{
    return modMain::objSession->ObjectSource()->FindObject(baseID, ObjectType::Metric)->Definition();
}

void BM_LibraryRecurringSearch(benchmark::State& state)
{
    double total = 0;
    int count = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        const auto result = modMetadata::SearchRecurringDependents(baseDefinition());
        // The results are counted but their properties are not read, so this time covers the
        // search without any listing.
        count = result->Count();
        benchmark::DoNotOptimize(count);
        total += timer.seconds();
    }
    state.counters["objects"] = count;
    // The name is the key by which main pairs this measurement with the button's; both strings
    // have to stay the same.
    benchratio::record("library recurring search", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_LibraryRecurringSearch)->Unit(benchmark::kMillisecond);

// One statement: the recurring dependents by the component edges, with a shortcut's target.
void BM_SqliteDependencyList(benchmark::State& state)
{
    using namespace sqlitelimit;
    // The file is opened and the columns are set once, outside the lambda that measure() is given.
    Reader reader(benchsession::repositoryFile);
    const qint64 project = reader.projectId();
    ReportListModel model;
    model.setColumns({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Description"),
                      QStringLiteral("Path"), QStringLiteral("ID"), QStringLiteral("TypeCode")});
    // Converted ahead of the lambda, so the bytes stay alive while the statement they are bound to
    // is being stepped.
    const QByteArray base = baseID.toUtf8();
    measure(state, "sqlite read + bare fill", reader, model, [&] {
        // The first SELECT of d finds the direct users of the base metric, here 100 reports; the
        // second adds the users of whatever d already holds, here 499 documents for each report.
        // UNION drops an id that was found before, which also ends the recursion if components
        // form a cycle. Hidden objects are left out at the end, but what uses them is still
        // followed.
        sqlite3_stmt* st = reader.prepare(
            "WITH RECURSIVE d(id) AS (SELECT c.object_id FROM components c JOIN objects b ON c.component_id = b.id"
            " WHERE b.project_id = ?2 AND b.guid = ?1 UNION SELECT c.object_id FROM components c JOIN d ON c.component_id = d.id)"
            " SELECT CASE WHEN o.type = 18 THEN t.name ELSE o.name END, o.subtype, t.subtype, o.description, o.path,"
            " o.guid, o.type FROM objects o LEFT JOIN objects t ON t.id = o.target_id"
            " WHERE o.id IN (SELECT id FROM d) AND o.hidden = 0 ORDER BY o.created, o.guid");
        // Parameters are numbered from 1, as in ?1 and ?2, while the result columns read below are
        // numbered from 0.
        bindText(st, 1, base);
        sqlite3_bind_int64(st, 2, project);
        fill(st, model, [&model](sqlite3_stmt* row) {
            QString icon;
            // Columns 1 and 2 are the object's own subtype and its target's. The call stands
            // before insertTop because it also takes icon, and C++ does not fix the order in which
            // the arguments of one call are evaluated.
            const QString type = typeText(row, 1, 2, icon);
            model.insertTop({text(row, 0), type, text(row, 3), text(row, 4), text(row, 5),
                             QString::number(sqlite3_column_int(row, 6))},
                            icon);
        });
    });
}
BENCHMARK(BM_SqliteDependencyList)->Unit(benchmark::kMillisecond);

void BM_RecurringDependentsButton(benchmark::State& state)
{
    FrmExplorer_new* main = FrmExplorer_new::instance();
    ReportListModel* mainList = main->listView()->listModel();
    mainList->clear();
    // The click works on the explorer's selected row, so the list is reduced to the base metric
    // alone and that row, position 1, is selected.
    mainList->append({QStringLiteral("Base Metric"), QStringLiteral("Metric"), {}, baseID, QStringLiteral("4"), {}},
                     QStringLiteral("Metric"));
    main->listView()->selectPosition(1);
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        ObjectTools::ButtonClick(*main, 10);
        total += timer.seconds();
    }
    // Null when the form is not loaded; the counter then shows 0 and the check below reports an
    // error.
    const frmDep* dep = frmDep::loadedInstance();
    state.counters["rows"] = dep ? dep->listView()->listModel()->count() : 0;
    // Looks at the list after the last click. A click that added to the rows of the one before it
    // would also fail here, since two rounds would hold 100,000.
    if (!dep || dep->listView()->listModel()->count() != kFirstLevel * (kPerFirstLevel + 1))
        state.SkipWithError("the dependency list does not hold the 50,000 dependents");
    benchratio::record("dependency list fill (search + fill)", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_RecurringDependentsButton)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Each pair names a measurement and the one it is compared with. The strings have to match
    // those given to record() and measure() above.
    return benchsession::runWindowBenchmarks(argc, argv, buildProject, {{"dependency list fill (search + fill)", "sqlite read + bare fill"},
                                              {"dependency list fill (search + fill)", "library recurring search"}},
                                             [] {
        // The form is unloaded first, while the folder with the repository file still exists.
        frmDep::unload();
        delete prefixDir;
    });
}
