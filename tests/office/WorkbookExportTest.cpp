// The workbook export sequence over report lists, end to end on real files.
#include "office/ExportRowSource.h"
#include "office/ReportListRows.h"
#include "office/WorkbookExport.h"
#include "office/clsMSOffice.h"
#include "platform/IProgress.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/Shell.h"
#include "support/TestSupport.h"
#include "ui/MsgBox.h"
#include "ui/MsgBoxRecorder.h"
#include "ui/ReportListModel.h"
#include "ui/WaitCursor.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Stands in for the progress bar and records what the export does to it. The -1 start values tell
// a bar that was never set from one that was reset to 0.
struct FakeProgress : IProgress {
    int max = -1, val = -1, highest = 0;
    bool shown = true;
    int refreshes = 0;
    void setMaximum(int m) override { max = m; }
    void setValue(int v) override
    {
        val = v;
        // The export sets the bar back to 0 at its end, so the peak is kept separately to show how
        // far it got.
        highest = std::max(highest, v);
    }
    int value() const override { return val; }
    int maximum() const override { return max; }
    void setVisible(bool v) override { shown = v; }
    void refresh() override { ++refreshes; }
};

// Rows, first and last rows and the style of the written sheet, read in streaming mode.
const char* kSummary = R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
ws = wb["Sheet1"]
def trim(r):
    r = ["" if v is None else v for v in r]
    while r and r[-1] == "":
        r.pop()
    return r
# Styled blank header cells (a bold range wider than the header) are left out.
rows = [trim(r) for r in ws.iter_rows(values_only=True)]
print(json.dumps({"sheets": wb.sheetnames, "count": len(rows), "first": rows[:3], "last": rows[-1] if rows else []}))
)PY";

// Gives the sheet names, the row count, up to three first rows and the last row. Trailing blanks
// are trimmed from each row, so a test can compare whole arrays even where a style reaches beyond
// the header.
QJsonObject summary(const QString& file)
{
    return QJsonDocument::fromJson(testsupport::runReader(QString::fromUtf8(kSummary), {file}).toUtf8()).object();
}

// Sends everything the export does outside itself to places a test can inspect: workbooks go into
// a temporary folder, and files to be opened are only listed. Both redirections are global, so
// they are set up and undone around each test.
class WorkbookExportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ReportListModel list;
    FakeProgress progress;
    QStringList opened;
    void SetUp() override
    {
        setProgramFolderForTests(dir.path());
        // Returning true reports a successful open, so the export takes its normal path without
        // starting a program.
        setShellOpenHandler([this](const QString& f) {
            opened << f;
            return true;
        });
    }
    void TearDown() override
    {
        // The handler captured this fixture, so it has to be removed before the fixture is
        // destroyed; a later open would otherwise call into a dead object.
        setShellOpenHandler({});
        setProgramFolderForTests({});
    }
    void fill(int rows, int columns)
    {
        // The guard lives until the function returns and so spans every append.
        ReportListModel::BulkFill bulk(list);
        for (int r = 1; r <= rows; ++r) {
            QStringList cells;
            // Each cell names its own one-based place, such as r40000c9, so a shifted or missing
            // row shows up in the text itself.
            for (int c = 1; c <= columns; ++c)
                cells << QStringLiteral("r%1c%2").arg(r).arg(c);
            list.append(cells);
        }
    }
};

} // namespace

