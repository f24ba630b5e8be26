// The folder tools of the main toolbar: which folder they act on, the empty folder, the captions
// and the failures.
#include <QProgressBar>

#include <gtest/gtest.h>

#include "documentation/frmDocumentation.h"
#include "explorer/FolderSelection.h"
#include "explorer/FolderTools.h"
#include "explorer/FolderToolsProject.h"
#include "metadata/modMain.h"
#include "tools/JournalRequest.h"
#include "tools/frmAnalyze.h"
#include "tools/frmDocumentationJournal.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/WaitCursor.h"

namespace {

using namespace folderproject;

// Drives FolderTools::ButtonClick with toolbar positions and checks what it leaves behind: the
// tool window loaded, the folder handed over in modMain, the recorded message boxes, the wait
// pointer and the progress bar. A click carries no folder of its own, so a test first sets the
// selection through chooseTreeFolder or chooseFolderRow. Message boxes pile up within a test,
// which is why loops clear them before each click. Tool windows stay loaded between clicks unless
// a test unloads them, and some tests rely on that to see a window reused.
constexpr int kDocumentation = 12;
constexpr int kTypeCount = 13;
constexpr int kFolderJournal = 14;

class FolderToolsTest : public FolderToolTest {
protected:
    // Called after a click has returned, whether it opened a window, showed a message or failed. A
    // failure is reported at the lines in here, so callers in a loop need SCOPED_TRACE to tell
    // which button it was.
    void expectPutBack()
    {
        EXPECT_FALSE(isWaitCursorShown());
        EXPECT_FALSE(main->progressBar()->isVisible());
    }
    // Has to name every window the three positions can open. One that is left out would let the
    // "no window opened" checks pass wrongly.
    static bool anyToolWindowLoaded()
    {
        return frmDocumentation::isLoaded() || frmAnalyze::isLoaded() || frmDocumentationJournal::isLoaded();
    }
};

TEST_F(FolderToolsTest, AFolderChosenInTheTreeIsTheOneCounted)
{
    chooseTreeFolder(kMixed);
    FolderTools::ButtonClick(*main, kTypeCount);
    frmAnalyze* count = frmAnalyze::loadedInstance();
    // Fatal, because the pointer is dereferenced in the lines below.
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->windowTitle(), QStringLiteral("Object type count"));
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->folderName(), QStringLiteral("Mixed"));
    EXPECT_EQ(modMain::strObjectID, kMixed);
    // The type code is text, and a folder chosen in the tree gets the same "8" that a folder row
    // carries in the list.
    EXPECT_EQ(modMain::strObjectType, QStringLiteral("8"));
    ASSERT_TRUE(modMain::objFolderItems);
    EXPECT_EQ(FolderSelection::Name(*modMain::objFolderItems), QStringLiteral("Mixed"));
    EXPECT_TRUE(boxes.empty());
    expectPutBack();
}

TEST_F(FolderToolsTest, AFolderRowClickedInTheListIsTheSubFolderNotTheListedOne)
{
    // The first id is the folder being listed, the second the row clicked in it. Both are folders,
    // so only the name and id below tell which one was taken.
    chooseFolderRow(kMixed, kSub);
    FolderTools::ButtonClick(*main, kTypeCount);
    ASSERT_TRUE(frmAnalyze::isLoaded());
    EXPECT_EQ(frmAnalyze::loadedInstance()->folderName(), QStringLiteral("Sub"));
    EXPECT_EQ(modMain::strObjectID, kSub);
}

TEST_F(FolderToolsTest, WithoutAFolderFlagTheSelectedRowIsTaken)
{
    clickMainRow(addMainRow(kMixed));
    // Must come after the click, since clicking a folder row sets this flag. With it cleared,
    // Choose has to fall back on the selected row.
    modMain::bFolderSelected = false;
    ASSERT_TRUE(FolderSelection::Choose(*main));
    EXPECT_EQ(modMain::strObjectID, kMixed);
    EXPECT_EQ(modMain::strObjectType, QStringLiteral("8"));
}

TEST_F(FolderToolsTest, NothingChosenDoesNothing)
{
    // A marker value: if a click without a selection wrote any id, even an empty one, the
    // comparison after the loop would fail.
    modMain::strObjectID = QStringLiteral("before");
    for (int button : {kDocumentation, kTypeCount, kFolderJournal}) {
        FolderTools::ButtonClick(*main, button);
        EXPECT_FALSE(anyToolWindowLoaded()) << button;
    }
    EXPECT_EQ(modMain::strObjectID, QStringLiteral("before"));
    EXPECT_TRUE(boxes.empty());
    expectPutBack();
}

