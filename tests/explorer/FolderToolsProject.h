#pragma once
// A project laid out for the folder tools: folders of mixed types, prompts, filtered objects,
// an empty folder and folders with journals. Built once per test program; the fixture shows the
// main window with this project open and every message box recorded.
#include <QDateTime>
#include <QTemporaryDir>

#include "Login.h"
#include "repository/RepositoryBuilder.h"
#include "tools/SampleProject.h"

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
inline const QString& prefix()
{
    static QTemporaryDir dir;
    static const bool built = [] {
        RepositoryBuilder b(dir.path());
        const int source = b.addSource(kSource);
        RepositoryBuilder::UserOptions options;
        options.password = kPassword;
        options.admin = true;
        const auto admin = b.addUser(source, kUser, options);
        const int project = b.addProject(source, kProject);
        const auto root = b.rootFolder(project);
        const auto folder = [&b](const RepositoryBuilder::ObjectRef& parent, const QString& name, const QString& id) {
            RepositoryBuilder::ObjectSpec spec;
            spec.id = id;
            return b.addFolder(parent, name, spec);
        };
        const auto object = [&b](const RepositoryBuilder::ObjectRef& parent, const QString& name, int subtype,
                                 const QString& id = {}, bool hidden = false) {
            RepositoryBuilder::ObjectSpec spec;
            spec.name = name;
            spec.subtype = subtype;
            spec.id = id;
            spec.hidden = hidden;
            return b.addObject(parent, spec);
        };
        const auto shortcut = [&b](const RepositoryBuilder::ObjectRef& parent, const RepositoryBuilder::ObjectRef& target,
                                   const QString& name, const QString& id = {}) {
            RepositoryBuilder::ObjectSpec spec;
            spec.name = name;
            spec.id = id;
            return b.addShortcut(parent, target, spec);
        };

        const auto mixed = folder(root, QStringLiteral("Mixed"), kMixed);
        const auto sub = folder(mixed, QStringLiteral("Sub"), kSub);
        object(sub, QStringLiteral("M4"), 1024);
        const auto m1 = object(mixed, QStringLiteral("A metric"), 1024);
        shortcut(mixed, m1, QStringLiteral("B shortcut"));
        object(mixed, QStringLiteral("C filter"), 256);
        const auto m2 = object(mixed, QStringLiteral("D metric"), 1024);
        shortcut(mixed, m2, QStringLiteral("E shortcut"));
        object(mixed, QStringLiteral("F metric"), 1024);

        const auto prompts = folder(root, QStringLiteral("Prompts"), kPrompts);
        object(prompts, QStringLiteral("P1 Region"), 2563);
        const auto date = object(prompts, QStringLiteral("P2 Day"), 2565);
        shortcut(prompts, date, QStringLiteral("P3 Day"));
        object(prompts, QStringLiteral("P4 Answer"), 15360);

        const auto filtered = folder(root, QStringLiteral("Filtered"), kFiltered);
        object(filtered, QStringLiteral("Hidden Metric"), 1024, {}, true);
        const auto locked = object(filtered, QStringLiteral("Locked Metric"), 1024);
        b.setAccess(locked, admin, 0);

        folder(root, QStringLiteral("Empty"), kEmpty);

        const auto journals = folder(root, QStringLiteral("Journals"), kJournals);
        const auto alpha = object(journals, QStringLiteral("Alpha"), 1024, kAlpha);
        const auto lockedJournal = object(journals, QStringLiteral("Bolted"), 1024, kLocked);
        b.setAccess(lockedJournal, admin, 0);
        const auto hidden = object(journals, QStringLiteral("Cloaked"), 768, kHidden, true);
        const auto alphaShortcut = shortcut(journals, alpha, QStringLiteral("Dash"), kAlphaShortcut);
        const auto beta = object(journals, QStringLiteral("Empty Journal"), 1024, kBeta);
        (void)beta;
        const auto noJournals = folder(root, QStringLiteral("No Journals"), kNoJournals);
        object(noJournals, QStringLiteral("Beta Too"), 1024);

        using RB = RepositoryBuilder;
        b.addJournalEntry(project, RB::JournalEntrySpec{QStringLiteral("ann"), kT0, QStringLiteral("PC1"), 4,
                                                        {RB::change(alpha, 1, {QStringLiteral("made")})}, {}});
        b.addJournalEntry(project, RB::JournalEntrySpec{QStringLiteral("ben"), kT0.addDays(1), QStringLiteral("PC2"), 4,
                                                        {RB::change(lockedJournal, 1, {QStringLiteral("first")}),
                                                         RB::change(alpha, 2, {QStringLiteral("second")})},
                                                        {alpha, lockedJournal}});
        b.addJournalEntry(project, RB::JournalEntrySpec{QStringLiteral("cat"), kT0.addDays(2), QStringLiteral("PC3"), 4,
                                                        {RB::change(hidden, 1)}, {}});
        b.addJournalEntry(project, RB::JournalEntrySpec{QStringLiteral("dan"), kT0.addDays(3), QStringLiteral("PC4"), 4,
                                                        {RB::change(alphaShortcut, 1)}, {}});

        RepositoryBuilder::ProjectOptions off;
        off.journalEnabled = false;
        const int quiet = b.addProject(source, kJournalOff, off);
        const auto old = folder(b.rootFolder(quiet), QStringLiteral("Old"), kQuietFolder);
        object(old, QStringLiteral("Old Metric"), 1024);
        b.finish();
        return true;
    }();
    (void)built;
    static const QString path = dir.path();
    return path;
}

inline Ref<ISession> open(const QString& project)
{
    return testsupport::OpenSession({prefix(), kSource, project, kUser, kPassword});
}

// The main window with the folder project open.
class FolderToolTest : public sample::ToolWindowTest {
protected:
    void SetUp() override
    {
        sample::ToolWindowTest::SetUp();
        static const auto session = open(kProject);
        modMain::objSession = session;
    }

    // A folder chosen in the tree, as the node click leaves it.
    void chooseTreeFolder(const QString& id)
    {
        modMain::bFolderSelected = true;
        main->setCurrentID(id);
        main->setFolderToolsEnabled(true);
    }
    // A folder row clicked in the list of its parent.
    void chooseFolderRow(const QString& parentId, const QString& id)
    {
        chooseTreeFolder(parentId);
        clickMainRow(addMainRow(id));
    }
};

} // namespace folderproject
