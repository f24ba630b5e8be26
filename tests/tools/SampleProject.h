#pragma once
// A small project for the tool tests, built once per test program in a temporary platform
// prefix, and the log-in that opens it. Shared by tests/tools and tests/explorer.
#include <memory>

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "explorer/FrmExplorer_new.h"
#include "listing/RowTypeResolution.h"
#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "repository/RepositoryBuilder.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/MsgBoxRecorder.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"

namespace sample {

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
        const int project = b.addProject(source, kProject);
        const auto root = b.rootFolder(project);
        const auto publicObjects = b.addFolder(root, QStringLiteral("Public Objects"));
        RepositoryBuilder::ObjectSpec folderSpec;
        folderSpec.id = kMetricsFolder;
        const auto metrics = b.addFolder(publicObjects, QStringLiteral("Metrics"), folderSpec);
        const auto reports = b.addFolder(publicObjects, QStringLiteral("Reports"));
        const auto add = [&b](const RepositoryBuilder::ObjectRef& parent, const QString& name, int subtype,
                              const QString& id, bool hidden = false) {
            RepositoryBuilder::ObjectSpec spec;
            spec.name = name;
            spec.subtype = subtype;
            spec.id = id;
            spec.description = name + QStringLiteral(" description");
            spec.hidden = hidden;
            return b.addObject(parent, spec);
        };
        const auto revenue = add(metrics, QStringLiteral("Revenue"), 1024, kRevenue);
        const auto cost = add(metrics, QStringLiteral("Cost"), 1024, kCost);
        const auto margin = add(metrics, QStringLiteral("Margin"), 1024, kMargin);
        add(metrics, QStringLiteral("Lonely"), 1024, kLonely);
        b.addComponent(margin, revenue);
        b.addComponent(margin, cost);
        const auto salesReport = add(reports, QStringLiteral("Sales Report"), 768, kSalesReport);
        b.addComponent(salesReport, margin);
        b.addComponent(salesReport, revenue);
        const auto hiddenReport = add(reports, QStringLiteral("Hidden Report"), 768, kHiddenReport, true);
        b.addComponent(hiddenReport, revenue);
        const auto lockedReport = add(reports, QStringLiteral("Locked Report"), 768, kLockedReport);
        b.addComponent(lockedReport, revenue);
        b.setAccess(lockedReport, admin, 0);
        RepositoryBuilder::ObjectSpec shortcutSpec;
        shortcutSpec.name = QStringLiteral("S Rev");
        shortcutSpec.id = kRevenueShortcut;
        shortcutSpec.description = QStringLiteral("Shortcut description");
        const auto shortcut = b.addShortcut(reports, revenue, shortcutSpec);
        const auto dashboard = add(reports, QStringLiteral("Dashboard"), 14081, kDashboard);
        b.addComponent(dashboard, salesReport);
        b.addComponent(dashboard, shortcut);
        const auto auditReport = add(reports, QStringLiteral("Audit Report"), 768, kAuditReport);
        b.addComponent(auditReport, hiddenReport);
        b.addComponent(auditReport, lockedReport);
        b.addComponent(auditReport, revenue);

        const QDateTime t0(QDate(2023, 3, 1), QTime(10, 0));
        RepositoryBuilder::JournalEntrySpec alice{QStringLiteral("alice"), t0, QStringLiteral("PC1"), 4,
                                                  {RepositoryBuilder::change(revenue, 1, {QStringLiteral("created")})},
                                                  {}};
        b.addJournalEntry(project, alice);
        RepositoryBuilder::JournalEntrySpec bob{
            QStringLiteral("bob"), t0.addDays(1), QStringLiteral("PC2"), 5,
            {RepositoryBuilder::change(cost, 2, {QStringLiteral("c1"), QStringLiteral("c2")}),
             RepositoryBuilder::change(revenue, 1, {QStringLiteral("r1")}), RepositoryBuilder::change(revenue, 2)},
            {}};
        b.addJournalEntry(project, bob);
        RepositoryBuilder::JournalEntrySpec carol{QStringLiteral("carol"), t0.addDays(2), QStringLiteral("PC3"), 99,
                                                  {}, {revenue}};
        b.addJournalEntry(project, carol);
        RepositoryBuilder::JournalEntrySpec dave{QStringLiteral("dave"), t0.addDays(3), QStringLiteral("PC4"), 7,
                                                 {RepositoryBuilder::change(cost, 3)}, {revenue}};
        b.addJournalEntry(project, dave);
        RepositoryBuilder::ChangeSpec lowerCase;
        lowerCase.objectId = kRevenue.toLower();
        lowerCase.objectType = 4;
        lowerCase.changeType = 3;
        RepositoryBuilder::JournalEntrySpec erin{QStringLiteral("erin"), t0.addDays(4), QStringLiteral("PC5"), 4,
                                                 {lowerCase}, {revenue}};
        b.addJournalEntry(project, erin);
        RepositoryBuilder::JournalEntrySpec frank{QStringLiteral("frank"), t0.addDays(5), QStringLiteral("PC6"), 4,
                                                  {RepositoryBuilder::change(shortcut, 1)}, {}};
        b.addJournalEntry(project, frank);

