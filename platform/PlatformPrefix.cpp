/*
 * Builds paths from the environment, the home folder or a given prefix, without checking that they
 * exist.
 */
#include "platform/PlatformPrefix.h"

#include <QDir>
#include <QFileInfo>

QString PlatformPrefix()
{
    const QString fromEnvironment = qEnvironmentVariable("BIPLATFORM_PREFIX");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir::homePath() + QStringLiteral("/.biplatform");
}

QString ResolveInPrefix(const QString& prefix, const QString& path)
{
    // An empty path stays empty instead of naming the prefix folder.
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return QDir(prefix).filePath(path);
}
