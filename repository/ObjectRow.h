#pragma once
#include <QString>

// One object header as the repository stores it, read in a single row.
struct ObjectRow {
    qint64 id = 0;
    QString guid;
    QString name;
    int type = 0;
    int subtype = 0;
    QString description;
    QString path;
    qint64 created = 0;
    qint64 modified = 0;
    QString versionId;
    bool hidden = false;
    qint32 access = 0;
    qint64 ownerId = 0;
    QString ownerGuid;
    QString ownerName;
    qint64 targetId = 0;
    QString targetGuid;
    int targetType = 0;
    bool isFolder = false;
};
