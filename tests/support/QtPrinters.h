/*
 * Overloads PrintTo() for Qt types in the global namespace, where GoogleTest finds them by
 * argument-dependent lookup. They must be visible wherever an assertion prints such a value.
 */
#pragma once
// Test failures print Qt strings as text, not as bytes. Every test file gets this header first
// (see ordavel_add_test).
#include <ostream>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The count is that of the whole array, but only its first 200 bytes are printed, which keeps
// failure messages short.
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << "QByteArray(" << bytes.size() << " bytes: \"" << bytes.left(200).toStdString() << "\")";
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i)
            *os << ", ";
        PrintTo(texts[i], os);
    }
    *os << '}';
}

inline void PrintTo(const QJsonArray& array, std::ostream* os)
{
    *os << QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const QJsonObject& object, std::ostream* os)
{
    *os << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// QJsonDocument takes only an array or an object at the top, so the value is wrapped: the number 5
// prints as [5].
inline void PrintTo(const QJsonValue& value, std::ostream* os)
{
    *os << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}
