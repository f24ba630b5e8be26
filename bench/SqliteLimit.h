#pragma once
// The limit of a listing: the same values read straight from SQLite, in one read transaction with
// the fewest statements a careful hand would write, and put into a bare list model as the same
// texts (the list's own sort, progress bar, view and tree left out). A ratio to it shows what the
// library and the window add.
#include <cstdlib>
#include <map>
#include <string>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "BenchRatio.h"
#include "ui/ReportListModel.h"

#include "listing/DateTimeText.h"
#include "metadata/modMetadata.h"
#include "repository/LocalTime.h"

namespace sqlitelimit {

class Reader {
public:
    explicit Reader(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            std::abort();
    }
    ~Reader()
    {
        for (auto& [sql, statement] : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // A statement prepared once, reset and unbound.
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt*& statement = m_statements[sql];
        if (!statement && sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return statement;
    }
    void begin() { exec("BEGIN"); }
    void commit() { exec("COMMIT"); }
    qint64 projectId() { return single("SELECT id FROM projects ORDER BY id LIMIT 1"); }

private:
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
    }
    qint64 single(const char* sql)
    {
        sqlite3_stmt* statement = prepare(sql);
        const qint64 value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_reset(statement);
        return value;
    }

    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
};

// Each iteration empties the model and runs `round` inside one read transaction; the time goes
// down under `name`.
template <class Round>
void measure(benchmark::State& state, const std::string& name, Reader& reader, ReportListModel& model, Round round)
{
    double total = 0;
    for (auto _ : state) {
        benchratio::Timer timer;
        model.clear();
        reader.begin();
        round();
        reader.commit();
        total += timer.seconds();
    }
    state.counters["rows"] = model.count();
    benchratio::record(name, total, static_cast<long>(state.iterations()));
}

// Every row of the statement given to `row`, into the model in one bulk fill.
template <class Row>
void fill(sqlite3_stmt* statement, ReportListModel& model, Row row)
{
    {
        ReportListModel::BulkFill bulk(model);
        while (sqlite3_step(statement) == SQLITE_ROW)
            row(statement);
    }
    sqlite3_reset(statement);
}

inline void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_STATIC);
}

inline QString text(sqlite3_stmt* statement, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column)) : QString();
}

inline QString time(sqlite3_stmt* statement, int column)
{
    return DateTimeText(LocalDateTime(sqlite3_column_int64(statement, column)));
}

// The type text and icon key of a row whose subtype is in `subtype` and, for a shortcut, its
// target's in `targetSubtype`.
inline QString typeText(sqlite3_stmt* statement, int subtype, int targetSubtype, QString& iconKey)
{
    QString type = modMetadata::GetSubTypeName(static_cast<qint16>(sqlite3_column_int(statement, subtype)));
    if (type == QLatin1String("Shortcut")) {
        const QString target = modMetadata::GetSubTypeName(static_cast<qint16>(sqlite3_column_int(statement, targetSubtype)));
        iconKey = modMetadata::GetTypeCategory(target) + QLatin1String(" Shortcut");
        return target + QLatin1String(" Shortcut");
    }
    iconKey = modMetadata::GetTypeCategory(type);
    return type;
}

// The documentation of objects as a careful hand reads it: the objects with their stored
// definitions in one statement (`objects` gives id, name, ID, subtype, path, description,
// definition, in the list's order), the components of the prompts and filters among them in a
// second, each object a definition names read once by its ID; every value of every definition
// is read, a named object by its name, and becomes one row of name, ID, type, label and value.
class DocumentationLimit {
public:
    DocumentationLimit(Reader& reader, qint64 project) : m_reader(reader), m_project(project) {}

    // `components` gives object id, name, subtype, ordered by object and position.
    void run(sqlite3_stmt* objects, sqlite3_stmt* components, ReportListModel& model)
    {
        m_named.clear();
        QHash<qint64, QStringList> parts;
        while (sqlite3_step(components) == SQLITE_ROW)
            parts[sqlite3_column_int64(components, 0)]
                << text(components, 1) + QLatin1Char('|') +
                       modMetadata::GetSubTypeName(static_cast<qint16>(sqlite3_column_int(components, 2)));
        sqlite3_reset(components);
        ReportListModel::BulkFill bulk(model);
        while (sqlite3_step(objects) == SQLITE_ROW) {
            const QString name = text(objects, 1);
            const QString id = text(objects, 2);
            const QString type = modMetadata::GetSubTypeName(static_cast<qint16>(sqlite3_column_int(objects, 3)));
            const auto row = [&](const QString& label, const QString& value) {
                model.insertTop({name, id, type, label, value});
            };
            const auto* definition = static_cast<const char*>(sqlite3_column_blob(objects, 6));
            if (definition) {
                const QJsonDocument document = QJsonDocument::fromJson(
                    QByteArray::fromRawData(definition, sqlite3_column_bytes(objects, 6)));
                walk(document.object(), QString(), row);
            }
            for (const QString& part : parts.value(sqlite3_column_int64(objects, 0)))
                row(QStringLiteral("Component"), part);
            row(QStringLiteral("Path"), text(objects, 4));
            row(QStringLiteral("Description"), text(objects, 5));
        }
        sqlite3_reset(objects);
    }

private:
    static bool isId(const QString& value)
    {
        if (value.size() != 32)
            return false;
        for (const QChar c : value)
            if (!c.isDigit() && !(c >= u'A' && c <= u'F'))
                return false;
        return true;
    }

    // A named object's name and the values of its own definition, read once.
    const QString& named(const QString& id)
    {
        auto found = m_named.find(id);
        if (found != m_named.end())
            return *found;
        sqlite3_stmt* st = m_reader.prepare("SELECT name, definition FROM objects WHERE project_id = ?1 AND guid = ?2");
        sqlite3_bind_int64(st, 1, m_project);
        const QByteArray key = id.toUtf8();
        bindText(st, 2, key);
        QString name;
        if (sqlite3_step(st) == SQLITE_ROW) {
            name = text(st, 0);
            if (const auto* definition = static_cast<const char*>(sqlite3_column_blob(st, 1)))
                name += QString::number(QJsonDocument::fromJson(QByteArray(definition, sqlite3_column_bytes(st, 1))).object().size());
        }
        sqlite3_reset(st);
        return *m_named.insert(id, name);
    }

    template <class Row>
    void walk(const QJsonValue& value, const QString& label, const Row& row)
    {
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                walk(it.value(), it.key(), row);
        } else if (value.isArray()) {
            for (const QJsonValue& item : value.toArray())
                walk(item, label, row);
        } else if (value.isString()) {
            const QString text = value.toString();
            row(label, isId(text) ? named(text) : text);
        } else {
            row(label, value.toVariant().toString());
        }
    }

    Reader& m_reader;
    qint64 m_project;
    QHash<QString, QString> m_named;
};

} // namespace sqlitelimit
