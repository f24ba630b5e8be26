/*
 * Fills an ObjectRow from the statement's current row by column number alone, so these numbers and
 * the column order of HeaderQuery::Select must change together.
 */
#include "repository/HeaderQuery.h"

#include "repository/ObjectRow.h"
#include "repository/SqliteStatement.h"

namespace HeaderQuery {

ObjectRow read(const SqliteStatement& s)
{
    ObjectRow row;
    row.id = s.int64(0);
    row.guid = s.utf8(1);
    row.name = s.utf8(2);
    row.type = s.integer(3);
    row.subtype = s.integer(4);
    row.description = s.utf8(5);
    row.path = s.utf8(6);
    row.created = s.int64(7);
    row.modified = s.int64(8);
    row.versionId = s.utf8(9);
    row.hidden = s.int64(10) != 0;
    row.access = static_cast<qint32>(s.int64(11));
    row.ownerId = s.int64(12); // NULL reads as 0: no owner
    row.targetId = s.int64(13);
    // The target's GUID and type come through a LEFT JOIN: both are NULL without a target.
    row.targetGuid = s.utf8(14);
    row.targetType = s.integer(15);
    row.isFolder = s.int64(16) != 0;
    return row;
}

}
