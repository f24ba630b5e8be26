#pragma once
// A small project for the tracker's tests: one object of every listed type, a shortcut, facts
// with one and three tables, and creation and modification times at the edges of the days the
// tests search. Built once per test program in a temporary platform prefix.
#include <memory>

#include <QCoreApplication>
#include <QDateTime>
#include <QDateEdit>
#include <QEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "explorer/FrmExplorer_new.h"
#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "repository/RepositoryBuilder.h"
#include "tracker/frmObjectTracker.h"
#include "ui/Form.h"
#include "ui/MsgBoxRecorder.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"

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
inline const QString& prefix()
{
    static QTemporaryDir dir;
    static const bool built = [] {
        RepositoryBuilder b(dir.path());
        const int source = b.addSource(kSource);
        RepositoryBuilder::UserOptions adminOptions;
        adminOptions.password = kPassword;
        adminOptions.admin = true;
        const auto admin = b.addUser(source, kAdmin, adminOptions);
        b.addProject(source, QStringLiteral("Other"));
        const int project = b.addProject(source, kProject);
        RepositoryBuilder::ObjectSpec folderSpec;
        folderSpec.created = kOld;
        folderSpec.modified = kOldModified;
        const auto folder = b.addFolder(b.rootFolder(project), QStringLiteral("Objects"), folderSpec);
        const auto add = [&](const QString& name, int subtype, QDateTime created = kOld,
                             QDateTime modified = kOldModified, const QString& id = {}) {
            RepositoryBuilder::ObjectSpec spec;
            spec.name = name;
            spec.subtype = subtype;
            spec.id = id;
            spec.created = created;
            spec.modified = modified;
            spec.description = name + QStringLiteral(" description");
            return b.addObject(folder, spec);
        };
        add(QStringLiteral("Attr"), 3072, QDateTime(QDate(2024, 3, 5), QTime(0, 0)),
            QDateTime(QDate(2024, 4, 1), QTime(8, 0)));
        add(QStringLiteral("Consol"), 12032, QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)),
            QDateTime(QDate(2024, 4, 1), QTime(23, 59, 59)));
        add(QStringLiteral("Doc"), 14081, QDateTime(QDate(2024, 3, 6), QTime(0, 0)),
            QDateTime(QDate(2024, 4, 2), QTime(0, 0)));
        add(QStringLiteral("Early"), 768, QDateTime(QDate(2024, 3, 4), QTime(23, 59, 59)),
            QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
        add(QStringLiteral("Drill"), 14336);
        const auto t1 = add(QStringLiteral("T1"), 3840);
        const auto t2 = add(QStringLiteral("T2"), 3840);
        const auto t3 = add(QStringLiteral("T3"), 3840);
        const auto revenueFact = add(QStringLiteral("Revenue Fact"), 3328, kOld, kOldModified, kRevenueFact);
        b.setDefinition(revenueFact, QStringLiteral(R"({"tables": ["%1", "%2", "%3"], "expression": "REVENUE_AMT"})")
                                         .arg(t1.id, t2.id, t3.id));
        const auto costFact = add(QStringLiteral("Cost Fact"), 3328);
        b.setDefinition(costFact, QStringLiteral(R"({"tables": ["%1"], "expression": "COST_AMT"})").arg(t1.id));
        add(QStringLiteral("Flt"), 256);
        add(QStringLiteral("Hier"), 3584);
        RepositoryBuilder::ObjectSpec revenueSpec;
        revenueSpec.name = QStringLiteral("Revenue");
        revenueSpec.subtype = 1024;
        revenueSpec.id = kRevenue;
        revenueSpec.description = QStringLiteral("Revenue description");
        revenueSpec.created = QDateTime(QDate(2023, 7, 1), QTime(14, 30));
        revenueSpec.modified = QDateTime(QDate(2023, 7, 2), QTime(0, 0));
        revenueSpec.versionId = QStringLiteral("V1");
        revenueSpec.owner = admin;
        revenueSpec.comments = {QStringLiteral("first comment"), QStringLiteral("second comment")};
        const auto revenue = b.addObject(folder, revenueSpec);
        b.addComponent(revenue, revenueFact);
        RepositoryBuilder::ObjectSpec shortcutSpec;
        shortcutSpec.name = QStringLiteral("Revenue Shortcut");
        shortcutSpec.id = kShortcut;
        shortcutSpec.description = QStringLiteral("Shortcut description");
        shortcutSpec.created = kOld;
        shortcutSpec.modified = kOldModified;
        b.addShortcut(folder, revenue, shortcutSpec);
        add(QStringLiteral("Prm"), 2560);
        RepositoryBuilder::ObjectSpec hiddenSpec;
        hiddenSpec.name = QStringLiteral("Hidden Report");
        hiddenSpec.subtype = 768;
        hiddenSpec.id = kHiddenReport;
        hiddenSpec.hidden = true;
        hiddenSpec.created = kOld;
        hiddenSpec.modified = kOldModified;
        const auto hidden = b.addObject(folder, hiddenSpec);
        b.addComponent(hidden, revenue);
        b.addComponent(hidden, revenueFact);
        add(QStringLiteral("Tmpl"), 512);
        b.finish();
        return true;
    }();
    (void)built;
    static const QString path = dir.path();
    return path;
}

// Logs in as the administrator and opens the project, leaving modMain as the login dialog does.
inline void login()
{
    auto sources = CreateDataSourceEnumerator(prefix());
    sources->Refresh();
    Ref<IDataSource> source;
    for (int i = 1; i <= sources->Count(); ++i)
        if (sources->Item(i)->Name() == kSource)
            source = sources->Item(i);
    ASSERT_TRUE(source);
    source->setAuthMode(AuthMode::Standard);
    source->setLogin(kAdmin);
    source->setPasswd(kPassword);
    source->Init();
    const auto projects = source->Enumerator();
    for (int i = 1; i <= projects->Count(); ++i) {
        const auto project = projects->Item(i);
        if (project->ProjectName() != kProject)
            continue;
        project->setAuthMode(AuthMode::Standard);
        project->setLogin(kAdmin);
        project->setPasswd(kPassword);
        project->Init();
        modMain::vProjectSource = source;
        modMain::vProjectIndex = i;
        modMain::objProject = project;
        modMain::objSession = project->Session();
        modMain::bConnected = true;
        return;
    }
    FAIL() << "project missing";
}

inline void unloadAll()
{
    for (FormBase* form : FormBase::loadedForms())
        form->unloadForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The header of an object, found through the open session.
inline Ref<IObjectInfo> find(const QString& id)
{
    return as<IObjectInfo>(modMain::objSession->ObjectSource()->FindObject(id, 0)->Definition());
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
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modMain::bGodMode = false;
        if (!modMain::objSession)
            login();
        main = FrmExplorer_new::instance();
        main->show();
        main->Toolbar4_ButtonClick();
        tracker = frmObjectTracker::loadedInstance();
        ASSERT_NE(tracker, nullptr);
    }
    void TearDown() override { unloadAll(); }

    // One column of a list, top row first.
    static QStringList column(const ReportListView* list, int column)
    {
        QStringList texts;
        for (int i = 1; i <= list->listModel()->count(); ++i)
            texts << list->listModel()->text(i, column);
        return texts;
    }

    FrmExplorer_new* main = nullptr;
    frmObjectTracker* tracker = nullptr;
    MsgBoxRecorder boxes;
};

} // namespace trackerproject
