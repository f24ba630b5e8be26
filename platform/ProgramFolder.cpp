/*
 * Answers from one process-wide override first, then from the Qt application object.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    // applicationDirPath() needs an application object; before there is one the answer is empty.
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolderForTests(const QString& folder)
{
    overrideFolder() = folder;
}
