// The metadata library on a generated project of 100,000 objects, each measured next to the
// bare SQLite query that fetches the same rows in the same run; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include <QTemporaryDir>

#include <sodium.h>
#include <sqlite3.h>

#include "metadata/service/Metadata.h"
#include "repository/ProjectGenerator.h"
#include "repository/RepositoryBuilder.h"

namespace {

struct Fixture {
    Fixture()
    {
        RepositoryBuilder b(dir.path());
        source = b.addSource("Generated");
        RepositoryBuilder::UserOptions admin;
        admin.password = "bench";
        admin.admin = true;
        const auto owner = b.addUser(source, "administrator", admin);
        ProjectGenerator::Options options;
        options.owner = owner;
        generated = ProjectGenerator::generate(b, source, "Generated", options);
        file = b.repositoryFile(source).toStdString();
        b.finish();
        session = logIn();
        objects = session->ObjectSource();
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            std::abort();
        // A spread of IDs to look up.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT guid FROM objects ORDER BY id", -1, &st, nullptr);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            if (n++ % 997 == 0)
                ids.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        if (sodium_init() < 0)
            std::abort();
    }
    ~Fixture() { sqlite3_close(db); }

    Ref<ISession> logIn() const
    {
        auto sources = CreateDataSourceEnumerator(dir.path());
        sources->Refresh();
        auto src = sources->Item(1);
        src->setLogin("administrator");
        src->setPasswd("bench");
        src->Init();
        auto project = src->Enumerator()->Item(1);
        project->setLogin("administrator");
        project->setPasswd("bench");
        project->Init();
        return project->Session();
    }

    QTemporaryDir dir;
    int source = -1;
    ProjectGenerator::Result generated;
    std::string file;
    Ref<ISession> session;
    Ref<IObjectSource> objects;
    sqlite3* db = nullptr;
    std::vector<QString> ids;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The columns a header carries, read the way the library reads them.
constexpr const char* BareColumns =
    "SELECT o.id, o.guid, o.name, o.type, o.subtype, o.description, o.path, o.created, o.modified, o.version_id,"
    " o.hidden, o.owner_id, o.target_id FROM objects o ";

qint64 readRow(sqlite3_stmt* st)
{
    qint64 sum = 0;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        if (c == 7 || c == 8) {
            // Times reach the caller as local date-times.
            sum += QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(st, c)).date().day();
        } else if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                   sqlite3_column_bytes(st, c));
            sum += text.size();
        } else {
            sum += sqlite3_column_int64(st, c);
        }
    }
    return sum;
}

qint64 runBare(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& bind)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    bind(st);
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += readRow(st);
    sqlite3_finalize(st);
    return sum;
}

void BM_LogIn(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.logIn());
}

void BM_LogIn_Bare(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        // What a log-in must read: the user and the projects at the source, then the user,
        // the project and the access lists at the project, each password checked.
        for (int pass = 0; pass < 2; ++pass) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(f.file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT password_hash FROM users WHERE name = 'administrator'", -1, &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(crypto_pwhash_str_verify(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "bench", 5));
            sqlite3_finalize(st);
            runBare(db, pass == 0 ? "SELECT id, name FROM projects" : "SELECT object_id, rights FROM acl",
                    [](sqlite3_stmt*) {});
            sqlite3_close(db);
        }
    }
}

void BM_FindObject(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        auto object = f.objects->FindObject(f.ids[i++ % f.ids.size()], 0);
        benchmark::DoNotOptimize(object->Name());
    }
}

