#pragma once
#include <QtGlobal>

#include "repository/Utf8Text.h"

// One object header as the repository stores it, read in a single row. The texts live in the
// HeaderBlock that holds the object (or, straight after a read, in the statement's row); a
// text added here is one that HeaderBlock copies.
struct ObjectRow {
    qint64 id = 0;
    Utf8Text guid;
    Utf8Text name;
    int type = 0;
    int subtype = 0;
    Utf8Text description;
    Utf8Text path;
    qint64 created = 0;
    qint64 modified = 0;
    Utf8Text versionId;
    bool hidden = false;
    qint32 access = 0;
    qint64 ownerId = 0;
    qint64 targetId = 0;
    Utf8Text targetGuid;
    int targetType = 0;
    bool isFolder = false;
};
