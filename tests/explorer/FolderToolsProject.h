#pragma once
// A project laid out for the folder tools: folders of mixed types, prompts, filtered objects,
// an empty folder and folders with journals. Built once per test program; the fixture shows the
// main window with this project open and every message box recorded.
#include <QDateTime>

#include "WindowTest.h"

namespace folderproject {

inline const QString kSource = QStringLiteral("Folder Source");
inline const QString kProject = QStringLiteral("Counts");
inline const QString kJournalOff = QStringLiteral("Quiet");
inline const QString kUser = QStringLiteral("admin");
inline const QString kPassword = QStringLiteral("secret");

inline const QString kMixed = QStringLiteral("CCCC0000000000000000000000000001");
inline const QString kSub = QStringLiteral("CCCC0000000000000000000000000002");
inline const QString kPrompts = QStringLiteral("CCCC0000000000000000000000000003");
inline const QString kFiltered = QStringLiteral("CCCC0000000000000000000000000004");
inline const QString kEmpty = QStringLiteral("CCCC0000000000000000000000000005");
inline const QString kJournals = QStringLiteral("CCCC0000000000000000000000000006");
inline const QString kNoJournals = QStringLiteral("CCCC0000000000000000000000000007");
inline const QString kQuietFolder = QStringLiteral("CCCC0000000000000000000000000008");
inline const QString kAlpha = QStringLiteral("DDDD0000000000000000000000000001");
inline const QString kLocked = QStringLiteral("DDDD0000000000000000000000000002");
inline const QString kHidden = QStringLiteral("DDDD0000000000000000000000000003");
inline const QString kAlphaShortcut = QStringLiteral("DDDD0000000000000000000000000004");
inline const QString kBeta = QStringLiteral("DDDD0000000000000000000000000005");

inline const QDateTime kT0(QDate(2024, 5, 6), QTime(9, 30));

// A folder lists its sub-folders first, then its objects by name; the names fix the order.
// Counts (root)
//   Mixed: Sub (folder, holding M4), metric, shortcut to it, filter, metric, shortcut, metric
//   Prompts: Text Prompt, Date Prompt, a shortcut to the date prompt, Prompt Answer
//   Filtered: Hidden Metric (hidden), Locked Metric (no access)
//   Empty
//   Journals: Alpha (2 entries), Bolted (no access, 1 entry), Cloaked (hidden grid, 1 entry),
//             Dash (shortcut to Alpha, its own entry), Empty Journal (no entries)
//   No Journals: Beta Too (no entries)
// Quiet (change journal off): Old (folder holding one metric)
inline void describe(testsupport::TestProject& p)
{
    using testsupport::change;
    const int source = p.source(kSource);
    const auto admin = p.admin(source, kUser, kPassword);
    const int project = p.project(source, kProject);
    const auto root = p.root(project);

    const auto mixed = p.folder(root, QStringLiteral("Mixed"), kMixed);
    const auto sub = p.folder(mixed, QStringLiteral("Sub"), kSub);
    p.object(sub, QStringLiteral("M4"), 1024);
    const auto m1 = p.object(mixed, QStringLiteral("A metric"), 1024);
    p.shortcut(mixed, m1, QStringLiteral("B shortcut"));
    p.object(mixed, QStringLiteral("C filter"), 256);
    const auto m2 = p.object(mixed, QStringLiteral("D metric"), 1024);
    p.shortcut(mixed, m2, QStringLiteral("E shortcut"));
    p.object(mixed, QStringLiteral("F metric"), 1024);

    const auto prompts = p.folder(root, QStringLiteral("Prompts"), kPrompts);
    p.object(prompts, QStringLiteral("P1 Region"), 2563);
    const auto date = p.object(prompts, QStringLiteral("P2 Day"), 2565);
    p.shortcut(prompts, date, QStringLiteral("P3 Day"));
    p.object(prompts, QStringLiteral("P4 Answer"), 15360);

    const auto filtered = p.folder(root, QStringLiteral("Filtered"), kFiltered);
    p.object(filtered, {.name = QStringLiteral("Hidden Metric"), .subtype = 1024, .hidden = true});
    p.deny(p.object(filtered, QStringLiteral("Locked Metric"), 1024), {admin});

    p.folder(root, QStringLiteral("Empty"), kEmpty);

    const auto journals = p.folder(root, QStringLiteral("Journals"), kJournals);
    const auto alpha = p.object(journals, QStringLiteral("Alpha"), 1024, kAlpha);
    const auto lockedJournal = p.object(journals, QStringLiteral("Bolted"), 1024, kLocked);
    p.deny(lockedJournal, {admin});
    const auto hidden =
        p.object(journals, {.name = QStringLiteral("Cloaked"), .subtype = 768, .id = kHidden, .hidden = true});
    const auto alphaShortcut = p.shortcut(journals, alpha, QStringLiteral("Dash"), kAlphaShortcut);
    p.object(journals, QStringLiteral("Empty Journal"), 1024, kBeta);
    const auto noJournals = p.folder(root, QStringLiteral("No Journals"), kNoJournals);
    p.object(noJournals, QStringLiteral("Beta Too"), 1024);

    p.journal(project,
              {QStringLiteral("ann"), kT0, QStringLiteral("PC1"), 4, {change(alpha, 1, {QStringLiteral("made")})}, {}});
    p.journal(project, {QStringLiteral("ben"), kT0.addDays(1), QStringLiteral("PC2"), 4,
                        {change(lockedJournal, 1, {QStringLiteral("first")}),
                         change(alpha, 2, {QStringLiteral("second")})},
                        {alpha, lockedJournal}});
    p.journal(project, {QStringLiteral("cat"), kT0.addDays(2), QStringLiteral("PC3"), 4, {change(hidden, 1)}, {}});
    p.journal(project,
              {QStringLiteral("dan"), kT0.addDays(3), QStringLiteral("PC4"), 4, {change(alphaShortcut, 1)}, {}});

    const int quiet = p.project(source, kJournalOff, testsupport::Journal::Off);
    const auto old = p.folder(p.root(quiet), QStringLiteral("Old"), kQuietFolder);
    p.object(old, QStringLiteral("Old Metric"), 1024);
}

inline const testsupport::TestProject& project()
{
    return testsupport::TestProject::shared(describe);
}

inline Ref<ISession> open(const QString& projectName)
{
    return project().open({.project = projectName});
}

// The main window with the folder project open.
class FolderToolTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        project().logIn();
    }
};

} // namespace folderproject
