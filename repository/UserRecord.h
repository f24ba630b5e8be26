#pragma once
#include <QString>

// The user a log-in found. Group memberships are not kept: the queries that need them (access
// lists, who may open a project) join group_members in SQL.
struct UserRecord {
    qint64 id = 0;
    QString guid;
    QString name;
    bool admin = false;
};
