// The folder's change-journal documentation: rows, order, filter, progress, nothing found, export.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "explorer/FolderTools.h"
#include "explorer/FolderToolsProject.h"
#include "listing/DateTimeText.h"
#include "platform/IProgress.h"
#include "tools/frmDocumentationJournal.h"
#include "ui/WaitCursor.h"

namespace {

using namespace folderproject;

// Opens the window the way a user does, by choosing a folder in the tree and clicking the folder
// tool. Tests then compare its list with literal rows. Everything is synchronous: when open
// returns, the list is filled and the wait cursor and progress bar are already gone.
class frmDocumentationJournalTest : public FolderToolTest {
protected:
    // The folder has to be chosen first, because the click passes only the main window and a
    // button position. The result is null when no window was loaded, so tests assert on it before
    // using it.
    frmDocumentationJournal* open(const QString& folder)
    {
        chooseTreeFolder(folder);
        FolderTools::ButtonClick(*main, 14);
        return frmDocumentationJournal::loadedInstance();
    }
    // List positions count from 1, but the cells returned count from 0: row(window, 3)[6] is the
    // Change Type of the third row from the top.
    static QStringList row(const frmDocumentationJournal* window, int position)
    {
        return window->listView()->listModel()->cells(position);
    }
    // The first four cells are enough to tell whose entry stands at a position; the time stamp and
    // change details are checked separately.
    static QStringList lead(const frmDocumentationJournal* window, int position)
    {
        return row(window, position).mid(0, 4);
    }
};

TEST_F(frmDocumentationJournalTest, EveryEntryOfEveryAccessibleObjectLastOnTop)
{
    frmDocumentationJournal* window = open(kJournals);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->listView()->listModel()->columns(),
              (QStringList{QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Type"), QStringLiteral("Username"),
                           QStringLiteral("TimeStamp"), QStringLiteral("Machine"), QStringLiteral("Change Type"),
                           QStringLiteral("Transaction Type"), QStringLiteral("Comments")}));
    // An assertion, because the lines below read positions 1 to 4. Dash and Cloaked give one row
    // each and Alpha gives two.
    ASSERT_EQ(window->listView()->listModel()->count(), 4);
    // Bolted (no access) is left out; Cloaked (hidden) is listed; the shortcut with its own journal and type.
    EXPECT_EQ(lead(window, 1), (QStringList{QStringLiteral("Dash"), kAlphaShortcut, QStringLiteral("Shortcut"), QStringLiteral("dan")}));
    EXPECT_EQ(lead(window, 2), (QStringList{QStringLiteral("Cloaked"), kHidden, QStringLiteral("Grid"), QStringLiteral("cat")}));
    EXPECT_EQ(lead(window, 4), (QStringList{QStringLiteral("Alpha"), kAlpha, QStringLiteral("Metric"), QStringLiteral("ann")}));
    // The change made to this object; the first change's comment, whichever object it concerns.
    EXPECT_EQ(row(window, 3), (QStringList{QStringLiteral("Alpha"), kAlpha, QStringLiteral("Metric"), QStringLiteral("ben"),
                                           DateTimeText(kT0.addDays(1)), QStringLiteral("PC2"), QStringLiteral("Change"),
                                           QStringLiteral("Save"), QStringLiteral("first")}));
    EXPECT_EQ(window->listView()->selectedPosition(), 1);
    EXPECT_TRUE(window->toolButton(frmDocumentationJournal::kExportButton)->isEnabled());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(frmDocumentationJournalTest, GodModeListsTheObjectWithoutAccess)
{
    // The flag must be set before opening, since the rows are gathered while the window opens.
    modMain::bGodMode = true;
    frmDocumentationJournal* window = open(kJournals);
    ASSERT_NE(window, nullptr);
    // Bolted's single entry joins the usual four. It lands between Cloaked at 2 and Alpha, whose
    // rows move down to 4 and 5.
    ASSERT_EQ(window->listView()->listModel()->count(), 5);
    EXPECT_EQ(lead(window, 3), (QStringList{QStringLiteral("Bolted"), kLocked, QStringLiteral("Metric"), QStringLiteral("ben")}));
    EXPECT_EQ(row(window, 3)[6], QStringLiteral("Create"));
}

TEST_F(frmDocumentationJournalTest, NoEntriesAnywhereOpensAnEmptyWindowWithoutExport)
{
    frmDocumentationJournal* window = open(kNoJournals);
    ASSERT_NE(window, nullptr);
    // The message does not replace the window: both appear, and only the export button is
    // withheld.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->listView()->listModel()->count(), 0);
    EXPECT_FALSE(window->toolButton(frmDocumentationJournal::kExportButton)->isEnabled());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, frmDocumentationJournal::kNothingFound);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(frmDocumentationJournalTest, TheBarCountsObjectsAndSeventhsOfAnEntryWithin)
{
    // The bar is hidden again by the time open returns, so its steps can only be observed through
    // the signal, connected beforehand.
    QList<int> values;
    const auto connection = QObject::connect(main->progressBar(), &QProgressBar::valueChanged,
                                             [&values](int value) {
                                                 if (value > 0) // the bar's own resets
                                                     values << value;
                                             });
    open(kJournals);
    // The lambda holds a reference to the local list, so the connection must not outlive this test
    // body.
    QObject::disconnect(connection);
    // Scaled by 700 per object: Alpha's two entries move the bar 6/14 each, Bolted is skipped
    // (no step), Cloaked's and Dash's single entries 6/7, the empty journal only its whole step.
    const QList<int> expected{7, 307, 607, 700, 1300, 2100, 2700, 2800, 3500};
    // Only the leading values are compared; later ones are allowed. After Alpha ends at 700,
    // Cloaked's entry adds 600 to give 1300, then its whole step goes to 2100, which is 3 x 700,
    // because Bolted still counts as the second object. Dash gives 2700 and 2800, the empty
    // journal 3500.
    ASSERT_GE(values.size(), expected.size());
    EXPECT_EQ(values.mid(0, expected.size()), expected);
    // All five objects count towards the maximum, including the skipped one and the one without
    // entries.
    EXPECT_EQ(main->progress().maximum(), 5 * 700);
    EXPECT_FALSE(main->progressBar()->isVisible());
}

// Prints the workbook as one JSON object. Empty cells become "" and all others text, so the test
// can compare every cell as a string. A workbook without Sheet1 makes the script fail.
const char* const kDump = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Sheet1"]
rows = [["" if c is None else str(c) for c in row] for row in ws.iter_rows(values_only=True)]
print(json.dumps({"sheets": wb.sheetnames, "rows": rows}))
)PY";

