// The dependency list's workbook, read back by an independent reader.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "explorer/ObjectTools.h"
#include "platform/IProgress.h"
#include "tools/SampleProject.h"
#include "tools/frmDep.h"
#include "ui/WaitCursor.h"

namespace {

// Exports a filled dependency list with button 7 and compares the workbook, cell by cell, with the
// sample project. The fixture first sets up the program folder the file lands in and the recorder
// behind `opened`. The file is then read by a Python script using openpyxl, which prints one JSON
// object that readBack() parses. The script drops empty cells at the end of a row, so the expected
// rows need no padding.
const char* const kDump = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Sheet1"]
rows = [["" if c is None else str(c) for c in row] for row in ws.iter_rows(values_only=True)]
for row in rows:
    while row and row[-1] == "":
        row.pop()
print(json.dumps({"sheets": wb.sheetnames, "rows": rows, "frozen": ws.freeze_panes, "filter": ws.auto_filter.ref}))
)PY";

class DependencyExportTest : public sample::ToolWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, as it brings up the main window and logs in to the sample
        // project.
        sample::ToolWindowTest::SetUp();
        useProgramFolder();
        recordShellOpens();
    }
    QJsonObject readBack(const QString& file)
    {
        // Output that is not JSON parses to an empty object, so a failed reader shows up as a
        // wrong row count, not as a crash.
        return QJsonDocument::fromJson(testsupport::runReader(QString::fromUtf8(kDump), {file}).toUtf8()).object();
    }
};

TEST_F(DependencyExportTest, WritesTheListInItsOrderWithTheFolderPathInsideTheProject)
{
    selectMainRow(sample::kDashboard);
    ObjectTools::ButtonClick(*main, 8);
    frmDep* dep = frmDep::loadedInstance();
    ASSERT_NE(dep, nullptr);
    // The answer must be in place before the button is pressed, since the question is asked during
    // the export.
    boxes.setYesNoAnswer(MsgResult::Yes);
    dep->Toolbar1_ButtonClick(7);

    // The file is named after the list's caption.
    const QString file = programFolder.path() + QStringLiteral("/Components of Document 'Dashboard'.xlsx");
    ASSERT_TRUE(QFile::exists(file)) << QDir(programFolder.path()).entryList().join(u',').toStdString();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Export completed to ") + file + u'\r' + QStringLiteral("Would you like to open the file?"));
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_FALSE(isWaitCursorShown());
    // The main window's bar is left visible and empty, as the export sequence leaves it.
    EXPECT_EQ(main->progress().value(), 0);

    const QJsonObject sheet = readBack(file);
    EXPECT_EQ(sheet[QStringLiteral("sheets")].toArray().first().toString(), QStringLiteral("Sheet1"));
    const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
    // One header row and the two components of Dashboard.
    ASSERT_EQ(rows.size(), 3);
    const auto row = [&rows](int i) {
        QStringList cells;
        for (const auto& cell : rows[i].toArray())
            cells << cell.toString();
        return cells;
    };
    EXPECT_EQ(row(0), (QStringList{QStringLiteral("Object Name"), QStringLiteral("Object Type"),
                                   QStringLiteral("Object Description"), QStringLiteral("Object Path"),
                                   QStringLiteral("Object ID")}));
    // The shortcut on top: its target's name, its own description and ID; no type code. Its
    // location is cut from its own path by the length of the name shown ("Revenue", not "S Rev").
    EXPECT_EQ(row(1), (QStringList{QStringLiteral("Revenue"), QStringLiteral("Metric Shortcut"),
                                   QStringLiteral("Shortcut description"), QStringLiteral("\\Public Objects\\Report"),
                                   sample::kRevenueShortcut}));
    // "\Public Objects\Reports\Sales Report" less the 12 characters of the name keeps its last
    // backslash. The shortcut's path ends in "S Rev" but loses the 7 characters of "Revenue", so
    // the backslash and the "s" of "Reports" go too.
    EXPECT_EQ(row(2), (QStringList{QStringLiteral("Sales Report"), QStringLiteral("Grid"),
                                   QStringLiteral("Sales Report description"),
                                   QStringLiteral("\\Public Objects\\Reports\\"), sample::kSalesReport}));
    EXPECT_EQ(sheet[QStringLiteral("frozen")].toString(), QStringLiteral("A2"));
}

TEST_F(DependencyExportTest, NoOpensNothing)
{
    selectMainRow(sample::kRevenue);
    ObjectTools::ButtonClick(*main, 9);
    // With No the file is still written; the answer decides just whether it is opened.
    boxes.setYesNoAnswer(MsgResult::No);
    frmDep::loadedInstance()->Toolbar1_ButtonClick(7);
    EXPECT_TRUE(QFile::exists(programFolder.path() + QStringLiteral("/Dependents of Metric 'Revenue'.xlsx")));
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
