#pragma once
#include "metadata/service/Metadata.h"
#include "support/TestProject.h"

// A small platform prefix laid out for each test:
// source "Sales" (users admin, ann in group Analysts, bob without projects, win mapped to the
// account running the tests, stranger mapped to another account), projects "Sales Demo" and
// "Quiet" (journal switched off); source "Broken" whose repository file is missing.
// Every user's password is the user's name followed by "-pw".
struct SampleRepository {
    SampleRepository();

    Ref<IDataSource> source(const QString& name) const { return testsupport::FindSource(prefix, name); }
    // Logs in to a project and gives its session; throws MetadataError on failure.
    Ref<ISession> open(const QString& user, const QString& password, const QString& project = "Sales Demo",
                       int mode = AuthMode::Standard) const
    {
        return layout.open({user, project, password, mode});
    }
    Ref<IObjectSource> objects(const QString& user = "admin") const { return layout.open({user})->ObjectSource(); }

    testsupport::TestProject layout;
    const QString prefix = layout.prefix();
    using Node = testsupport::ObjectRef;
    Node root, schema, publicObjects, reports, secret, hiddenFolder, emptyFolder;
    Node table, fact, attribute, metric, metric2, report, document, filter, secretReport, hiddenMetric;
    Node metricShortcut, folderShortcut, zebra, alpha;
};
