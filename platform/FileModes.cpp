/*
 * Asks the system about a file's mode bits and access, and about the process's umask.
 */
#include "platform/FileModes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<mode_t> existingFileMode(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return std::nullopt;
    return st.st_mode & 07777;
}

bool isReadOnlyFile(const QByteArray& path, mode_t mode)
{
    return (mode & S_IWUSR) == 0 || ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0;
}

mode_t newFileMode()
{
    // The mask can be read only by setting one, so the second call puts the old one back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
