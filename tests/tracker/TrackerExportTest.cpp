// The tracker's workbook: its name and its three layouts, read back by an independent reader.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "TestSupport.h"
#include "tracker/TrackerProject.h"
#include "tracker/ClassicListing.h"
#include "tracker/TrackerStatusBar.h"
#include "ui/WaitCursor.h"

namespace {

using trackerproject::custom;

// Run by the external reader with the workbook's path as its only argument. It opens the sheet
// named "Sheet1", so a workbook without one fails here. Empty cells become "" and other values
// become text, which lets the tests compare a row directly with the model's strings.
const char* const kDump = R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["Sheet1"]
rows = [["" if c is None else str(c) for c in row] for row in ws.iter_rows(values_only=True)]
print(json.dumps({"rows": rows, "frozen": ws.freeze_panes}))
)PY";

class TrackerExportTest : public trackerproject::TrackerTest {
protected:
    void SetUp() override
    {
        // The base must run first: it logs in, opens the tracker from the main window and sets the
        // tracker pointer that the export helpers use.
        trackerproject::TrackerTest::SetUp();
        useProgramFolder();
        recordShellOpens();
    }

    // Exports and returns the one workbook written, checking its name against the minute.
    QString exportOnce()
    {
        // The file name carries the minute, and an export may cross into the next one. The times
        // on both sides are therefore accepted: an export begun at 14:05:59 and ended at 14:06:01
        // may be named with 1405 or 1406.
        const QDateTime before = QDateTime::currentDateTime();
        tracker->CmdXLS_Click();
        const QDateTime after = QDateTime::currentDateTime();
        const QStringList files = QDir(programFolder.path()).entryList(QDir::Files);
        // An ASSERT cannot be used in a function that returns a value, so the test runs on after a
        // failure. value(0) then gives an empty name for an empty folder instead of stopping the
        // program.
        EXPECT_EQ(files.size(), 1);
        const QString name = files.value(0);
        const auto expected = [](const QDateTime& t) {
            return QStringLiteral("Object Tracking results (") + t.toString(QStringLiteral("yyyyMMdd-HHmm")) +
                   QStringLiteral(") Tracker.xlsx");
        };
        EXPECT_TRUE(name == expected(before) || name == expected(after)) << name.toStdString();
        return programFolder.path() + u'/' + name;
    }
    QList<QStringList> readBack(const QString& file)
    {
        // Output that isn't valid JSON parses to an empty object, so the caller gets no rows and
        // its size check fails.
        const QJsonObject sheet =
            QJsonDocument::fromJson(testsupport::runReader(QString::fromUtf8(kDump), {file}).toUtf8()).object();
        QList<QStringList> rows;
        for (const auto& row : sheet[QStringLiteral("rows")].toArray()) {
            QStringList cells;
            for (const auto& cell : row.toArray())
                cells << cell.toString();
            rows << cells;
        }
        frozen = sheet[QStringLiteral("frozen")].toString();
        return rows;
    }

    // Set by readBack() as a side effect, so it describes the last workbook read. It is empty when
    // the sheet has no frozen pane.
    QString frozen;
};

TEST_F(TrackerExportTest, ClassicListInItsOrderUnderTheProjectsName)
{
    custom(*tracker, {4, 11});
    tracker->CmdGo_Click();
    // The answer must be set before the export, because the question is asked while CmdXLS_Click()
    // runs.
    boxes.setYesNoAnswer(MsgResult::Yes);
    const QString file = exportOnce();
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Export completed to ") + file + u'\r' + QStringLiteral("Would you like to open the file?"));
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_FALSE(tracker->trackerStatusBar().progressBar()->isVisible());

    const auto rows = readBack(file);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], ClassicListing::headers());
    const ReportListModel& model = *tracker->listView2()->listModel();
    // Row 0 of the sheet holds the headings and the model counts its rows from 1, so the same
    // index fits both.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(rows[i], model.cells(i));
    // A pane frozen at A2 keeps row 1, the headings, in view while the rest scrolls.
    EXPECT_EQ(frozen, QStringLiteral("A2"));
}

TEST_F(TrackerExportTest, DocumentationChosenAfterAClassicSearchExportsItsEmptyList)
{
    tracker->CmdGo_Click();
    // The style is changed with no new search. The export follows the style now chosen, whose list
    // is still empty, so only the headings are written.
    tracker->optDocu()->setChecked(true);
    const auto rows = readBack(exportOnce());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{"Name", "ID", "Type", "Property Type", "Property Value"}));
}

TEST_F(TrackerExportTest, DocumentationList)
{
    custom(*tracker, {4});
    tracker->optDocu()->setChecked(true);
    tracker->CmdGo_Click();
    const auto rows = readBack(exportOnce());
    // Row 4 selects the two facts; each takes four rows, which makes eight and the headings.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[1], tracker->listView1()->listModel()->cells(1));
    EXPECT_EQ(rows[8], tracker->listView1()->listModel()->cells(8));
}

TEST_F(TrackerExportTest, DependentsLayoutWhateverTheStyleUntilTheNextSearch)
{
    tracker->btnDep_Click();
    tracker->optDocu()->setChecked(true);
    const QString file = exportOnce();
    const auto rows = readBack(file);
    const ReportListModel& model = *tracker->listView3()->listModel();
    ASSERT_EQ(rows.size(), model.count() + 1);
    EXPECT_EQ(rows[0], (QStringList{"ID", "Name", "Type", "Path", "Dependent ID"}));
    EXPECT_EQ(rows[1], model.cells(1));
    // exportOnce() expects exactly one file in the folder, so the first workbook must go before
    // the second export.
    QFile::remove(file);

    tracker->optClassic()->setChecked(true);
    // The new search ends the dependents layout, so the export follows the chosen style again and
    // its first heading is "Type".
    tracker->CmdGo_Click();
    const auto classic = readBack(exportOnce());
    EXPECT_EQ(classic[0].value(0), QStringLiteral("Type"));
}

} // namespace
