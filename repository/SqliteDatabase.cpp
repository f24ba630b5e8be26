/*
 * Opens a SQLite file, keeps its prepared statements in a cache keyed by SQL text, and turns
 * SQLite errors into MetadataError. Callers get statements by reference or pointer while the cache
 * owns them, so none may be used after the database is gone. The connection is opened without
 * SQLite's own mutex, so only one thread may use it at a time.
 */
#include "repository/SqliteDatabase.h"

#include <string>
#include <unordered_map>

#include <sqlite3.h>

#include "metadata/service/MetadataError.h"
#include "repository/SqliteStatement.h"

struct SqliteDatabase::Cache {
    // The unique_ptr keeps each statement at a fixed address, so references handed out by prepare
    // survive a rehash of the map.
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements;
};

SqliteDatabase::SqliteDatabase(const QString& file, Mode mode)
    : m_file(file), m_cache(std::make_unique<Cache>())
{
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const QByteArray path = file.toUtf8();
    const int rc = sqlite3_open_v2(path.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually gives a handle even when opening fails. The message is read from it first,
    // then it is closed here, because the destructor does not run for a constructor that throws.
    if (rc != SQLITE_OK) {
        const QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw MetadataError(QStringLiteral("Cannot open the repository file '%1': %2").arg(file, reason));
    }
    // Makes error codes carry detail above the low byte, which is why SqliteStatement::step masks
    // them.
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteDatabase::~SqliteDatabase()
{
    m_cache.reset(); // statements first: a connection with live statements does not close
    sqlite3_close(m_db);
}

SqliteStatement& SqliteDatabase::prepare(const char* sql)
{
    return prepare(std::string(sql));
}

// Equal texts share one statement, so preparing a text again while its rows are still being read
// ends that reading and clears its bindings.
SqliteStatement& SqliteDatabase::prepare(const std::string& sql)
{
    auto found = m_cache->statements.find(sql);
    if (found == m_cache->statements.end())
        found = m_cache->statements.emplace(sql, std::make_unique<SqliteStatement>(*this, sql.c_str())).first;
    auto& slot = found->second;
    slot->reset();
    return *slot;
}

SqliteStatement* SqliteDatabase::tryPrepare(const char* sql)
{
    auto found = m_cache->statements.find(sql);
    if (found == m_cache->statements.end()) {
        sqlite3_stmt* prepared = nullptr;
        // A failure is not cached, so the next call with the same text tries again.
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
            sqlite3_finalize(prepared);
            return nullptr;
        }
        found = m_cache->statements.emplace(sql, std::make_unique<SqliteStatement>(*this, prepared)).first;
    }
    auto& slot = found->second;
    slot->reset();
    return slot.get();
}

void SqliteDatabase::execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is copied before it is freed; it can be null, and then the connection's last
        // error stands in.
        const QString reason = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        throw MetadataError(QStringLiteral("Cannot open the repository file '%1': %2").arg(m_file, reason));
    }
}

void SqliteDatabase::rollback() noexcept
{
    // The result is ignored: with no transaction open, ROLLBACK merely fails.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteDatabase::fail(const QString& what) const
{
    // Reads the connection's latest error, so it must be called before another SQLite call
    // replaces that error.
    const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (what.isEmpty())
        throw MetadataError(QStringLiteral("Cannot open the repository file '%1': %2").arg(m_file, reason));
    throw MetadataError(QStringLiteral("Cannot read the repository file '%1' (%2): %3").arg(m_file, what, reason));
}

bool SqliteDatabase::changeCounter(quint32& counter) const
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return false;
    // Bytes 18 and 19: the read and write versions (2 for a write-ahead log); 24 to 27: the counter.
    unsigned char header[10];
    // Ten bytes from offset 18 put the two versions in header[0] and header[1] and the counter in
    // header[6] to header[9]. A file too short for this counts as a failed read.
    if (file->pMethods->xRead(file, header, sizeof header, 18) != SQLITE_OK || header[0] != 1 || header[1] != 1)
        return false;
    // The counter is stored high byte first: bytes 0, 0, 1, 2 give 258.
    counter = (quint32(header[6]) << 24) | (quint32(header[7]) << 16) | (quint32(header[8]) << 8) | quint32(header[9]);
    return true;
}

qint64 SqliteDatabase::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}
