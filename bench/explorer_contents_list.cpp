// Filling the main window's contents list for a folder of 20,000 objects (the node click: list,
// sort, progress, tree reload), against the same values read straight from SQLite into a bare
// model (the limit), and against the library's read of the folder plus the same bare fill.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "BenchRatio.h"
#include "BenchSession.h"
#include "SqliteLimit.h"
#include "listing/DateTimeText.h"
#include "explorer/FolderContentsList.h"
#include "explorer/FolderTree.h"
#include "explorer/FrmExplorer_new.h"
#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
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
    ProjectGenerator::Options options;
    options.objects = 100000;
    options.bigFolderSize = 20000;
    bigFolderID = benchsession::openGeneratedProject(prefixDir->path(), options).bigFolder.id;
}

// The limit: the bare work of getting the same rows. The library's folder read (look-up, every
// entry's header, the folder released again as a click releases the one before) plus the bare
// model fill: the previous rows cleared, each shown entry's six cells made with the vocabulary and
// the lists' time text, appended in one bulk fill. Left out, as what the list adds: the sort, the
// progress bar, the view, the tree.
void BM_LibraryReadAndBareFill(benchmark::State& state)
{
    ReportListModel model;
    model.setColumns({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Description"),
                      QStringLiteral("ID"), QStringLiteral("TypeCode"), QStringLiteral("Modification Time")});
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        {
            model.clear();
            const auto folder = as<IFolder>(
                modMain::objSession->ObjectSource()->FindObject(bigFolderID, ObjectType::Folder)->Definition());
            ReportListModel::BulkFill bulk(model);
            const int n = folder->Count();
            for (int i = 1; i <= n; ++i) {
                const auto item = folder->Item(i);
                if (item->Hidden() || item->AccessGranted() == 0)
                    continue;
                const int type = item->Type();
                QString name = item->Name();
                QString typeText = QStringLiteral("Folder");
                if (type == ObjectType::Shortcut) {
                    const auto target = as<IShortcut>(item->Definition())->Target();
                    name = target->Name();
                    typeText = modMetadata::GetSubTypeName(static_cast<qint16>(target->SubType())) + QStringLiteral(" Shortcut");
                } else if (type != ObjectType::Folder) {
                    typeText = modMetadata::GetSubTypeName(static_cast<qint16>(item->SubType()));
                }
                const QString icon = type == ObjectType::Folder ? typeText : modMetadata::GetTypeCategory(typeText);
                model.append({name, typeText, item->Description(), item->ID(), QString::number(type),
                              DateTimeText(item->ModificationTime())},
                             icon);
            }
        }
        total += timer.seconds();
        benchmark::DoNotOptimize(model.count());
    }
    state.counters["rows"] = model.count();
    benchratio::record("library read + bare fill", total, static_cast<long>(state.iterations()));
}
BENCHMARK(BM_LibraryReadAndBareFill)->Unit(benchmark::kMillisecond);

// One statement: the folder's shown entries with a shortcut's target (the generated project has
// no access lists, so the hidden flag is the whole filter).
void BM_SqliteContentsList(benchmark::State& state)
{
    using namespace sqlitelimit;
    Reader reader(benchsession::repositoryFile);
    const qint64 project = reader.projectId();
    ReportListModel model;
    model.setColumns({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Description"),
                      QStringLiteral("ID"), QStringLiteral("TypeCode"), QStringLiteral("Modification Time")});
    const QByteArray folder = bigFolderID.toUtf8();
    measure(state, "sqlite read + bare fill", reader, model, [&] {
        sqlite3_stmt* st = reader.prepare(
            "SELECT CASE WHEN o.type = 18 THEN t.name ELSE o.name END, o.type, o.subtype, t.subtype, o.description,"
            " o.guid, o.modified FROM objects o LEFT JOIN objects t ON t.id = o.target_id"
            " WHERE o.parent_id = (SELECT id FROM objects WHERE project_id = ?2 AND guid = ?1) AND o.hidden = 0"
            " ORDER BY o.is_folder DESC, o.sort_key, o.name, o.guid");
        bindText(st, 1, folder);
        sqlite3_bind_int64(st, 2, project);
        fill(st, model, [&model](sqlite3_stmt* row) {
            const int type = sqlite3_column_int(row, 1);
            QString icon = QStringLiteral("Folder");
            const QString typeName = type == ObjectType::Folder ? icon : typeText(row, 2, 3, icon);
            model.append({text(row, 0), typeName, text(row, 4), text(row, 5), QString::number(type), time(row, 6)}, icon);
        });
        benchmark::DoNotOptimize(model.count());
    });
}
BENCHMARK(BM_SqliteContentsList)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_FillContentsList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsession::runWindowBenchmarks(argc, argv, buildProject, {{"contents list fill", "sqlite read + bare fill"}, {"contents list fill", "library read + bare fill"}},
                                             [] { delete prefixDir; });
}
