#pragma once
#include <string>

class SqliteStatement;
struct ObjectRow;

// The one query shape that reads object headers: every column an IObjectInfo serves, with the
// session user's rights from temp.session_access (objects without an access list: 255). The
// owner is only its row id here: a project has few owners, and joining the users into every row
// was a good part of a long folder's read (ProjectContext::owner reads each owner once).
namespace HeaderQuery {

constexpr const char* Select =
    "SELECT o.id, o.guid, o.name, o.type, o.subtype, o.description, o.path, o.created, o.modified,"
    " o.version_id, o.hidden, COALESCE(sa.rights, 255), o.owner_id, o.target_id, t.guid, t.type, o.is_folder"
    " FROM objects o"
    " LEFT JOIN temp.session_access sa ON sa.object_id = o.id"
    " LEFT JOIN objects t ON t.id = o.target_id";

// The same query with one more column after the header's (column 17).
inline std::string selectWith(const char* column)
{
    std::string sql = Select;
    sql.insert(sql.find(" FROM objects o"), std::string(", ") + column);
    return sql;
}

// Visible to the session user: ?N is 1 for an administrator.
inline std::string visibleTo(int adminParameter)
{
    return " (?" + std::to_string(adminParameter) + " <> 0 OR COALESCE(sa.rights, 255) <> 0)";
}

// The current row; its texts are SQLite's own bytes, valid until the statement moves on.
ObjectRow read(const SqliteStatement& statement);

}
