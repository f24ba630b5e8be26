#pragma once
#include <QByteArray>
#include <QString>

#include "repository/Utf8Text.h"

struct sqlite3_stmt;
class SqliteDatabase;

// A prepared statement of a SqliteDatabase. Bind with 1-based indexes, step, read columns
// with 0-based indexes. Owned by the database's cache.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    // Takes over a statement prepared elsewhere.
    SqliteStatement(SqliteDatabase& db, sqlite3_stmt* prepared) : m_db(db), m_stmt(prepared) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, qint64 value);
    SqliteStatement& bind(int index, int value) { return bind(index, static_cast<qint64>(value)); }
    SqliteStatement& bind(int index, const QString& value);
    SqliteStatement& bindNull(int index);

    // True while there is a row; throws MetadataError on failure.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    qint64 int64(int column) const;
    int integer(int column) const { return static_cast<int>(int64(column)); }
    QString text(int column) const { return utf8(column).toString(); }
    // The column's bytes, valid until the statement steps or is reset.
    Utf8Text utf8(int column) const;
    bool isNull(int column) const;

    sqlite3_stmt* handle() const { return m_stmt; }

private:
    SqliteDatabase& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Resets a statement when it goes out of scope, so a failure never leaves it half-read.
class StatementScope {
public:
    explicit StatementScope(SqliteStatement& statement) : m_statement(statement) {}
    ~StatementScope() { m_statement.reset(); }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;
    SqliteStatement* operator->() { return &m_statement; }
    SqliteStatement& operator*() { return m_statement; }

private:
    SqliteStatement& m_statement;
};
