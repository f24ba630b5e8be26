// The folder documentation of "Big Folder", 20,000 generated objects with their definitions (the
// Documentation folder tool: look-up, every object's rows into the list), against the same values
// read straight from SQLite into a bare list (the limit), and against reading the same values
// through the library alone: the same look-ups and block reads, no rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "BenchRatio.h"
#include "BenchSession.h"
#include "SqliteLimit.h"
#include "documentation/frmDocumentation.h"
#include "explorer/FolderTools.h"
#include "explorer/FrmExplorer_new.h"
#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/As.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "repository/ProjectGenerator.h"
#include "ui/Form.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"

namespace {

// Held by pointer so that main's release step can delete it, and the directory with it, only after
// the session has been reset; as a static object it would last until the program exits.
QTemporaryDir* prefixDir = nullptr;
QString bigFolderID;

// Runs once, after the application object exists and before the first round, so its cost enters no
// sample and all rounds measure the same project.
void buildProject()
{
    prefixDir = new QTemporaryDir;
    ProjectGenerator::Options options;
    options.objects = 100000;
    options.bigFolderSize = 20000;
    // The call also logs in and sets repositoryFile: the library and window cases need the
    // session, the SQLite case needs the file path.
    bigFolderID = benchsession::openGeneratedProject(prefixDir->path(), options).bigFolder.id;
}

// Marks a value as used. The readers below discard what they fetch, and without this the compiler
// could drop work whose result nobody looks at.
template <class T>
void keep(const T& value)
{
    benchmark::DoNotOptimize(value);
}

void readPromptsRequired(const IPromptList& prompts)
{
    const int count = prompts.Count();
    for (int m = 1; m <= count; ++m)
        keep(prompts.Item(m)->RequiredFlag());
}

// Every value the documentation reads of one object, each read once.
void readValues(const IObjectSource& objects, const IObjectInfo& object)
{
    // The subtype picks which values are read. An object whose subtype has no branch here still
    // gives its path and description at the end.
    const int subtype = object.SubType();
    if (subtype == 1024) {
        // Looked up again by ID although the caller has just found the object, so that this
        // look-up is part of the measured cost.
        const auto metric = as<IMetric>(objects.FindObject(object.ID(), ObjectType::Metric)->Definition());
        keep(metric->MetricKind());
        const auto sets = as<IObjectDetails>(metric->Info()->Definition())->PropertySets();
        keep(sets->Item("DatamartProperties")->Item("DatamartTable Column Alias")->Value().toString());
        keep(as<IObjectDetails>(metric->Info()->Definition())->PropertySets()->Item("ResultProperties")->Item("NumberFormat")->Value().toString());
        keep(modMetadata::GetTransformationText(metric->Dimensionality()));
        keep(modMetadata::GetConditionalityText(metric->Conditionality()));
        keep(modMetadata::GetDimensionalityText(metric->Dimensionality()));
        keep(metric->Formula()->FormulaText(true));
    } else if (subtype == 2563 || subtype == 2566) {
        const auto prompt = as<IPrompt>(objects.FindObject(object.ID(), ObjectType::Prompt)->Definition());
        const auto components = prompt->Info()->Components();
        const int count = components->Count();
        for (int j = 1; j <= count; ++j) {
            const auto component = components->Item(j);
            keep(component->Name());
            keep(modMetadata::GetSubTypeName(static_cast<qint16>(component->SubType())));
        }
        keep(prompt->DisplayDescription());
        keep(prompt->Title());
        keep(prompt->RequiredFlag());
    } else if (subtype == 256) {
        const auto filter = as<IFilter>(objects.FindObject(object.ID(), ObjectType::Filter)->Definition());
        keep(filter->Expression()->Text(7, 0));
        const auto components = filter->Info()->Components();
        const int count = components->Count();
        for (int k = 1; k <= count; ++k) {
            const auto component = components->Item(k);
            // Only components that are themselves filters have their prompts read here; the
            // prompts of the filter itself follow after the loop.
            if (component->Type() == ObjectType::Filter)
                readPromptsRequired(*as<IObjectDetails>(component)->Prompts());
        }
        readPromptsRequired(*as<IObjectDetails>(filter->Info())->Prompts());
    } else if (subtype == 3072) {
        // Unlike the branches above, this one takes the definition from the object passed in, with
        // no second look-up.
        const auto attribute = as<IAttribute>(object.Definition());
        if (const auto parents = attribute->Parents()) {
            for (int p = 1; p <= parents->Count(); ++p) {
                const auto parent = parents->Item(p);
                const auto relationship = parent->Children()->Item(1)->Relationship();
                keep(parent->Info()->Name());
                keep(relationship->RelationType());
                keep(relationship->Table()->Name());
            }
        }
        if (const auto children = attribute->Children()) {
            for (int c = 1; c <= children->Count(); ++c) {
                const auto relation = children->Item(c);
                const auto relationship = relation->Relationship();
                keep(relation->Attribute()->Info()->Name());
                keep(relationship->RelationType());
                keep(relationship->Table()->Name());
            }
        }
        const auto forms = attribute->Forms();
        for (int f = 1; f <= forms->Count(); ++f) {
            const auto form = forms->Item(f);
            const auto header = form->Info();
            keep(header->Hidden());
            keep(header->Name());
            // A form with an expression of its own gives that one text and the loop moves on; only
            // a form without one has its items read, from 1 to ExpressionCount.
            if (const auto expression = form->Expression()) {
                keep(expression->ExpressionText()->Text());
                continue;
            }
            for (int e = 1; e <= form->ExpressionCount(); ++e) {
                const auto item = form->ExpressionItem(e);
                keep(item->Label());
                keep(item->Expression()->ExpressionText()->Text());
            }
        }
        keep(attribute->Lookup()->Expressions()->Item(0)->Table()->Info()->Name());
    }
    keep(object.Path());
    keep(object.Description());
}

void BM_LibraryDocumentationReads(benchmark::State& state)
{
    double total = 0;
    long objectsRead = 0;
    for (auto _ : state) {
        // The timer starts outside the inner block and is read after it closes, so releasing the
        // folder and the listing scope counts as part of the pass.
        benchratio::Timer timer;
        {
            const auto objects = modMain::objSession->ObjectSource();
            const auto folder = as<IFolder>(objects->FindObject(bigFolderID, ObjectType::Folder)->Definition());
            // Declared after the folder, so it stays in force for the whole loop and ends before
            // the folder is released.
            const ListingScope listing(folder);
            const int n = folder->Count();
            for (int i = 1; i <= n; ++i) {
                const auto item = folder->Item(i);
                if (item->AccessGranted() == 0)
                    continue;
                const auto found = objects->FindObject(item->ID(), item->Type());
                readValues(*objects, *as<IObjectInfo>(found->Definition()));
            }
            // Counts every entry of the folder, including those skipped for lack of access.
            objectsRead = n;
        }
        total += timer.seconds();
    }
    state.counters["objects"] = static_cast<double>(objectsRead);
    benchratio::record("library documentation reads", total, static_cast<long>(state.iterations()));
}
// Asks for at least three seconds of iterations in each round. The unit affects only Google
// Benchmark's own lines; the summary picks its units itself.
BENCHMARK(BM_LibraryDocumentationReads)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A shortcut is documented as its target, as the window does.
void BM_SqliteFolderDocumentation(benchmark::State& state)
{
    using namespace sqlitelimit;
    // Opened, like the project look-up below, before measuring starts. The statements are prepared
    // inside the first iteration and reused from the reader's cache by the later ones.
    Reader reader(benchsession::repositoryFile);
    const qint64 project = reader.projectId();
    DocumentationLimit limit(reader, project);
    ReportListModel model;
    // The columns follow the order of the cells DocumentationLimit puts in a row: name, ID, type,
    // label, value.
    model.setColumns({QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Type"),
                      QStringLiteral("Property name"), QStringLiteral("Property value")});
    // Must outlive the measuring: bindText binds with SQLITE_STATIC, so SQLite reads these bytes
    // in place while the statements are stepped.
    const QByteArray folder = bigFolderID.toUtf8();
    // Shared by both statements: f is the folder, i its entry, d the object documented. An entry
    // with id 7, type 18 and target_id 42 gives d = 42; with another type it gives d = 7. It stops
    // before WHERE so that each statement can add its own joins and conditions.
    const std::string documented = " FROM objects f JOIN objects i ON i.parent_id = f.id AND f.project_id = ?2"
                                   " JOIN objects d ON d.id = CASE WHEN i.type = 18 THEN i.target_id ELSE i.id END";
    measure(state, "sqlite folder documentation", reader, model, [&] {
        // DocumentationLimit::run reads these columns by position, 0 to 6, so their order must not
        // change.
        sqlite3_stmt* objects = reader.prepare(
            "SELECT d.id, d.name, d.guid, d.subtype, d.path, d.description, d.definition" + documented +
            " WHERE f.guid = ?1 ORDER BY i.is_folder DESC, i.sort_key, i.name, i.guid");
        bindText(objects, 1, folder);
        sqlite3_bind_int64(objects, 2, project);
        // Run to its end before the first object is stepped, its rows gathered by object id. The
        // subtypes are the ones readValues handles as filter (256) and prompts (2563, 2566).
        sqlite3_stmt* components = reader.prepare(
            "SELECT c.object_id, p.name, p.subtype" + documented +
            " JOIN components c ON c.object_id = d.id JOIN objects p ON p.id = c.component_id"
            " WHERE f.guid = ?1 AND d.subtype IN (256, 2563, 2566) ORDER BY c.object_id, c.position");
        bindText(components, 1, folder);
        sqlite3_bind_int64(components, 2, project);
        limit.run(objects, components, model);
    });
}
BENCHMARK(BM_SqliteFolderDocumentation)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_FolderDocumentation(benchmark::State& state)
{
    FrmExplorer_new* main = FrmExplorer_new::instance();
    // Sets the selection anew on every call, so a click does not depend on what an earlier case or
    // iteration left in the main window.
    const auto documentFolder = [main] {
        modMain::bFolderSelected = true;
        main->setCurrentID(bigFolderID);
        main->setFolderToolsEnabled(true);
        FolderTools::ButtonClick(*main, 12);
    };
    // The window is loaded once; every later click refills it, as the tool does for a loaded window.
    documentFolder();
    frmDocumentation* window = frmDocumentation::loadedInstance();
    // A skipped run leaves no sample; if that happens in every round, both ratios are printed as
    // missing.
    if (!window) {
        state.SkipWithError("the documentation window did not open");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        documentFolder();
        total += timer.seconds();
        // Read after the time is taken, so the count is not part of the cost.
        benchmark::DoNotOptimize(window->listView()->listModel()->count());
    }
    state.counters["rows"] = window->listView()->listModel()->count();
    benchratio::record("folder documentation", total, static_cast<long>(state.iterations()));
    // Unloaded at the end of each call, since Google Benchmark calls the case several times and
    // each call does its own untimed first load.
    window->unloadForm();
    // No event loop runs here, so deletions that were posted for later are carried out now, before
    // the next case starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_FolderDocumentation)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    // The names must match those given to record() exactly, or the ratio is reported as not
    // measured. Both pairs keep the default aim: a window median of 300 ms against a limit of 150
    // ms gives 2.00, which is just within it.
    return benchsession::runWindowBenchmarks(argc, argv, buildProject,
                                             {{"folder documentation", "sqlite folder documentation"},
                                              {"folder documentation", "library documentation reads"}},
                                             [] { delete prefixDir; });
}