TEST_F(frmDocumentationJournalTest, ExportWritesTheTableInItsOrder)
{
    // Both calls come before the export: the file is expected in this program folder, and the
    // opening of it is read from the recorded list.
    useProgramFolder();
    recordShellOpens();
    frmDocumentationJournal* window = open(kJournals);
    ASSERT_NE(window, nullptr);
    // The answer has to be in place before the click, because the export runs to its end inside
    // that call.
    boxes.setYesNoAnswer(MsgResult::Yes);
    window->Toolbar1_ButtonClick(frmDocumentationJournal::kExportButton);

    const QString file =
        programFolder.path() + QStringLiteral("/Change Journal Documentation for objects in Folder 'Journals'.xlsx");
    // On failure the message lists what the folder does contain, which shows a wrongly named file
    // at once.
    ASSERT_TRUE(QFile::exists(file)) << QDir(programFolder.path()).entryList().join(u',').toStdString();
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));

    const QJsonObject sheet =
        QJsonDocument::fromJson(testsupport::runReader(QString::fromUtf8(kDump), {file}).toUtf8()).object();
    const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
    // One heading row plus the four rows of the list.
    ASSERT_EQ(rows.size(), 5);
    // Turns one JSON row into strings. QJsonValue gives an empty string for anything that is not
    // text, which is why the script converts numbers and dates first.
    const auto cells = [&rows](int i) {
        QStringList out;
        for (const auto& cell : rows[i].toArray())
            out << cell.toString();
        return out;
    };
    // The sheet's headings are not the window's: it says User and Timestamp where the list says
    // Username and TimeStamp.
    EXPECT_EQ(cells(0), (QStringList{QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Type"), QStringLiteral("User"),
                                     QStringLiteral("Timestamp"), QStringLiteral("Machine"), QStringLiteral("Change Type"),
                                     QStringLiteral("Transaction Type"), QStringLiteral("Comments")}));
    // The heading occupies sheet row 0, so sheet row i matches list position i without an offset.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(cells(i).mid(0, 4), row(window, i).mid(0, 4)) << i;
    EXPECT_EQ(cells(3)[8], QStringLiteral("first"));
}

TEST_F(frmDocumentationJournalTest, ClosingPutsTheToolsBack)
{
    frmDocumentationJournal* window = open(kJournals);
    ASSERT_NE(window, nullptr);
    // Tool 13 serves as the sample for the locked state, so that the enabled checks below prove a
    // change.
    EXPECT_FALSE(main->isToolButtonEnabled(13));
    // Closing also unloads the window, so the pointer is not used after this line.
    window->close();
    EXPECT_FALSE(frmDocumentationJournal::isLoaded());
    for (int pos : {5, 6, 8, 9, 10, 12, 13, 14, 16})
        EXPECT_TRUE(main->isToolButtonEnabled(pos)) << pos;
}

} // namespace
