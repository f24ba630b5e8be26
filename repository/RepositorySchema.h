#pragma once

class SqliteDatabase;

// The tables of a repository file (one file per project source).
namespace RepositorySchema {

// Creates every table and index in an empty file.
void create(SqliteDatabase& db);
// Throws MetadataError "Cannot open the repository file '…': …" unless the file is one of ours.
void check(SqliteDatabase& db);

// Rights of an object without an access list.
constexpr int DefaultRights = 255;

}
