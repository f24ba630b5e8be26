#pragma once
#include <QString>

#include "repository/RepositoryBuilder.h"

// Generates a large project for benchmarks and load trials: objects over a folder tree, one big
// folder, a dependency graph with deep chains, journals. Metrics, filters, prompts, attributes
// and facts carry typed definitions whose every reference resolves, so each object documents
// whole. Deterministic for a given size.
namespace ProjectGenerator {

struct Options {
    // Objects other than folders.
    int objects = 100000;
    // Objects put into the folder "Big Folder"; capped at a fifth of the objects.
    int bigFolderSize = 20000;
    // Objects that use "Hub Fact" directly or indirectly, in chains of chainLength; capped at a tenth.
    int hubDependents = 10000;
    int chainLength = 1000;
    // Owner of every object and user name of the journals (optional).
    std::optional<RepositoryBuilder::Principal> owner;
    QString journalUser = QStringLiteral("administrator");
};

struct Result {
    int project = -1;
    RepositoryBuilder::ObjectRef hub;
    RepositoryBuilder::ObjectRef bigFolder;
    int hubDependents = 0;
    int bigFolderSize = 0;
    int objects = 0;
    int folders = 0;
};

Result generate(RepositoryBuilder& builder, int source, const QString& projectName, const Options& options);

}
