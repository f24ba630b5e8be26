#pragma once
#include <memory>

#include <QTemporaryDir>

#include "metadata/service/Metadata.h"
#include "repository/RepositoryBuilder.h"

// A small platform prefix built for each test:
// source "Sales" (users admin, ann in group Analysts, bob without projects, win mapped to the
// account running the tests, stranger mapped to another account), projects "Sales Demo" and
// "Quiet" (journal switched off); source "Broken" whose repository file is missing.
struct SampleRepository {
    SampleRepository();

    Ref<IDataSource> source(const QString& name) const;
    // Logs in to a project and gives its session; throws MetadataError on failure.
    Ref<ISession> open(const QString& user, const QString& password, const QString& project = "Sales Demo",
                                   int mode = AuthMode::Standard) const;
    Ref<IObjectSource> objects(const QString& user = "admin") const;

    QTemporaryDir dir;
    QString prefix;
    std::unique_ptr<RepositoryBuilder> builder;
    using Node = RepositoryBuilder::ObjectRef;
    Node root, schema, publicObjects, reports, secret, hiddenFolder, emptyFolder;
    Node table, fact, attribute, metric, metric2, report, document, filter, secretReport, hiddenMetric;
    Node metricShortcut, folderShortcut, zebra, alpha;
};
