#pragma once
// A small project for the tracker's tests: one object of every listed type, a shortcut, facts
// with one and three tables, and creation and modification times at the edges of the days the
// tests search. Laid out once per test program.
#include <QDateEdit>
#include <QDateTime>
#include <QJsonArray>
#include <QListWidget>
#include <QRadioButton>

#include "WindowTest.h"
#include "tracker/frmObjectTracker.h"

namespace trackerproject {

inline const QString kSource = QStringLiteral("Tracker Source");
inline const QString kProject = QStringLiteral("Tracker");
inline const QString kAdmin = QStringLiteral("admin");
inline const QString kPassword = QStringLiteral("secret");

inline const QString kRevenue = QStringLiteral("CCCC0000000000000000000000000001");
inline const QString kShortcut = QStringLiteral("CCCC0000000000000000000000000002");
inline const QString kRevenueFact = QStringLiteral("CCCC0000000000000000000000000003");
inline const QString kHiddenReport = QStringLiteral("CCCC0000000000000000000000000004");

// Times far from every searched day.
inline const QDateTime kOld(QDate(2023, 6, 1), QTime(10, 0));
inline const QDateTime kOldModified(QDate(2023, 6, 2), QTime(10, 0));

// Tracker
//   Objects: Attr (created 5 March 2024 00:00, modified 1 April 08:00), Consol (created 5 March
//   23:59:59, modified 1 April 23:59:59), Doc (created 6 March 00:00, modified 2 April 00:00),
//   Early (report, created 4 March 23:59:59, modified 31 March 23:59:59), Drill, Revenue Fact
//   (tables T1, T2, T3), Cost Fact (T1), Flt, Hier, Revenue (metric, owner admin, two comments,
//   version V1), Revenue Shortcut, Prm, Hidden Report (hidden), T1, T2, T3, Tmpl.
// Everything not named with a time: created kOld, modified kOldModified.
// Dependents: Hidden Report uses Revenue and Revenue Fact; Revenue uses Revenue Fact.
inline void describe(testsupport::TestProject& p)
{
    const int source = p.source(kSource);
    const auto admin = p.admin(source, kAdmin, kPassword);
    p.project(source, QStringLiteral("Other"));
    const int project = p.project(source, kProject);
    const auto folder =
        p.folder(p.root(project), QStringLiteral("Objects"), {.created = kOld, .modified = kOldModified});
    const auto add = [&](const QString& name, int subtype, QDateTime created = kOld, QDateTime modified = kOldModified,
                         const QString& id = {}) {
        return p.object(folder, {.name = name, .subtype = subtype, .id = id,
                                 .description = name + QStringLiteral(" description"), .created = created,
                                 .modified = modified});
    };
    const auto day = [](int month, int day, QTime time) { return QDateTime(QDate(2024, month, day), time); };
    add(QStringLiteral("Attr"), 3072, day(3, 5, QTime(0, 0)), day(4, 1, QTime(8, 0)));
    add(QStringLiteral("Consol"), 12032, day(3, 5, QTime(23, 59, 59)), day(4, 1, QTime(23, 59, 59)));
    add(QStringLiteral("Doc"), 14081, day(3, 6, QTime(0, 0)), day(4, 2, QTime(0, 0)));
    add(QStringLiteral("Early"), 768, day(3, 4, QTime(23, 59, 59)), day(3, 31, QTime(23, 59, 59)));
    add(QStringLiteral("Drill"), 14336);
    const auto t1 = add(QStringLiteral("T1"), 3840);
    const auto t2 = add(QStringLiteral("T2"), 3840);
    const auto t3 = add(QStringLiteral("T3"), 3840);
    const auto revenueFact = add(QStringLiteral("Revenue Fact"), 3328, kOld, kOldModified, kRevenueFact);
    p.define(revenueFact, {{"tables", QJsonArray{t1.id, t2.id, t3.id}}, {"expression", "REVENUE_AMT"}});
    const auto costFact = add(QStringLiteral("Cost Fact"), 3328);
    p.define(costFact, {{"tables", QJsonArray{t1.id}}, {"expression", "COST_AMT"}});
    add(QStringLiteral("Flt"), 256);
    add(QStringLiteral("Hier"), 3584);
    const auto revenue = p.object(folder, {.name = QStringLiteral("Revenue"), .subtype = 1024, .id = kRevenue,
                                           .description = QStringLiteral("Revenue description"),
                                           .created = QDateTime(QDate(2023, 7, 1), QTime(14, 30)),
                                           .modified = QDateTime(QDate(2023, 7, 2), QTime(0, 0)),
                                           .versionId = QStringLiteral("V1"),
                                           .owner = admin,
                                           .comments = {QStringLiteral("first comment"),
                                                        QStringLiteral("second comment")}});
    p.uses(revenue, {revenueFact});
    p.shortcut(folder, revenue, {.name = QStringLiteral("Revenue Shortcut"), .id = kShortcut,
                                 .description = QStringLiteral("Shortcut description"), .created = kOld,
                                 .modified = kOldModified});
    add(QStringLiteral("Prm"), 2560);
    const auto hidden = p.object(folder, {.name = QStringLiteral("Hidden Report"), .subtype = 768, .id = kHiddenReport,
                                          .created = kOld, .modified = kOldModified, .hidden = true});
    p.uses(hidden, {revenue, revenueFact});
    add(QStringLiteral("Tmpl"), 512);
}

inline const testsupport::TestProject& project()
{
    return testsupport::TestProject::shared(describe);
}

// Chooses "Custom" and selects the type rows.
inline void custom(frmObjectTracker& t, std::initializer_list<int> rows)
{
    t.optCustom()->setChecked(true);
    for (int row : rows)
        t.listObjType()->item(row)->setSelected(true);
}

// Chooses a date criterion ("Created" or "Modified"), "Fixed" or "Interval", and the dates.
inline void dates(frmObjectTracker& t, QRadioButton* which, bool interval, QDate from, QDate to = {})
{
    which->setChecked(true);
    (interval ? t.optInterval() : t.optFixed())->setChecked(true);
    t.dateFrom()->setDate(from);
    if (to.isValid())
        t.dateTo()->setDate(to);
}

// The main window shown, the project open, the tracker opened from the main window's button and
// every message box recorded.
class TrackerTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        project().logIn({.project = kProject});
        main->Toolbar4_ButtonClick();
        tracker = frmObjectTracker::loadedInstance();
        ASSERT_NE(tracker, nullptr);
    }

    frmObjectTracker* tracker = nullptr;
};

} // namespace trackerproject