        RepositoryBuilder::ProjectOptions off;
        off.journalEnabled = false;
        const int archive = b.addProject(source, kNoJournalProject, off);
        add(b.rootFolder(archive), QStringLiteral("Old Metric"), 1024, kNoJournalMetric);
        b.finish();
        return true;
    }();
    (void)built;
    static const QString path = dir.path();
    return path;
}

// Logs in as the administrator and opens the project; the session goes into modMain.
inline Ref<ISession> login(const QString& project = kProject)
{
    auto sources = CreateDataSourceEnumerator(prefix());
    sources->Refresh();
    Ref<IDataSource> source;
    for (int i = 1; i <= sources->Count(); ++i) {
        if (sources->Item(i)->Name() == kSource)
            source = sources->Item(i);
    }
    if (!source)
        throw MetadataError(QStringLiteral("sample source missing"));
    source->setAuthMode(AuthMode::Standard);
    source->setLogin(kAdmin);
    source->setPasswd(kPassword);
    source->Init();
    const auto projects = source->Enumerator();
    for (int i = 1; i <= projects->Count(); ++i) {
        const auto candidate = projects->Item(i);
        if (candidate->ProjectName() == project) {
            candidate->setAuthMode(AuthMode::Standard);
            candidate->setLogin(kAdmin);
            candidate->setPasswd(kPassword);
            candidate->Init();
            modMain::objSession = candidate->Session();
            modMain::objProject = candidate;
            modMain::vProjectSource = source;
            modMain::bConnected = true;
            return modMain::objSession;
        }
    }
    throw MetadataError(QStringLiteral("sample project missing"));
}

// Sets the hand-over variables and flags back to a fresh run's.
inline void resetSharedState()
{
    modMain::bGodMode = false;
    modMain::strObjectID.clear();
    modMain::strObjectType.clear();
    modMain::objSelected.reset();
    modMain::objJournalSource.reset();
    modMain::objDepSource.reset();
    modMain::objRelated.reset();
    modMain::objDepTarget.reset();
    modMain::bDependents = false;
    modMain::bSearchOpen = false;
    modMain::bDepOpen = false;
    modMain::bItemSelected = false;
    modMain::bFolderSelected = false;
}

// Unloads every window and lets Qt delete them.
inline void unloadAll()
{
    for (FormBase* form : FormBase::loadedForms())
        form->unloadForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Unloads every window but the main window.
inline void unloadToolWindows()
{
    for (FormBase* form : FormBase::loadedForms()) {
        if (form->widget() != FrmExplorer_new::loadedInstance())
            form->unloadForm();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The header of a sample object, found through the open session.
inline Ref<IObjectInfo> find(const QString& id, int type = 0)
{
    return as<IObjectInfo>(modMain::objSession->ObjectSource()->FindObject(id, type)->Definition());
}

// A test with the main window shown, the sample project open and every message box recorded.
class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        static const auto session = login();
        modMain::objSession = session;
        main = FrmExplorer_new::instance();
        main->show();
        main->listView()->listModel()->clear();
    }
    void TearDown() override
    {
        unloadAll();
        resetSharedState();
    }

    // A row of the main list for the object, as the folder contents list writes it.
    int addMainRow(const QString& id)
    {
        const auto object = find(id);
        const RowType type = ResolveRowType(*object);
        const QString typeText = object->Type() == ObjectType::Folder ? QStringLiteral("Folder") : type.typeName;
        ReportListModel* model = main->listView()->listModel();
        model->append({ListedName(*object), typeText, object->Description(), object->ID(),
                       QString::number(object->Type()), QString()},
                      type.iconKey);
        return model->count();
    }
    // A click on a row of the main list.
    void clickMainRow(int position)
    {
        main->listView()->selectPosition(position);
        main->ListView1_ItemClick();
    }
    void selectMainRow(const QString& id) { clickMainRow(addMainRow(id)); }

    FrmExplorer_new* main = nullptr;
    MsgBoxRecorder boxes;
};

} // namespace sample
