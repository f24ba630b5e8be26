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

    std::shared_ptr<IDataSource> source(const QString& name) const;
    // Logs in to a project and gives its session; throws MetadataError on failure.
    std::shared_ptr<ISession> open(const QString& user, const QString& password, const QString& project = "Sales Demo",
                                   int mode = AuthMode::Standard) const;
    std::shared_ptr<IObjectSource> objects(const QString& user = "admin") const;

    QTemporaryDir dir;
    QString prefix;
    std::unique_ptr<RepositoryBuilder> builder;
    using Ref = RepositoryBuilder::ObjectRef;
    Ref root, schema, publicObjects, reports, secret, hiddenFolder, emptyFolder;
    Ref table, fact, attribute, metric, metric2, report, document, filter, secretReport, hiddenMetric;
    Ref metricShortcut, folderShortcut, zebra, alpha;
};
