// The metadata library on a generated project of 100,000 objects, each measured next to the
// bare SQLite query that fetches the same rows in the same run; the ratios are printed at the end.
// Both sides turn the stored times into local date-times the same way (repository/LocalTime).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>

#include <QTemporaryDir>

#include <sodium.h>
#include <sqlite3.h>

#include "BenchRatio.h"

#include "metadata/service/Metadata.h"
#include "repository/LocalTime.h"
#include "repository/ProjectGenerator.h"
#include "repository/RepositoryBuilder.h"

namespace {

// Holds the generated project, a logged-in session for the library cases and a separate SQLite
// connection for the bare ones. The constructor's order matters: the repository is finished before
// the log-in, and the connection is open before makeSessionAccess and the ID query use it.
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
        makeSessionAccess();
        // A spread of IDs to look up.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT guid FROM objects ORDER BY id", -1, &st, nullptr);
        int n = 0;
        // Takes rows 0, 997, 1994 and so on; 100,000 rows would give 101 IDs. Row 0 counts too, so
        // a project with objects never leaves the list empty, which the look-ups need for their
        // modulo.
        while (sqlite3_step(st) == SQLITE_ROW)
            if (n++ % 997 == 0)
                ids.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        // libsodium has to be initialised before BM_LogIn_Bare checks passwords. A negative result
        // means failure; 1 just means it was done already.
        if (sodium_init() < 0)
            std::abort();
    }
    ~Fixture() { sqlite3_close(db); }

    // The administrator's rights on every object with an access list, worked out once as a log-in
    // does (the user's entries and the user's groups' added up), so that the bare queries read
    // the same rights the library hands out.
    void makeSessionAccess() const
    {
        // A read-only connection can still create temporary tables, because they live outside the
        // repository file. The table vanishes with the connection, so the bare queries must run on
        // this same one.
        exec("CREATE TEMP TABLE session_access(object_id INTEGER PRIMARY KEY, rights INTEGER NOT NULL)");
        // Each object with an access list starts at 0, so one whose entries never name the
        // administrator stays at 0. Without the row, the COALESCE in BareColumns would give it
        // 255. IGNORE skips the repeats of objects with several entries.
        exec("INSERT OR IGNORE INTO temp.session_access SELECT object_id, 0 FROM acl");
        std::map<qint64, qint64> rights;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT a.object_id, a.rights FROM acl a, users u WHERE u.name = 'administrator'"
                           " AND (a.user_id = u.id OR a.group_id IN (SELECT group_id FROM group_members WHERE user_id = u.id))",
                           -1, &st, nullptr);
        // Entries are joined bit by bit: rights 1 from the user and 4 from a group give 5, and a
        // right granted twice still counts once.
        while (sqlite3_step(st) == SQLITE_ROW)
            rights[sqlite3_column_int64(st, 0)] |= sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, "UPDATE temp.session_access SET rights = ?2 WHERE object_id = ?1", -1, &st, nullptr);
        for (const auto& [object, value] : rights) {
            sqlite3_bind_int64(st, 1, object);
            sqlite3_bind_int64(st, 2, value);
            sqlite3_step(st);
            // A statement must be reset before it can be bound and stepped again for the next
            // object.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }

    void exec(const char* sql) const
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
    }

    // Logs in twice, first at the data source and then at the project, setting the credentials
    // before each Init. BM_LogIn_Bare mirrors this with its two passes. The enumerator is new on
    // each call.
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

    // Declared first, so destroyed last: the session and the object source are released, and the
    // connection closed, before the folder with the repository file is removed.
    QTemporaryDir dir;
    int source = -1;
    ProjectGenerator::Result generated;
    std::string file;
    Ref<ISession> session;
    Ref<IObjectSource> objects;
    sqlite3* db = nullptr;
    std::vector<QString> ids;
};

// Built at the first call and kept until the program ends. A failed step in the constructor may
// abort the whole run.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The values the library cases read of each header (name, ID, type, subtype, description, path,
// the two times, hidden, the rights), read the way the library reads them.
constexpr const char* BareColumns =
    "SELECT o.id, o.guid, o.name, o.type, o.subtype, o.description, o.path, o.created, o.modified,"
    " o.hidden, COALESCE(sa.rights, 255) FROM objects o LEFT JOIN temp.session_access sa ON sa.object_id = o.id ";

// Reads each column of the current row and folds it into a sum, so that no read can be optimised
// away. The sum itself means nothing. A NULL takes the last branch and adds 0.
qint64 readRow(sqlite3_stmt* st)
{
    qint64 sum = 0;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        // These are created and modified, counted from 0 in BareColumns. A column put in before
        // them there would have to move these numbers; the two-column log-in queries never reach
        // them.
        if (c == 7 || c == 8) {
            // Times reach the caller as local date-times, made the way the library makes them:
            // the fastest honest conversion, not Qt's own local-time one.
            sum += LocalDateTime(sqlite3_column_int64(st, c)).date().day();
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

// Compiles, binds once, reads to the last row and finalises, so a caller that times this call also
// pays for preparing the statement.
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
            // Each pass opens a connection of its own, so the second can't profit from the first
            // one's page cache.
            sqlite3* db = nullptr;
            sqlite3_open_v2(f.file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT password_hash FROM users WHERE name = 'administrator'", -1, &st, nullptr);
            // The length 5 is "bench" without its terminator. The hash is slow by design, and
            // checking it in both passes puts that cost twice into the bare time as well.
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
        // Goes round the spread of IDs, starting over after the last, so successive look-ups hit
        // different objects.
        auto object = f.objects->FindObject(f.ids[i++ % f.ids.size()], 0);
        benchmark::DoNotOptimize(object->Name());
    }
}

void BM_FindObject_Bare(benchmark::State& state)
{
    auto& f = fixture();
    const std::string sql = std::string(BareColumns) + "WHERE o.project_id = 1 AND o.guid = ?1";
    sqlite3_stmt* st = nullptr;
    // Prepared once, outside the timing, and only rebound for each ID, unlike the cases that go
    // through runBare.
    sqlite3_prepare_v2(f.db, sql.c_str(), -1, &st, nullptr);
    std::size_t i = 0;
    for (auto _ : state) {
        const QByteArray id = f.ids[i++ % f.ids.size()].toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement doesn't depend on the
        // lifetime of id.
        sqlite3_bind_text(st, 1, id.constData(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(readRow(st));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// Asks each item for the ten values that BareColumns selects besides the row number. A getter
// added here needs its column there, or the two sides no longer do the same work.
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
    // Folders come first, then the sort key and the name; the ID settles ties, so the order is
    // always definite. The parent is bound by its row number, not by its ID.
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
        // Cleared before the used object and the flags are set, so the search starts without
        // earlier criteria.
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
    // Walks from the hub to its users and on to theirs. UNION drops objects already found: if B
    // and C both use the hub and D uses both, D comes out once. This also makes the walk end if
    // components form a cycle.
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
    // Objects without a parent are left out. No parameter is needed, hence the empty bind function
    // below.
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

} // namespace

int main(int argc, char** argv)
{
    fixture(); // the project is generated once, before any timing
    std::vector<benchratio::Ratio> ratios;
    // Each name is paired with its "_Bare" twin, so a new case needs both functions registered
    // under matching names and its name added here.
    for (const char* name : {"BM_LogIn", "BM_FindObject", "BM_FolderHeaders", "BM_RecurringDependents", "BM_SearchEverything"})
        ratios.push_back({name, std::string(name) + "_Bare", 2.0});
    return benchratio::run(argc, argv, ratios);
}
