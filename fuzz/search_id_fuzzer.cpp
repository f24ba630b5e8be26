// The Search by ID box: any text given to IObjectSource::FindObject(id, 0) on a logged-in demo
// session gives an object or a MetadataError, never anything else. The demo (data/demo/demo.json)
// is laid out once; an administrator and an analyst search it. An input that starts with byte 1
// stands for a real ID (chosen by the next byte) edited by the rest, so found objects are reached.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QTemporaryDir>

#include "metadata/service/Metadata.h"
#include "repository/tool/DemoLayout.h"

namespace {

Ref<IObjectSource> logIn(const QString& prefix, const QString& user, const QString& password)
{
    auto sources = CreateDataSourceEnumerator(prefix);
    sources->Refresh();
    for (int i = 1; i <= sources->Count(); ++i) {
        auto source = sources->Item(i);
        if (source->Name() != u"Ordavel Demo")
            continue;
        source->setLogin(user);
        source->setPasswd(password);
        source->Init();
        auto projects = source->Enumerator();
        for (int k = 1; k <= projects->Count(); ++k) {
            auto project = projects->Item(k);
            if (project->ProjectName() != u"Sales Demo")
                continue;
            project->setLogin(user);
            project->setPasswd(password);
            project->Init();
            return project->Session()->ObjectSource();
        }
    }
    std::fprintf(stderr, "search_id_fuzzer: no project Sales Demo\n");
    std::abort();
}

struct Demo {
    Demo()
    {
        const QString description = QStringLiteral(ORDAVEL_DEMO_JSON);
        const QString prefix = dir.filePath(QStringLiteral("prefix"));
        DemoLayout(description, prefix, RepositoryBuilder::HashStrength::Fast).build();
        admin = logIn(prefix, QStringLiteral("administrator"), QStringLiteral("Admin#2024"));
        analyst = logIn(prefix, QStringLiteral("analyst"), QStringLiteral("Analyst#2024"));
        auto all = as<ISearch>(admin->NewObject(ObjectType::Search))->Execute(1);
        for (int i = 1; i <= all->Count(); ++i)
            ids.push_back(all->Item(i)->ID());
        ids.push_back(admin->ProjectRoot()->RootFolder()->FolderInfo()->ID());
    }

    QTemporaryDir dir;
    Ref<IObjectSource> admin;
    Ref<IObjectSource> analyst;
    std::vector<QString> ids;
};

QString searchText(const Demo& demo, const uint8_t* data, size_t size)
{
    if (size < 3 || data[0] != 1)
        return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString& id = demo.ids[data[1] % demo.ids.size()];
    const QString rest = QString::fromUtf8(reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3));
    switch (data[2] % 5) {
    case 0: return id;
    case 1: return id.toLower() + rest;
    case 2: return rest + id;
    case 3: return id.left(rest.size() % (id.size() + 1)) + rest;
    default: return u'{' + id + u'}' + rest;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Demo demo;
    const QString text = searchText(demo, data, size);
    for (const Ref<IObjectSource>& objects : {demo.admin, demo.analyst}) {
        try {
            const Ref<IObjectInfo> found = objects->FindObject(text, 0);
            if (!found) {
                std::fprintf(stderr, "search_id_fuzzer: FindObject gave nothing for '%s'\n", qPrintable(text));
                std::abort();
            }
            if (found->ID().compare(text, Qt::CaseInsensitive) != 0) {
                std::fprintf(stderr, "search_id_fuzzer: '%s' found '%s'\n", qPrintable(text), qPrintable(found->ID()));
                std::abort();
            }
            (void)found->Name();
            (void)found->Type();
            (void)found->Path();
        } catch (const MetadataError&) {
            // "not found" is an answer
        }
    }
    return 0;
}
