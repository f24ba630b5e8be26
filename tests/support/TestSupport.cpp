#include "TestSupport.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport {

QString readerPython()
{
    const QByteArray env = qgetenv("ORDAVEL_READER_PYTHON");
    return env.isEmpty() ? QStringLiteral(ORDAVEL_READER_PYTHON) : QString::fromLocal8Bit(env);
}

QString runReader(const QString& script, const QStringList& args)
{
    QProcess p;
    p.start(readerPython(), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << "reader did not finish";
        return {};
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << "reader failed: " << p.readAllStandardError().toStdString();
    return out;
}

QString sourceDir()
{
    return QStringLiteral(ORDAVEL_SOURCE_DIR);
}

QStringList names(const Ref<IFolder>& folder)
{
    QStringList result;
    for (int i = 1; i <= folder->Count(); ++i)
        result << folder->Item(i)->Name();
    return result;
}

} // namespace testsupport
