#pragma once
// A small project whose repository file can be changed under a running program: objects and
// folders deleted or given another ID, the root taken away, rights changed, and definitions that
// miss their parts. Each test lays out its own copy, so it may spoil it freely through the test
// project's changes, which another user's client would make while the program keeps its own
// connection open.
#include <QString>

#include "TestProject.h"

namespace faulty {

inline const QString kSource = QStringLiteral("Faulty Source");
inline const QString kProject = QStringLiteral("Faults");
inline const QString kAdmin = QStringLiteral("admin");
inline const QString kUser = QStringLiteral("joe");
// Every user's password is the user's name followed by "-pw".
QString passwordOf(const QString& user);

// Folders.
inline const QString kPublic = QStringLiteral("FA000000000000000000000000000001");
inline const QString kMetrics = QStringLiteral("FA000000000000000000000000000002");
inline const QString kReports = QStringLiteral("FA000000000000000000000000000003");
inline const QString kDrafts = QStringLiteral("FA000000000000000000000000000004");
inline const QString kBroken = QStringLiteral("FA000000000000000000000000000005");
inline const QString kSchema = QStringLiteral("FA000000000000000000000000000006");
// Sound objects.
inline const QString kRevenue = QStringLiteral("FB000000000000000000000000000001");
inline const QString kCost = QStringLiteral("FB000000000000000000000000000002");
inline const QString kMargin = QStringLiteral("FB000000000000000000000000000003");
inline const QString kRevenueShortcut = QStringLiteral("FB000000000000000000000000000004");
inline const QString kSalesReport = QStringLiteral("FB000000000000000000000000000005");
inline const QString kDraft = QStringLiteral("FB000000000000000000000000000006");
inline const QString kRegion = QStringLiteral("FB000000000000000000000000000007");
inline const QString kLookupTable = QStringLiteral("FB000000000000000000000000000008");
inline const QString kWhole = QStringLiteral("FB000000000000000000000000000009");
// Definitions missing their parts, all in the folder "Broken".
inline const QString kLevelGap = QStringLiteral("FC000000000000000000000000000001");      // a transformation unit without its transformation
inline const QString kBareMetric = QStringLiteral("FC000000000000000000000000000002");    // a metric without a definition
inline const QString kEmptyPrompt = QStringLiteral("FC000000000000000000000000000003");   // a prompt without components
inline const QString kOrphan = QStringLiteral("FC000000000000000000000000000004");        // an attribute whose parent has no children collection
inline const QString kChildless = QStringLiteral("FC000000000000000000000000000005");     // that parent
inline const QString kDangling = QStringLiteral("FC000000000000000000000000000006");      // a shortcut whose target is gone
inline const QString kTargetless = QStringLiteral("FC000000000000000000000000000007");    // a shortcut that names no target

// Faults
//   Public
//     Metrics: Cost, Margin (uses Revenue and Cost), Revenue (journal: ann, bob), S Rev (shortcut to Revenue)
//     Reports: Drafts (folder: Draft, a metric), Sales Report (grid, uses Margin, Revenue and S Rev)
//   Broken: Childless Parent, Bare Metric, Dangling, Empty Prompt, Level Gap, Orphan Child, Targetless,
//           Whole Metric (sound, for comparison)
//   Schema: LU_REGION (table), Region (attribute)
void describe(testsupport::TestProject& p);

} // namespace faulty
