// The demo layout on any description: it is laid out or refused with an error, and nothing is
// ever written beside the prefix (<tmp>/a/prefix: <tmp>/a holds nothing else afterwards).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "repository/tool/DemoLayout.h"

namespace {

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

[[noreturn]] void broken(const char* where, const QStringList& entries)
{
    std::fprintf(stderr, "demo_fuzzer: written beside the prefix, in %s: %s\n", where, qPrintable(entries.join(u", ")));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QString description = dir.filePath(QStringLiteral("demo.json"));
    {
        QFile out(description);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            std::abort();
    }
    const QString outer = dir.filePath(QStringLiteral("a"));
    if (!QDir().mkpath(outer))
        std::abort();
    try {
        DemoLayout(description, outer + QStringLiteral("/prefix"), RepositoryBuilder::HashStrength::Fast).build();
    } catch (const std::exception&) {
        // A refused description is an answer.
    }
    if (const QStringList beside = entriesOf(outer); beside != QStringList{QStringLiteral("prefix")})
        broken("the prefix's folder", beside);
    if (const QStringList top = entriesOf(dir.path()); top != (QStringList{QStringLiteral("a"), QStringLiteral("demo.json")}))
        broken("the folder above it", top);
    return 0;
}
