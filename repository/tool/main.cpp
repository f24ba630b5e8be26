// ordavel-demo <description folder> <prefix>: lays out the demo platform prefix.
// ordavel-demo --generate N <prefix>: a prefix with one generated project of N objects.
#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include "repository/ProjectGenerator.h"
#include "repository/RepositoryBuilder.h"
#include "repository/tool/DemoLayout.h"

namespace {

// Returns the exit status 2 so that a caller can print the help and leave in one `return usage()`;
// a run that throws ends with 1 instead.
int usage()
{
    std::fprintf(stderr, "usage: ordavel-demo <description folder> <prefix>\n"
                         "       ordavel-demo --generate N <prefix>\n");
    return 2;
}

int generate(int objects, const QString& prefix)
{
    RepositoryBuilder builder(prefix);
    // Each step needs the result of the one before: the source index places the user, and that
    // user becomes the owner of the generated objects. The builder is finished only after the
    // generator has added everything.
    const int source = builder.addSource(QStringLiteral("Generated"));
    RepositoryBuilder::UserOptions admin;
    admin.password = QStringLiteral("Admin#2024");
    admin.admin = true;
    admin.fullName = QStringLiteral("Administrator");
    const auto owner = builder.addUser(source, QStringLiteral("administrator"), admin);
    ProjectGenerator::Options options;
    options.objects = objects;
    options.owner = owner;
    const auto result = ProjectGenerator::generate(builder, source, QStringLiteral("Generated %1").arg(objects), options);
    builder.finish();
    std::printf("Generated %d objects in %d folders (big folder %d, hub dependents %d) in %s\n", result.objects,
                result.folders, result.bigFolderSize, result.hubDependents, qPrintable(prefix));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 3 && args[0] == u"--generate") {
            bool ok = false;
            const int objects = args[1].toInt(&ok);
            // Text that is no number, or one too large for an int, leaves ok false; the second
            // test turns away zero and negative counts.
            if (!ok || objects < 1)
                return usage();
            return generate(objects, args[2]);
        }
        if (args.size() != 2)
            return usage();
        // The temporary layout lives until build() returns. A faulty description throws
        // std::runtime_error, which the handler below turns into a message and status 1.
        DemoLayout(QDir(args[0]).filePath(QStringLiteral("demo.json")), args[1]).build();
        std::printf("Demo platform laid out in %s\n", qPrintable(args[1]));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ordavel-demo: %s\n", error.what());
        return 1;
    }
}