TEST_F(FolderToolsTest, AnEmptyFolderOpensNoWindowAndKeepsTheFolder)
{
    for (int button : {kDocumentation, kTypeCount, kFolderJournal}) {
        SCOPED_TRACE(button);
        // Drops the collection of the previous pass, so the one found at the end of this pass must
        // come from this click.
        modMain::objFolderItems.reset();
        boxes.clear();
        chooseTreeFolder(kEmpty);
        FolderTools::ButtonClick(*main, button);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("No objects found in folder Empty"));
        EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
        EXPECT_EQ(boxes.last().icon, MsgIcon::None);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Ordavel"));
        EXPECT_FALSE(anyToolWindowLoaded());
        // An empty folder hands over a collection with a count of 0, not a null reference. The
        // null check is fatal because the next line dereferences it.
        ASSERT_TRUE(modMain::objFolderItems);
        EXPECT_EQ(modMain::objFolderItems->Count(), 0);
        expectPutBack();
    }
}

TEST_F(FolderToolsTest, AFolderOfFilteredObjectsIsNotEmpty)
{
    // This folder holds one hidden metric and one the user has no access to. They still count as
    // content when the button decides whether to open the window, so the click gets past the "No
    // objects found" message.
    chooseTreeFolder(kFiltered);
    FolderTools::ButtonClick(*main, kTypeCount);
    ASSERT_TRUE(frmAnalyze::isLoaded());
    // The window applies its own filter and says so.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Empty folder."));
}

TEST_F(FolderToolsTest, DocumentationIsCaptionedWithTheQuotedFolderName)
{
    chooseTreeFolder(kMixed);
    FolderTools::ButtonClick(*main, kDocumentation);
    ASSERT_TRUE(frmDocumentation::isLoaded());
    EXPECT_EQ(frmDocumentation::loadedInstance()->windowTitle(), QStringLiteral("Documentation for objects in folder 'Mixed'"));
    EXPECT_TRUE(frmDocumentation::loadedInstance()->isVisible());
    expectPutBack();
}

TEST_F(FolderToolsTest, TheFolderJournalCaptionIsTheSameFromTheTreeAndFromTheList)
{
    const QString expected = QStringLiteral("Change Journal Documentation for objects in Folder 'Journals'");
    chooseTreeFolder(kJournals);
    // Old text is put in first, so an empty status text afterwards proves it was cleared rather
    // than never set.
    main->setStatusText(QStringLiteral("old"));
    FolderTools::ButtonClick(*main, kFolderJournal);
    ASSERT_TRUE(frmDocumentationJournal::isLoaded());
    EXPECT_EQ(frmDocumentationJournal::loadedInstance()->windowTitle(), expected);
    EXPECT_TRUE(frmDocumentationJournal::loadedInstance()->isVisible());
    // The window empties the opener's "Please be patient..." while it loads.
    EXPECT_EQ(main->statusText(), QString());
    expectPutBack();
    // Without this the second half would reuse the loaded window, whose caption is already the
    // expected one.
    testsupport::unloadToolWindows();

    // Journals is not a child of Mixed in this project, so the caption can only come from the
    // clicked row.
    chooseFolderRow(kMixed, kJournals);
    FolderTools::ButtonClick(*main, kFolderJournal);
    ASSERT_TRUE(frmDocumentationJournal::isLoaded());
    EXPECT_EQ(frmDocumentationJournal::loadedInstance()->windowTitle(), expected);
}

TEST_F(FolderToolsTest, AProjectWithoutJournalsSaysTheFunctionIsNotAvailable)
{
    // Replaces the session that SetUp opened. It has to happen before the folder is chosen,
    // because that folder exists only in the project whose journal is off.
    modMain::objSession = open(kJournalOff);
    chooseTreeFolder(kQuietFolder);
    FolderTools::ButtonClick(*main, kFolderJournal);
    EXPECT_FALSE(frmDocumentationJournal::isLoaded());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, JournalRequest::kNotAvailable);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    // The window emptied the status text before its journal read failed.
    EXPECT_EQ(main->statusText(), QString());
    expectPutBack();
    // The failed window handed the tools back.
    for (int pos : {5, 6, 8, 9, 10, 12, 13, 14, 16})
        EXPECT_TRUE(main->isToolButtonEnabled(pos)) << pos;
}

