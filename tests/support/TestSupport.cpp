#include "TestSupport.h"

#include <QFile>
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

QString readerFixture(const char* name)
{
    return sourceDir() + QStringLiteral("/tests/fixtures/readers/") + QString::fromLatin1(name);
}

namespace {
long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return 0;
}
} // namespace

PeakMemory::PeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    base_ = statusKb("VmHWM:");
}

long PeakMemory::growthMb() const
{
    return (statusKb("VmHWM:") - base_) / 1024;
}

} // namespace testsupport
