/*
 * Wraps one prepared statement through its cycle of bind, step, read and reset. SQLite refuses new
 * bindings on a statement that is still part-way through its rows, so it has to be reset before it
 * is bound again.
 */
#include "repository/SqliteStatement.h"

#include <sqlite3.h>

#include "repository/SqliteDatabase.h"

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : m_db(db)
{
    // The persistent flag tells SQLite that the statement will be kept for long and reused, as the
    // cache does.
    if (sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        db.fail({});
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        m_db.fail(QStringLiteral("bind"));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 dies on return. A
    // null QString is bound as empty text; NULL takes bindNull.
    if (sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        m_db.fail(QStringLiteral("bind"));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        m_db.fail(QStringLiteral("bind"));
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Keeps the primary code of an extended one: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int code = rc & 0xff;
    // A damaged or foreign file shows up at the first read.
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN)
        m_db.fail({});
    m_db.fail(QStringLiteral("query"));
}

void SqliteStatement::run()
{
    // Any rows are stepped over and dropped. If a step throws, the reset below is skipped, and the
    // next prepare of the same text makes up for it.
    while (step()) {
    }
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    // sqlite3_reset keeps the bound values, so they are cleared separately and cannot leak into
    // the next use.
    sqlite3_clear_bindings(m_stmt);
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

Utf8Text SqliteStatement::utf8(int column) const
{
    // The text first, then its size: the size is that of the text form.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return {data, data ? sqlite3_column_bytes(m_stmt, column) : 0};
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}