TEST_F(FolderToolsTest, AFolderThatIsGoneIsReportedAndPutsThePointerAndBarBack)
{
    for (int button : {kDocumentation, kTypeCount, kFolderJournal}) {
        SCOPED_TRACE(button);
        boxes.clear();
        // Has the form of the other ids but matches nothing in the project, so the failure comes
        // from looking the folder up.
        chooseTreeFolder(QStringLiteral("EEEE0000000000000000000000000000"));
        FolderTools::ButtonClick(*main, button);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_FALSE(anyToolWindowLoaded());
        expectPutBack();
    }
}

TEST_F(FolderToolsTest, ALoadedWindowIsHandedTheNewFolder)
{
    chooseTreeFolder(kMixed);
    FolderTools::ButtonClick(*main, kTypeCount);
    // Kept to compare addresses later: the second click must refill this window, not replace it.
    frmAnalyze* first = frmAnalyze::loadedInstance();
    chooseTreeFolder(kPrompts);
    FolderTools::ButtonClick(*main, kTypeCount);
    EXPECT_EQ(frmAnalyze::loadedInstance(), first);
    EXPECT_EQ(first->folderName(), QStringLiteral("Prompts"));
    // Rows count from 1 and columns from 0, so this is the second column of the first row. Mixed
    // holds no prompts, so the text proves the rows were replaced.
    EXPECT_EQ(first->listView()->listModel()->text(1, 1), QStringLiteral("Text Prompt"));

    chooseTreeFolder(kJournals);
    FolderTools::ButtonClick(*main, kFolderJournal);
    chooseTreeFolder(kNoJournals);
    boxes.clear();
    FolderTools::ButtonClick(*main, kFolderJournal);
    ASSERT_TRUE(frmDocumentationJournal::isLoaded());
    EXPECT_EQ(frmDocumentationJournal::loadedInstance()->windowTitle(),
              QStringLiteral("Change Journal Documentation for objects in Folder 'No Journals'"));
    // The only object in No Journals has no entries. The window must drop to zero rows instead of
    // keeping those of Journals.
    EXPECT_EQ(frmDocumentationJournal::loadedInstance()->listView()->listModel()->count(), 0);
}

// A second Documentation request while the window is open refills it: its export must never
// write one folder's rows under another folder's name.
TEST_F(FolderToolsTest, AnOpenDocumentationWindowIsRefilledForTheNewFolder)
{
    // Flattens the list row by row, so 2 rows of 3 columns give 6 strings. It looks the window up
    // on each call and needs one to be loaded.
    const auto rows = [] {
        const ReportListModel* model = frmDocumentation::loadedInstance()->listView()->listModel();
        QStringList texts;
        for (int i = 1; i <= model->count(); ++i)
            for (int c = 0; c < model->columnCount(); ++c)
                texts << model->text(i, c);
        return texts;
    };
    chooseTreeFolder(kPrompts);
    FolderTools::ButtonClick(*main, kDocumentation);
    const QStringList promptsAlone = rows();
    // Two empty lists would compare equal at the end and prove nothing.
    ASSERT_FALSE(promptsAlone.isEmpty());
    testsupport::unloadToolWindows();

    chooseTreeFolder(kMixed);
    FolderTools::ButtonClick(*main, kDocumentation);
    frmDocumentation* first = frmDocumentation::loadedInstance();
    // Makes sure Mixed gives different rows; otherwise the last comparison would pass without any
    // refill.
    ASSERT_NE(rows(), promptsAlone);
    chooseTreeFolder(kPrompts);
    FolderTools::ButtonClick(*main, kDocumentation);
    EXPECT_EQ(frmDocumentation::loadedInstance(), first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Documentation for objects in folder 'Prompts'"));
    // Full equality catches rows left over from Mixed as well as missing ones.
    EXPECT_EQ(rows(), promptsAlone);
    expectPutBack();
}

TEST_F(FolderToolsTest, OtherPositionsDoNothing)
{
    // A folder is chosen first, so a missing selection cannot be the reason that nothing happens.
    chooseTreeFolder(kMixed);
    for (int position : {0, 1, 11, 15, 16, 17})
        FolderTools::ButtonClick(*main, position);
    EXPECT_FALSE(anyToolWindowLoaded());
    EXPECT_TRUE(boxes.empty());
}

} // namespace
