#pragma once
// A small project for the tool tests, laid out once per test program, and the fixture that opens
// it under the main window. Shared by tests/tools and tests/explorer.
#include <QDateTime>

#include "WindowTest.h"

namespace sample {

using testsupport::ObjectRef;
using testsupport::TestProject;

// IDs of the sample objects (the builder takes them as given).
inline const QString kRevenue = QStringLiteral("AAAA0000000000000000000000000001");
inline const QString kCost = QStringLiteral("AAAA0000000000000000000000000002");
inline const QString kMargin = QStringLiteral("AAAA0000000000000000000000000003");
inline const QString kLonely = QStringLiteral("AAAA0000000000000000000000000004");
inline const QString kSalesReport = QStringLiteral("AAAA0000000000000000000000000005");
inline const QString kHiddenReport = QStringLiteral("AAAA0000000000000000000000000006");
inline const QString kLockedReport = QStringLiteral("AAAA0000000000000000000000000007");
inline const QString kDashboard = QStringLiteral("AAAA0000000000000000000000000008");
inline const QString kRevenueShortcut = QStringLiteral("AAAA0000000000000000000000000009");
inline const QString kAuditReport = QStringLiteral("AAAA0000000000000000000000000011");
inline const QString kMetricsFolder = QStringLiteral("AAAA0000000000000000000000000010");
inline const QString kNoJournalMetric = QStringLiteral("BBBB0000000000000000000000000001");

inline const QString kSource = QStringLiteral("Test Source");
inline const QString kProject = QStringLiteral("Sales");
inline const QString kNoJournalProject = QStringLiteral("Archive");
inline const QString kAdmin = QStringLiteral("admin");
inline const QString kPassword = QStringLiteral("secret");

// Sales
//   Public Objects
//     Metrics: Revenue, Cost, Margin (uses Revenue, Cost), Lonely
//     Reports: Sales Report (uses Margin, Revenue), Hidden Report (hidden, uses Revenue),
//              Locked Report (no access for admin, uses Revenue), S Rev (shortcut to Revenue),
//              Dashboard (document, uses Sales Report, S Rev),
//              Audit Report (uses Hidden Report, Locked Report, Revenue)
// Revenue's journal: alice (created), bob (Cost then Revenue twice), carol (no changes),
// dave (only Cost), erin (an ID differing from Revenue's in case only). S Rev's: frank.
// Archive (change journal off): Old Metric.
inline void describe(TestProject& p)
{
    using testsupport::change;
    const int source = p.source(kSource);
    const auto admin = p.admin(source, kAdmin, kPassword);
    const int project = p.project(source, kProject);
    const auto publicObjects = p.folder(p.root(project), QStringLiteral("Public Objects"));
    const auto metrics = p.folder(publicObjects, QStringLiteral("Metrics"), kMetricsFolder);
    const auto reports = p.folder(publicObjects, QStringLiteral("Reports"));
    const auto add = [&p](const ObjectRef& parent, const QString& name, int subtype, const QString& id,
                          bool hidden = false) {
        return p.object(parent, {.name = name, .subtype = subtype, .id = id,
                                 .description = name + QStringLiteral(" description"), .hidden = hidden});
    };
    const auto revenue = add(metrics, QStringLiteral("Revenue"), 1024, kRevenue);
    const auto cost = add(metrics, QStringLiteral("Cost"), 1024, kCost);
    const auto margin = add(metrics, QStringLiteral("Margin"), 1024, kMargin);
    add(metrics, QStringLiteral("Lonely"), 1024, kLonely);
    p.uses(margin, {revenue, cost});
    const auto salesReport = add(reports, QStringLiteral("Sales Report"), 768, kSalesReport);
    p.uses(salesReport, {margin, revenue});
    const auto hiddenReport = add(reports, QStringLiteral("Hidden Report"), 768, kHiddenReport, true);
    p.uses(hiddenReport, {revenue});
    const auto lockedReport = add(reports, QStringLiteral("Locked Report"), 768, kLockedReport);
    p.uses(lockedReport, {revenue});
    p.deny(lockedReport, {admin});
    const auto shortcut = p.shortcut(reports, revenue, {.name = QStringLiteral("S Rev"), .id = kRevenueShortcut,
                                                        .description = QStringLiteral("Shortcut description")});
    const auto dashboard = add(reports, QStringLiteral("Dashboard"), 14081, kDashboard);
    p.uses(dashboard, {salesReport, shortcut});
    const auto auditReport = add(reports, QStringLiteral("Audit Report"), 768, kAuditReport);
    p.uses(auditReport, {hiddenReport, lockedReport, revenue});

    const QDateTime t0(QDate(2023, 3, 1), QTime(10, 0));
    p.journal(project, {QStringLiteral("alice"), t0, QStringLiteral("PC1"), 4,
                        {change(revenue, 1, {QStringLiteral("created")})}, {}});
    p.journal(project, {QStringLiteral("bob"), t0.addDays(1), QStringLiteral("PC2"), 5,
                        {change(cost, 2, {QStringLiteral("c1"), QStringLiteral("c2")}),
                         change(revenue, 1, {QStringLiteral("r1")}), change(revenue, 2)},
                        {}});
    p.journal(project, {QStringLiteral("carol"), t0.addDays(2), QStringLiteral("PC3"), 99, {}, {revenue}});
    p.journal(project, {QStringLiteral("dave"), t0.addDays(3), QStringLiteral("PC4"), 7, {change(cost, 3)}, {revenue}});
    const testsupport::Change lowerCase{kRevenue.toLower(), 4, 3, {}};
    p.journal(project, {QStringLiteral("erin"), t0.addDays(4), QStringLiteral("PC5"), 4, {lowerCase}, {revenue}});
    p.journal(project, {QStringLiteral("frank"), t0.addDays(5), QStringLiteral("PC6"), 4, {change(shortcut, 1)}, {}});

    const int archive = p.project(source, kNoJournalProject, testsupport::Journal::Off);
    add(p.root(archive), QStringLiteral("Old Metric"), 1024, kNoJournalMetric);
}

inline const TestProject& project()
{
    return TestProject::shared(describe);
}

// A test with the main window shown, the sample project open and every message box recorded.
class ToolWindowTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        project().logIn();
    }
};

} // namespace sample