void BM_FindObject_Bare(benchmark::State& state)
{
    auto& f = fixture();
    const std::string sql = std::string(BareColumns) + "WHERE o.project_id = 1 AND o.guid = ?1";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.db, sql.c_str(), -1, &st, nullptr);
    std::size_t i = 0;
    for (auto _ : state) {
        const QByteArray id = f.ids[i++ % f.ids.size()].toUtf8();
        sqlite3_bind_text(st, 1, id.constData(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(readRow(st));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void readHeaders(const Ref<IFolder>& folder)
{
    for (int i = 1; i <= folder->Count(); ++i) {
        auto item = folder->Item(i);
        benchmark::DoNotOptimize(item->Name());
        benchmark::DoNotOptimize(item->ID());
        benchmark::DoNotOptimize(item->Type());
        benchmark::DoNotOptimize(item->SubType());
        benchmark::DoNotOptimize(item->Description());
        benchmark::DoNotOptimize(item->Path());
        benchmark::DoNotOptimize(item->CreationTime());
        benchmark::DoNotOptimize(item->ModificationTime());
        benchmark::DoNotOptimize(item->Hidden());
        benchmark::DoNotOptimize(item->AccessGranted());
    }
}

void BM_FolderHeaders(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        auto folder = as<IFolder>(f.objects->FindObject(f.generated.bigFolder.id, 8)->Definition());
        readHeaders(folder);
    }
    state.counters["rows"] = f.generated.bigFolderSize;
}

void BM_FolderHeaders_Bare(benchmark::State& state)
{
    auto& f = fixture();
    const std::string sql = std::string(BareColumns) + "WHERE o.parent_id = ?1 ORDER BY o.is_folder DESC, o.sort_key, o.name, o.guid";
    for (auto _ : state)
        benchmark::DoNotOptimize(runBare(f.db, sql.c_str(), [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 1, f.generated.bigFolder.row); }));
}

void BM_RecurringDependents(benchmark::State& state)
{
    auto& f = fixture();
    int count = 0;
    for (auto _ : state) {
        auto search = as<ISearch>(f.objects->NewObject(39));
        search->Reset();
        search->UsedObjects()->Add(f.objects->FindObject(f.generated.hub.id, 0));
        search->setFlags(32);
        auto result = search->Execute(1);
        count = result->Count();
        readHeaders(result);
    }
    state.counters["rows"] = count;
}

void BM_RecurringDependents_Bare(benchmark::State& state)
{
    auto& f = fixture();
    const std::string sql =
        "WITH RECURSIVE d(id) AS (SELECT object_id FROM components WHERE component_id = ?1"
        " UNION SELECT c.object_id FROM components c JOIN d ON c.component_id = d.id) " +
        std::string(BareColumns) + "WHERE o.id IN (SELECT id FROM d) ORDER BY o.created, o.guid";
    for (auto _ : state)
        benchmark::DoNotOptimize(runBare(f.db, sql.c_str(), [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 1, f.generated.hub.row); }));
}

void BM_SearchEverything(benchmark::State& state)
{
    auto& f = fixture();
    int count = 0;
    for (auto _ : state) {
        auto search = as<ISearch>(f.objects->NewObject(39));
        search->Reset();
        auto result = search->Execute(1);
        count = result->Count();
        readHeaders(result);
    }
    state.counters["rows"] = count;
}

void BM_SearchEverything_Bare(benchmark::State& state)
{
    auto& f = fixture();
    const std::string sql = std::string(BareColumns) + "WHERE o.project_id = 1 AND o.parent_id IS NOT NULL ORDER BY o.created, o.guid";
    for (auto _ : state)
        benchmark::DoNotOptimize(runBare(f.db, sql.c_str(), [](sqlite3_stmt*) {}));
}

BENCHMARK(BM_LogIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogIn_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindObject_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FolderHeaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderHeaders_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecurringDependents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecurringDependents_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEverything)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEverything_Bare)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration, to print ours against bare at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    fixture(); // the project is generated once, before any timing
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-26s %12s %12s %8s\n", "operation", "library", "bare SQLite", "ratio");
    for (const auto& [name, time] : reporter.times) {
        if (name.size() > 5 && name.compare(name.size() - 5, 5, "_Bare") == 0)
            continue;
        const auto bare = reporter.times.find(name + "_Bare");
        if (bare == reporter.times.end())
            continue;
        std::printf("%-26s %10.3f ms %10.3f ms %7.2fx\n", name.c_str(), time * 1e3, bare->second * 1e3, time / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
