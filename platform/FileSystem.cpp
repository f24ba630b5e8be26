#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool CopyFile(const QString& from, const QString& to, bool overwrite)
{
    if (!FileExists(from) || to.isEmpty())
        return false;
    const QFileInfo target(to);
    if (target.exists()) {
        if (!overwrite || target.isDir())
            return false;
        if (QFileInfo(from).canonicalFilePath() == target.canonicalFilePath())
            return true; // copying a file onto itself leaves it as it is
    }
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // Written beside the target and renamed, so a failed copy never leaves half a file.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0) {
            out.cancelWriting();
            return false;
        }
        if (read == 0)
            break;
        if (out.write(buffer, read) != read) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}
