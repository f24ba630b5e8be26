#pragma once
#include <QList>
#include <QString>

// The user a log-in found.
struct UserRecord {
    qint64 id = 0;
    QString guid;
    QString name;
    bool admin = false;
    QList<qint64> groups;
};
