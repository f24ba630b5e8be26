/*
 * Builds the sample repository through one builder: sources, users and groups first, then
 * projects, folders, objects, usage links and journal entries, with the layout as the last step.
 * Handles returned by earlier calls feed later ones, so users must exist before groups, folders
 * before their contents and objects before the links and journal entries that name them. The
 * search tests assert exact counts, names and creation order, so adding an object to Sales Demo or
 * moving a date here changes their expected lists.
 */
#include "SampleRepository.h"

#include "repository/Authenticator.h"

namespace {
// Noon is the default, so an object given a bare date lies well inside that day; the cases on a
// day's edge pass their time explicitly.
QDateTime at(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}
}

SampleRepository::SampleRepository()
{
    testsupport::TestProject& b = layout;
    const int sales = b.source("Sales", {.metadataLogin = "ann"});
    b.source("Broken", {.repository = false});

    const auto admin = b.user(sales, "admin", {.password = "admin-pw", .admin = true, .fullName = "Administrator"});
    const auto ann = b.user(sales, "ann", "ann-pw");
    b.user(sales, "bob", "bob-pw");
    // The account name is read from the running process, so win matches whoever runs the tests,
    // while stranger below has a fixed name that is meant not to match.
    const auto win =
        b.user(sales, "win", {.authModes = AuthMode::Windows, .osAccount = Authenticator::currentOsAccount()});
    b.user(sales, "stranger", {.password = "stranger-pw", .authModes = AuthMode::Windows | AuthMode::Standard,
                               .osAccount = "somebody-else"});
    const auto analysts = b.group(sales, "Analysts", {ann, win});

    const int demo = b.project(sales, "Sales Demo");
    // The grant goes to the group, which gives ann and win the project. Admin is not granted it by
    // name, yet the tests open it as admin.
    b.allow(demo, analysts);
    const int quiet = b.project(sales, "Quiet", testsupport::Journal::Off);
    b.allow(quiet, ann);

    // Without a valid modified date the item counts as last modified when it was created: zebra
    // report gets 1 January 2023 for both.
    auto spec = [&](const QString& name, int subtype, QDateTime created, QDateTime modified = {}) {
        return testsupport::Item{.name = name, .subtype = subtype, .created = created,
                                       .modified = modified.isValid() ? modified : created, .owner = admin};
    };

    root = b.root(demo);
    // Created out of name order, so the folder order is the library's and not the insertion's.
    zebra = b.object(root, spec("zebra report", 768, at(2023, 1, 1)));
    publicObjects = b.folder(root, "Public Objects", spec("", 2048, at(2023, 1, 2)));
    schema = b.folder(root, "Schema Objects", spec("", 2049, at(2023, 1, 3)));
    secret = b.folder(root, "Secret", spec("", 2048, at(2023, 1, 4)));
    // The entry names admin alone; the search tests rely on ann not finding this folder, nor the
    // Board Pack report further down.
    b.access(secret, admin, 255);
    auto hiddenSpec = spec("", 2048, at(2023, 1, 5));
    hiddenSpec.hidden = true;
    hiddenFolder = b.folder(root, "Hidden Folder", hiddenSpec);
    alpha = b.object(root, spec("Alpha metric", 1024, at(2023, 1, 6)));
    reports = b.folder(publicObjects, "Reports", spec("", 2048, at(2023, 1, 7)));
    emptyFolder = b.folder(publicObjects, "Empty", spec("", 2048, at(2023, 1, 8)));

    // Table and fact are one minute apart but on different days, 4 March 23:59 and 5 March 00:00,
    // so a date limit of 5 March must separate them.
    table = b.object(schema, spec("LU_REGION", 3840, at(2024, 3, 4, 23, 59)));
    fact = b.object(schema, spec("Revenue Fact", 3328, at(2024, 3, 5, 0, 0)));
    attribute = b.object(schema, spec("Region", 3072, at(2024, 3, 5, 12, 0)));
    auto metricSpec = spec("Revenue", 1024, at(2024, 3, 6, 0, 0), at(2024, 5, 1, 8, 0));
    metricSpec.description = "Sum of revenue";
    metricSpec.versionId = "V-METRIC-1";
    metricSpec.comments = QStringList{"First comment", "Second comment"};
    metric = b.object(publicObjects, metricSpec);
    metric2 = b.object(publicObjects, spec("Revenue Growth", 1024, at(2024, 3, 7), at(2024, 4, 1)));
    filter = b.object(publicObjects, spec("Region Filter", 256, at(2024, 3, 8)));
    report = b.object(reports, spec("Revenue by Region", 768, at(2024, 3, 9)));
    document = b.object(reports, spec("Dashboard", 14081, at(2024, 3, 10)));
    secretReport = b.object(reports, spec("Board Pack", 768, at(2024, 3, 11)));
    b.access(secretReport, admin, 199);
    auto hiddenMetricSpec = spec("Hidden Metric", 1024, at(2024, 3, 12));
    hiddenMetricSpec.hidden = true;
    hiddenMetric = b.object(publicObjects, hiddenMetricSpec);
    // Bears the same name as its target, so a result listing "Revenue" may mean either; the tests
    // tell them apart by type.
    metricShortcut = b.shortcut(reports, metric, spec("Revenue", 0, at(2024, 3, 13)));
    folderShortcut = b.shortcut(publicObjects, schema, spec("Schema link", 0, at(2024, 3, 14)));

    // table <- fact <- metric <- metric2 <- report <- document, report also uses secretReport's
    // metric; a cycle metric2 -> report -> metric2 checks that recursion ends.
    b.uses(fact, {table});
    b.uses(attribute, {table});
    b.uses(metric, {fact});
    b.uses(metric2, {metric});
    b.uses(report, {metric2, attribute, filter});
    b.uses(document, {report});
    b.uses(secretReport, {metric});
    // Adds to metric2's earlier link instead of replacing it: the search tests find metric2 both
    // as a dependent of metric and as one of report.
    b.uses(metric2, {report});

    b.journal(demo, {.userName = "admin", .timeStamp = at(2024, 3, 6, 9, 0), .machine = "WS-01", .transactionType = 4,
                     .changes = {testsupport::change(fact, 2, {"fact first", "fact second"}),
                                 testsupport::change(metric, 1, {"created"}), testsupport::change(metric, 2)},
                     .journals = {metric}});
    b.journal(demo, {.userName = "ann", .timeStamp = at(2024, 5, 1, 8, 0), .machine = "WS-02", .transactionType = 9,
                     .changes = {testsupport::change(metric2, 2)}, .journals = {metric}});

    b.object(b.root(quiet), spec("Quiet metric", 1024, at(2024, 1, 1)));
    b.layOut();
}
