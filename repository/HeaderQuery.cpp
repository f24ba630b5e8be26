#include "repository/HeaderQuery.h"

#include "repository/ObjectRow.h"
#include "repository/SqliteStatement.h"

namespace HeaderQuery {

ObjectRow read(const SqliteStatement& s)
{
    ObjectRow row;
    row.id = s.int64(0);
    row.guid = s.text(1);
    row.name = s.text(2);
    row.type = s.integer(3);
    row.subtype = s.integer(4);
    row.description = s.text(5);
    row.path = s.text(6);
    row.created = s.int64(7);
    row.modified = s.int64(8);
    row.versionId = s.text(9);
    row.hidden = s.int64(10) != 0;
    row.access = static_cast<qint32>(s.int64(11));
    row.ownerId = s.isNull(12) ? 0 : s.int64(12);
    row.ownerGuid = s.text(13);
    row.ownerName = s.text(14);
    row.targetId = s.isNull(15) ? 0 : s.int64(15);
    row.targetGuid = s.text(16);
    row.targetType = s.integer(17);
    row.isFolder = s.int64(18) != 0;
    return row;
}

}
