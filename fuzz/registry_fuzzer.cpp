// The .reg hive parser and GetRegValue on any file, as machine.reg and user.reg of a prefix:
// no crash, hang or leak; every key the hive lists is found by its path, every value it lists
// reads back, and GetRegValue answers a text or a number, in agreement with the hive.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include "metadata/basRegistry.h"
#include "platform/RegistryHive.h"

namespace {

[[noreturn]] void broken(const char* what, const QString& key, const QString& name)
{
    std::fprintf(stderr, "registry_fuzzer: %s: key '%s' value '%s'\n", what, qPrintable(key), qPrintable(name));
    std::abort();
}

void write(const QString& file, const QByteArray& content)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        std::abort();
}

// GetRegValue reads the file again at each call: a few per input.
constexpr int MaxRegistryCalls = 48;

void checkGetRegValue(qint32 root, const RegistryHive& hive, const QString& key, const QString& name)
{
    const QVariant result = basRegistry::GetRegValue(root, key, name);
    if (result.typeId() != QMetaType::QString && result.typeId() != QMetaType::Int)
        broken("neither text nor number", key, name);
    const auto value = hive.value(key, name);
    if (!value) {
        if (result != QVariant(QString()))
            broken("a missing value gave something", key, name);
        return;
    }
    if (value->type == RegValue::String) {
        const qsizetype nul = value->text.indexOf(QChar(u'\0'));
        if (result != QVariant(nul < 0 ? value->text : value->text.left(nul)))
            broken("a string value's text differs", key, name);
    } else if (value->type == RegValue::Dword && value->raw.size() <= 4) {
        if (result != QVariant(value->number))
            broken("a number value's number differs", key, name);
    } else if (result != QVariant(QString())) {
        broken("another type gave something", key, name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir prefix;
    static const bool once = [] {
        qputenv("BIPLATFORM_PREFIX", prefix.path().toLocal8Bit());
        return prefix.isValid();
    }();
    if (!once)
        std::abort();

    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    write(prefix.filePath(QStringLiteral("machine.reg")), content);
    write(prefix.filePath(QStringLiteral("user.reg")), content);
    const RegistryHive hive = RegistryHive::parse(content);

    int calls = 0;
    QStringList pending{QString()};
    while (!pending.isEmpty()) {
        const QString key = pending.takeLast();
        // The root is there only once a key line made it so.
        if (!key.isEmpty() && !hive.hasKey(key))
            broken("a listed key is not found", key, {});
        for (const QString& name : hive.valueNames(key)) {
            if (!hive.value(key, name))
                broken("a listed value is not found", key, name);
            if (calls++ < MaxRegistryCalls)
                checkGetRegValue(calls % 2 ? basRegistry::HKEY_LOCAL_MACHINE : basRegistry::HKEY_CURRENT_USER, hive, key,
                                 name);
        }
        for (const QString& child : hive.subKeys(key)) {
            if (child.isEmpty() || child.contains(u'\\'))
                broken("a sub-key name is not one name", key, child);
            pending.append(key.isEmpty() ? child : key + u'\\' + child);
        }
    }

    // What the login dialog asks for.
    checkGetRegValue(basRegistry::HKEY_LOCAL_MACHINE, hive, QStringLiteral("SOFTWARE\\BIPlatform\\Data Sources\\Sales"),
                     QStringLiteral("MetadataLogin"));
    checkGetRegValue(basRegistry::HKEY_CURRENT_USER, hive, QStringLiteral("SOFTWARE\\BIPlatform\\Client\\Logon\\"),
                     QStringLiteral("Sales\\LOGIN"));
    if (basRegistry::GetRegValue(0x12345, QStringLiteral("A"), QStringLiteral("B")) != QVariant(QString()))
        std::abort();
    return 0;
}
