/*
 * Describes one small project through TestProject's calls, writes it to disk and then damages two
 * of its objects in the written file. Handles returned by one call feed the next, so a parent, a
 * shortcut's target or a component has to be created before the object that refers to it. The work
 * has two phases: up to layOut() the builder collects the description, and after it only changes
 * to the repository file are possible. Faults that are merely incomplete definitions belong to the
 * first phase, while broken shortcut targets need the second.
 */
#include "FaultyProject.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace faulty {

namespace {

// Exists only to be deleted at the end of describe(), so its ID stays out of the header.
const QString kDoomed = QStringLiteral("FC0000000000000000000000000000FF");
const QString kYearAgo = QStringLiteral("FB00000000000000000000000000000A");

} // namespace

// The same function supplies the passwords in describe() and to tests that log in: "joe" gives
// "joe-pw".
QString passwordOf(const QString& user)
{
    return user + QStringLiteral("-pw");
}

// Calls layOut() itself because the last two changes need the finished file. When the TestProject
// constructor runs this function, its own layOut() afterwards returns at once.
void describe(testsupport::TestProject& p)
{
    using testsupport::ObjectRef;
    const int source = p.source(kSource);
    // The order matters: a log-in request that names no user takes the first one described for the
    // source, which is admin here.
    p.admin(source, kAdmin, passwordOf(kAdmin));
    const auto joe = p.user(source, kUser, passwordOf(kUser));
    const int project = p.project(source, kProject);
    p.allow(project, joe);
    const ObjectRef root = p.root(project);

    const auto described = [](const QString& name) { return name + QStringLiteral(" description"); };
    // Gives each object a description derived from its name, so "Revenue" gets "Revenue
    // description". Folders are created without this helper and get none.
    const auto object = [&](const ObjectRef& parent, const QString& name, int subtype, const QString& id) {
        return p.object(parent, {.name = name, .subtype = subtype, .id = id, .description = described(name)});
    };
    const auto shortcut = [&](const ObjectRef& parent, const ObjectRef& target, const QString& name, const QString& id) {
        return p.shortcut(parent, target, {.name = name, .id = id, .description = described(name)});
    };

    const auto publicObjects = p.folder(root, QStringLiteral("Public"), kPublic);
    const auto metrics = p.folder(publicObjects, QStringLiteral("Metrics"), kMetrics);
    const auto reports = p.folder(publicObjects, QStringLiteral("Reports"), kReports);
    const auto drafts = p.folder(reports, QStringLiteral("Drafts"), kDrafts);
    const auto broken = p.folder(root, QStringLiteral("Broken"), kBroken);
    const auto schema = p.folder(root, QStringLiteral("Schema"), kSchema);

    const auto revenue = object(metrics, QStringLiteral("Revenue"), 1024, kRevenue);
    const auto cost = object(metrics, QStringLiteral("Cost"), 1024, kCost);
    const auto margin = object(metrics, QStringLiteral("Margin"), 1024, kMargin);
    p.uses(margin, {revenue, cost});
    const auto revenueShortcut = shortcut(metrics, revenue, QStringLiteral("S Rev"), kRevenueShortcut);
    const auto sales = object(reports, QStringLiteral("Sales Report"), 768, kSalesReport);
    // Revenue is used twice, once directly and once through its shortcut, so the report has two
    // different components that lead to the same metric.
    p.uses(sales, {margin, revenue, revenueShortcut});
    object(drafts, QStringLiteral("Draft"), 1024, kDraft);

    const auto table = object(schema, QStringLiteral("LU_REGION"), 3840, kLookupTable);
    const auto region = object(schema, QStringLiteral("Region"), 3072, kRegion);
    const auto yearAgo = object(schema, QStringLiteral("Year Ago"), 11009, kYearAgo);
    const auto expression = [&table](const QString& text) { return QJsonObject{{"table", table.id}, {"text", text}}; };
    // Builds the smallest attribute definition used here: one lookup expression and one form named
    // "ID", both on the same column of LU_REGION. It has neither parents nor children; a caller
    // that needs them inserts them.
    const auto attribute = [&](const QString& column) {
        return QJsonObject{{"lookup", QJsonArray{expression(column)}},
                           {"forms", QJsonArray{QJsonObject{{"name", "ID"}, {"expression", expression(column)}}}}};
    };
    p.define(region, attribute(QStringLiteral("REGION_ID")));

    // Shared by Level Gap and Whole Metric, so the two don't differ in their property sets.
    const auto properties = QJsonObject{{"DatamartProperties", QJsonObject{{"DatamartTable Column Alias", "WHOLE"}}},
                                        {"ResultProperties", QJsonObject{{"NumberFormat", "0.00"}}}};
    const auto levelGap = object(broken, QStringLiteral("Level Gap"), 1024, kLevelGap);
    // The second level has unit -5 but no "transformation" key. Whole Metric has the same unit
    // with the key filled in, which makes the two a pair for comparison.
    p.define(levelGap, {{"formula", "Sum(Gap)"},
                        {"propertySets", properties},
                        {"levels", QJsonArray{QJsonObject{{"unit", 12},
                                                          {"target", region.id},
                                                          {"filtering", 1},
                                                          {"grouping", 1},
                                                          {"standardGrouping", true}},
                                              QJsonObject{{"unit", -5}}}}});
    object(broken, QStringLiteral("Bare Metric"), 1024, kBareMetric);
    const auto emptyPrompt = object(broken, QStringLiteral("Empty Prompt"), 2563, kEmptyPrompt);
    p.define(emptyPrompt, {{"title", "Pick"}, {"displayDescription", "Choose one"}, {"requiredFlag", 15}});
    const auto childless = object(broken, QStringLiteral("Childless Parent"), 3072, kChildless);
    p.define(childless, attribute(QStringLiteral("PARENT_ID")));
    const auto orphan = object(broken, QStringLiteral("Orphan Child"), 3072, kOrphan);
    QJsonObject orphanDefinition = attribute(QStringLiteral("CHILD_ID"));
    // The link is made from one side only: the child names its parent, while the parent's
    // definition, already stored above, has no entry for the child.
    orphanDefinition.insert(QStringLiteral("parents"), QJsonArray{childless.id});
    p.define(orphan, orphanDefinition);
    const auto doomed = object(broken, QStringLiteral("Doomed"), 1024, kDoomed);
    // The target must still exist here, since a shortcut is described with a handle to it.
    // Deleting that object later leaves the shortcut behind.
    shortcut(broken, doomed, QStringLiteral("Dangling"), kDangling);
    // Starts as an ordinary shortcut to Revenue and loses its target only in the last step.
    shortcut(broken, revenue, QStringLiteral("Targetless"), kTargetless);
    const auto whole = object(broken, QStringLiteral("Whole Metric"), 1024, kWhole);
    p.define(whole, {{"metricKind", 3},
                     {"formula", "Sum(Whole)"},
                     {"propertySets", properties},
                     {"levels", QJsonArray{QJsonObject{{"unit", -4},
                                                       {"filtering", 1},
                                                       {"grouping", 1},
                                                       {"standardGrouping", true}},
                                           QJsonObject{{"unit", -5}, {"transformation", yearAgo.id}}}}});

    const QDateTime t0(QDate(2024, 2, 1), QTime(9, 0));
    p.journal(project, {QStringLiteral("ann"), t0, QStringLiteral("PC1"), 4,
                        {testsupport::change(revenue, 1, {QStringLiteral("made")})}, {}});
    // One entry with two changes, so it belongs to the history of both metrics: Revenue ends up
    // with two entries a day apart, Cost with one.
    p.journal(project, {QStringLiteral("bob"), t0.addDays(1), QStringLiteral("PC2"), 4,
                        {testsupport::change(cost, 2, {QStringLiteral("both")}), testsupport::change(revenue, 2)},
                        {}});
    // Everything above must come before this call, as describing calls throw afterwards. Both
    // changes below open the repository file, so they must come after it.
    p.layOut();

    p.deleteObject(kDoomed);
    p.dropTarget(kTargetless);
}

} // namespace faulty
