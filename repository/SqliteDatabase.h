#pragma once
#include <memory>
#include <string>

#include <QString>

struct sqlite3;
class SqliteStatement;

// One SQLite connection (RAII). Statements are prepared once per text and kept while the
// connection lives; every query is parameterised.
class SqliteDatabase {
public:
    enum class Mode { ReadOnly, Create };

    // Throws MetadataError "Cannot open the repository file '<file>': <reason>".
    SqliteDatabase(const QString& file, Mode mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // A cached prepared statement, reset and with its bindings cleared. The SQL must be a
    // constant of the program, never built from data.
    SqliteStatement& prepare(const char* sql);
    // The same for a text put together from constant fragments of the program.
    SqliteStatement& prepare(const std::string& sql);
    // The same, or null where the statement cannot be prepared (its error is not raised).
    SqliteStatement* tryPrepare(const char* sql);
    // Runs statements without results (schema, transactions).
    void execute(const char* sql);
    // Ends an open transaction, whatever it did; for the way out of a failure (never throws).
    void rollback() noexcept;

    // The file's change counter, which every commit of any connection moves on, read from the
    // file's header without a lock; false where it cannot tell (the file unread, a write-ahead
    // log, whose commits leave the counter alone).
    bool changeCounter(quint32& counter) const;

    qint64 lastInsertId() const;
    sqlite3* handle() const { return m_db; }
    const QString& file() const { return m_file; }
    // The error text for a failure on this connection, as the windows show it.
    [[noreturn]] void fail(const QString& what) const;

private:
    struct Cache;
    sqlite3* m_db = nullptr;
    QString m_file;
    std::unique_ptr<Cache> m_cache;
};

// Statements run as one transaction: the file is locked and looked at once for all of them, not
// once each. Rolled back unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db) : m_db(db) { db.execute("BEGIN"); }
    ~SqliteTransaction()
    {
        if (!m_done)
            m_db.rollback();
    }
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit()
    {
        m_db.execute("COMMIT");
        m_done = true;
    }

private:
    SqliteDatabase& m_db;
    bool m_done = false;
};