TEST(WorkbookExportLocation, FolderPathInsideTheProject)
{
    // The name is cut from the end by length, then the project from the front. For the first case,
    // 7 characters go for "Revenue" and then "\Sales", leaving "\Public Objects\Metrics\". With
    // project "Sales Region" only the 7 characters "\Sales\" remain, fewer than the 13 of "\Sales
    // Region", and the result is empty. "Rev" is shorter than the name and gives an empty result
    // too.
    const struct {
        const char *path, *name, *project, *location;
    } cases[] = {
        {"\\Sales\\Public Objects\\Metrics\\Revenue", "Revenue", "Sales", "\\Public Objects\\Metrics\\"},
        // A shortcut row shows its target's name but carries its own path: as many characters go.
        {"\\Sales\\Public Objects\\Shortcut to Revenue", "Revenue", "Sales", "\\Public Objects\\Shortcut to "},
        {"\\Sales\\Revenue", "Revenue", "Sales", "\\"},
        {"\\Sales\\Revenue", "Revenue", "Sales Region", ""},
        {"Rev", "Revenue", "Sales", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkbookExport::location(QString::fromUtf8(c.path), QString::fromUtf8(c.name), QString::fromUtf8(c.project)),
                  QString::fromUtf8(c.location))
            << c.path;
}

TEST(WorkbookExportNames, FileNamesStayInTheProgramFolder)
{
    setProgramFolderForTests(QStringLiteral("/opt/ordavel"));
    // Slashes, backslashes and tabs each become an underscore, so "../a" turns into ".._a" and no
    // part of a report name can act as a folder. Dots and quotes are kept.
    EXPECT_EQ(WorkbookExport::filePath(QStringLiteral("Components of Report '../a\\b\tc'"), QStringLiteral(".xlsx")),
              QStringLiteral("/opt/ordavel/Components of Report '.._a_b_c'.xlsx"));
    setProgramFolderForTests({});
    // The 30 seconds are there to show that they are dropped: 9:05:30 becomes 0905. Two runs
    // within one minute for the same project therefore get the same name.
    const QDateTime started(QDate(2024, 7, 1), QTime(9, 5, 30));
    EXPECT_EQ(WorkbookExportParameters::trackingFileNameBase(started, QStringLiteral("Sales")),
              QStringLiteral("Object Tracking results (20240701-0905) Sales"));
    EXPECT_EQ(WorkbookExportParameters::objectTracking(TrackerLayout::Classic, QStringLiteral("Sales"), started).headers.size(), 11);
    EXPECT_EQ(WorkbookExportParameters::objectTracking(TrackerLayout::Dependents, QStringLiteral("Sales"), started).style, HeaderStyle::CoolLook);
}

TEST_F(WorkbookExportTest, DependencyListWithTheLocationColumn)
{
    // The list has six columns but the sheet gets five: TypeCode is not exported, and Path is
    // replaced by the location inside the project.
    list.setColumns({"Name", "Type", "Description", "Path", "ID", "TypeCode"});
    list.append({"Revenue", "Metric", "All revenue", "\\Sales\\Public Objects\\Metrics\\Revenue", "ABC123", "4"});
    // Answering Yes to the closing question is what makes the export open the file, which the
    // handler then records.
    MsgBoxRecorder boxes(MsgResult::Yes);
    const auto p = WorkbookExportParameters::dependencyList(QStringLiteral("Dependents of Metric 'Revenue'"), QStringLiteral("Sales"));
    ASSERT_EQ(WorkbookExport::run(nullptr, ReportListRows(list), p, &progress), WorkbookExport::Outcome::Exported);

    const QString file = dir.filePath(QStringLiteral("Dependents of Metric 'Revenue'.xlsx"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Export completed to ") + file + QStringLiteral("\rWould you like to open the file?"));
    // The message separates its lines with a carriage return; the display form must turn that into
    // exactly one line feed.
    EXPECT_EQ(msgBoxDisplayText(boxes.last().text).count(u'\n'), 1);
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_FALSE(isWaitCursorShown());
    // The main window's bar is left visible and empty.
    EXPECT_TRUE(progress.shown);
    // Value 0 of maximum 1 is the empty state the bar is left in, whatever the list length was.
    EXPECT_EQ(progress.val, 0);
    EXPECT_EQ(progress.max, 1);

    const QJsonObject s = summary(file);
    EXPECT_EQ(s[u"count"].toInt(), 2);
    EXPECT_EQ(s[u"first"].toArray()[0].toArray(), (QJsonArray{"Object Name", "Object Type", "Object Description", "Object Path", "Object ID"}));
    // The path lost its last 7 characters for "Revenue" and its leading "\Sales", as in the
    // location table above.
    EXPECT_EQ(s[u"first"].toArray()[1].toArray(), (QJsonArray{"Revenue", "Metric", "All revenue", "\\Public Objects\\Metrics\\", "ABC123"}));
    // The export works through the shared office object and has to release its application, or the
    // next export would start with one still held.
    EXPECT_EQ(objOffice().xlsApp(), nullptr);
}

TEST_F(WorkbookExportTest, EmptyAndLongListsWriteEveryRow)
{
    MsgBoxRecorder boxes; // answers No: nothing is opened
    const QDateTime started(QDate(2024, 7, 1), QTime(9, 5));
    const auto p = WorkbookExportParameters::objectTracking(TrackerLayout::Documentation, QStringLiteral("Sales"), started);
    // The list is still empty here. That is no error: the workbook is made with its header row
    // alone, hence the count of 1.
    ASSERT_EQ(WorkbookExport::run(nullptr, ReportListRows(list), p, &progress), WorkbookExport::Outcome::Exported);
    const QString file = dir.filePath(QStringLiteral("Object Tracking results (20240701-0905) Sales.xlsx"));
    EXPECT_EQ(summary(file)[u"count"].toInt(), 1);
    // Unlike the dependency list, whose bar stays visible, the tracking export hides its bar when
    // done.
    EXPECT_FALSE(progress.shown); // the tracker's own bar is hidden
    EXPECT_TRUE(opened.isEmpty());

    // Past the 32,766 rows a 16-bit row number could place.
    fill(40000, 9);
    // A fresh bar, so that the peak and the visibility left by the first export cannot leak into
    // these checks.
    progress = FakeProgress{};
    const auto journal = WorkbookExportParameters::journalDocumentation(QStringLiteral("Change Journal Documentation for objects in Folder 'Big'"));
    ASSERT_EQ(WorkbookExport::run(nullptr, ReportListRows(list), journal, &progress), WorkbookExport::Outcome::Exported);
    // The bar counts list rows only, so it peaks at 40000, while the sheet has 40001 rows with its
    // header.
    EXPECT_EQ(progress.highest, 40000);
    const QJsonObject s = summary(dir.filePath(QStringLiteral("Change Journal Documentation for objects in Folder 'Big'.xlsx")));
    EXPECT_EQ(s[u"count"].toInt(), 40001);
    EXPECT_EQ(s[u"first"].toArray()[1].toArray()[0].toString(), QStringLiteral("r1c1"));
    // Index 8 is the ninth column. Finding r40000c9 there shows that the last row was written in
    // full and in its place.
    EXPECT_EQ(s[u"last"].toArray()[8].toString(), QStringLiteral("r40000c9"));
}

namespace {
// Claims one row more than the limit without storing any, so the refusal can be tested without
// building a list of a million rows.
struct HugeList : ExportRowSource {
    int count() const override { return WorkbookExport::kMaxListRows + 1; }
    QString text(int, int) const override { return QStringLiteral("x"); }
};
} // namespace

TEST_F(WorkbookExportTest, FailuresNeverEndInExportCompleted)
{
    MsgBoxRecorder boxes(MsgResult::Yes);
    // Too many rows for a sheet: refused before any file is made.
    const auto p = WorkbookExportParameters::folderDocumentation(QStringLiteral("Documentation for objects in folder 'Big'"));
    EXPECT_EQ(WorkbookExport::run(nullptr, HugeList(), p, &progress), WorkbookExport::Outcome::Refused);
    ASSERT_EQ(boxes.count(), 1);
    // An Excel sheet has 1,048,576 rows and the header takes one, which leaves the number quoted
    // to the user.
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("1,048,575")));
    // Hidden files are listed as well, so a temporary file left behind would also fail the check.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A name no file system takes: the creation's own text, OK only.
    boxes.clear();
    const auto tooLong = WorkbookExportParameters::folderDocumentation(QString(300, u'n'));
    EXPECT_EQ(WorkbookExport::run(nullptr, ReportListRows(list), tooLong, &progress), WorkbookExport::Outcome::CreateFailed);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error createExcelFile(): ")));
    // A failure offers OK alone, because there is no file to open. The Yes this recorder is set to
    // give must not lead to one being opened either.
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
    EXPECT_FALSE(isWaitCursorShown());

    // The save fails after the workbook was made (its folder went away): the description is shown.
    boxes.clear();
    const QString sub = dir.filePath(QStringLiteral("sub"));
    // The folder has to exist at first, so that the creation succeeds and only the later save can
    // fail.
    QDir().mkpath(sub);
    setProgramFolderForTests(sub);
    boxes.setAnswerer([&](const MsgBoxCall&) { return MsgResult::No; });
    list.setColumns({"a", "b", "c", "d", "e"});
    list.append({"1", "2", "3", "4", "5"});
    // Deletes the target folder when a cell is read, which happens after the workbook was created
    // and before it is saved. Removing it again for later cells does nothing. The list is held by
    // reference and must outlive this object.
    struct VanishingRows : ExportRowSource {
        const ReportListModel& list;
        QString folder;
        explicit VanishingRows(const ReportListModel& l, QString f) : list(l), folder(std::move(f)) {}
        int count() const override { return list.count(); }
        QString text(int r, int c) const override
        {
            QDir(folder).removeRecursively();
            return list.text(r, c);
        }
    } vanishing(list, sub);
    progress = FakeProgress{};
    EXPECT_EQ(WorkbookExport::run(nullptr, vanishing, p, &progress), WorkbookExport::Outcome::Failed);
    ASSERT_EQ(boxes.count(), 1);
    // The text starts without the "Error createExcelFile(): " prefix seen above, which tells a
    // failed save from a failed creation, just as Failed differs from CreateFailed.
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Cannot save the workbook"))) << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(progress.val, 0);
    // A failed export must clean up as fully as a successful one: bar, application, workbook and
    // wait cursor.
    EXPECT_EQ(objOffice().xlsApp(), nullptr);
    EXPECT_EQ(objOffice().xlsBook(), nullptr);
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_TRUE(opened.isEmpty());
}

// Texts longer than a cell holds, counted as the file carries them (escapes take 7 characters
// each): the export writes the part that fits, cut between characters, and its completion
// message says how many cells were cut. A text that fits is written whole.
TEST_F(WorkbookExportTest, OverlongTextsAreCutAndCounted)
{
    // One visible character but two UTF-16 units, so it counts as 2 towards the cell limit.
    const QString emoji = QStringLiteral("\U0001F600");
    // The limit is 32767 characters as stored. A control character takes 7, so 4681 of them fill a
    // cell exactly. Text that looks like an escape has its underscore escaped and grows from 7 to
    // 13: 2520 repeats take 32760, and a final "_x0041" without its closing underscore needs no
    // escape, giving 32766. The uncut text is only 32000 characters long, so its plain length
    // would wrongly pass. The emoji after 32766 letters would end at 32768 and is dropped whole;
    // after 32765 it fits.
    const struct {
        QString text;
        QString cell; // what the sheet holds
    } cases[] = {
        {QString(5000, QChar(1)), QString(4681, QChar(1))},
        {QStringLiteral("_x0041_").repeated(4571) + QStringLiteral("abc"), QStringLiteral("_x0041_").repeated(2520) + QStringLiteral("_x0041")},
        {QString(40000, u'd'), QString(32767, u'd')},
        // Never inside a surrogate pair or an escape.
        {QString(32766, u'p') + emoji + QStringLiteral("tail"), QString(32766, u'p')},
        {QString(32765, u'e') + QChar(0xFFFF) + QStringLiteral("tail"), QString(32765, u'e')},
        // Fits: written whole.
        {QString(32765, u'f') + emoji, QString(32765, u'f') + emoji},
        {QString(4681, QChar(1)), QString(4681, QChar(1))},
    };
    list.setColumns({"Name", "ID", "Type", "Property Type", "Property Value"});
    // One list row per case, in order, so case i is found in sheet row i + 2, below the header.
    for (const auto& c : cases)
        list.append({"name", "id", "type", "Description", c.text});
    MsgBoxRecorder boxes;
    const auto p = WorkbookExportParameters::folderDocumentation(QStringLiteral("Documentation for objects in folder 'Long'"));
    ASSERT_EQ(WorkbookExport::run(nullptr, ReportListRows(list), p, &progress), WorkbookExport::Outcome::Exported)
        << boxes.last().text.left(200).toStdString();
    const QString file = dir.filePath(QStringLiteral("Documentation for objects in folder 'Long'.xlsx"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    // Five of the seven cases are too long; the last two fill the cell to exactly 32767 and must
    // not be counted.
    EXPECT_EQ(boxes.last().text, QStringLiteral("Export completed to ") + file
                                     + QStringLiteral("\r5 cells held more text than a cell can take and were cut to fit.\rWould you like to open the file?"));

    // Read as openpyxl reads them, with Excel's escapes decoded.
    const QString json = testsupport::runReader(QStringLiteral(R"PY(
import sys, json, openpyxl
from openpyxl.utils.escape import unescape
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([unescape(ws.cell(row=r, column=5).value or "") for r in range(2, ws.max_row + 1)]))
)PY"),
                                                {file});
    const QJsonArray cells = QJsonDocument::fromJson(json.toUtf8()).array();
    // Stops on a mismatch, because the loop below indexes both arrays together.
    ASSERT_EQ(cells.size(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString cell = cells[i].toString();
        EXPECT_EQ(cell.size(), cases[i].cell.size()) << i;
        // Compared as a plain condition so that a failure does not print two texts of up to 32767
        // characters; the size check above already gives a readable hint.
        EXPECT_TRUE(cell == cases[i].cell) << i;
    }

    // One cut cell, in the singular.
    list.clear();
    list.append({"name", "id", "type", "Description", QString(40000, u'd')});
    boxes.clear();
    ASSERT_EQ(WorkbookExport::run(nullptr, ReportListRows(list), p, &progress), WorkbookExport::Outcome::Exported);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Export completed to ") + file
                                     + QStringLiteral("\r1 cell held more text than a cell can take and was cut to fit.\rWould you like to open the file?"));
}

namespace {
// Rows that fail after the first: the export stops half way.
struct FailingRows : ExportRowSource {
    int count() const override { return 3; }
    // Positions start at 1, so the first row is delivered and the second one throws, after some
    // cells have already been written to the workbook in memory.
    QString text(int position, int) const override
    {
        if (position > 1)
            throw std::runtime_error("The object was deleted");
        return QStringLiteral("row");
    }
};

// Returns empty bytes when the file cannot be opened, so a caller has to rule out an empty result
// before using it as a reference.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// An export that fails, or cannot start, leaves the earlier workbook of that name as it was and
// nothing else in the folder; before the save nothing stands under the export's name.
TEST_F(WorkbookExportTest, AFailedExportLeavesTheEarlierWorkbookAlone)
{
    MsgBoxRecorder boxes;
    list.setColumns({"a", "b", "c", "d", "e"});
    list.append({"earlier", "2", "3", "4", "5"});
    const auto p = WorkbookExportParameters::folderDocumentation(QStringLiteral("Documentation for objects in folder 'Kept'"));
    ASSERT_EQ(WorkbookExport::run(nullptr, ReportListRows(list), p, &progress), WorkbookExport::Outcome::Exported);
    const QString file = dir.filePath(QStringLiteral("Documentation for objects in folder 'Kept'.xlsx"));
    const QByteArray earlier = bytesOf(file);
    // Without this, a missing file would compare equal to itself in every later check.
    ASSERT_FALSE(earlier.isEmpty());
    // Run after each failure: the file must have the same bytes, and it must be the only entry,
    // hidden ones included, so leftovers of a half-finished save are caught too.
    const auto onlyTheEarlierFile = [&] {
        EXPECT_EQ(bytesOf(file), earlier);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
    };

    // Created and left unsaved: the earlier file is untouched until the save.
    clsMSOffice& office = objOffice();
    ASSERT_EQ(office.createExcelFile(file), QString());
    onlyTheEarlierFile();
    // Drops the workbook without writing it. closeExcelFile() would not do here, since closing can
    // put unsaved edits on disk and so replace the earlier file.
    office.abandonExcelFile();
    onlyTheEarlierFile();

    // Rows that fail half way.
    boxes.clear();
    EXPECT_EQ(WorkbookExport::run(nullptr, FailingRows(), p, &progress), WorkbookExport::Outcome::Failed);
    // The exception's own text reaches the user unchanged, with no prefix.
    EXPECT_EQ(boxes.last().text, QStringLiteral("The object was deleted"));
    EXPECT_EQ(office.xlsBook(), nullptr);
    onlyTheEarlierFile();

    // A read-only earlier file: the creation fails at once and the file keeps its bytes.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    boxes.clear();
    EXPECT_EQ(WorkbookExport::run(nullptr, ReportListRows(list), p, &progress), WorkbookExport::Outcome::CreateFailed);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Error createExcelFile(): Cannot save the workbook '%1': the file is read-only").arg(file));
    onlyTheEarlierFile();
    // Write permission is given back so that the next case can fail only because of its missing
    // folder, and so that the temporary folder can be cleaned up.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // A folder that is gone: the creation fails and makes nothing.
    setProgramFolderForTests(dir.filePath(QStringLiteral("gone")));
    boxes.clear();
    EXPECT_EQ(WorkbookExport::run(nullptr, ReportListRows(list), p, &progress), WorkbookExport::Outcome::CreateFailed);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error createExcelFile(): Cannot save the workbook"))) << boxes.last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
    onlyTheEarlierFile();
}
