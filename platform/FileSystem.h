#pragma once
#include <QString>

// True when a regular file (not a folder) exists at the path.
bool FileExists(const QString& path);

// Copies a file. With overwrite false an existing target is kept and the copy fails.
// The target is written whole or not at all.
bool CopyFile(const QString& from, const QString& to, bool overwrite);
