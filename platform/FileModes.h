#pragma once
// Permission bits for the writers that replace a file through a temporary one beside it.
#include <optional>

#include <QByteArray>

#include <sys/types.h>

// The permission bits of an existing file; nullopt when there is none.
std::optional<mode_t> existingFileMode(const QByteArray& path);

// Read-only as a user sees it: its owner may not write it, or we may not. The owner's bit is
// checked on its own because root may write any file.
bool isReadOnlyFile(const QByteArray& path, mode_t mode);

// The bits a newly created file gets under the process's umask.
mode_t newFileMode();
