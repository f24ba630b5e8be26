// The folder documentation window, opened as the main window's Documentation button opens it:
// caption, rows and their order, the access filter, the main window's tools, resize, export.
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTest.h"
#include "documentation/frmDocumentation.h"
#include "explorer/FolderTools.h"
#include "metadata/modMetadata.h"
#include "platform/IProgress.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {

const QString kSource = QStringLiteral("Doc Source");
const QString kProject = QStringLiteral("Docs");
const QString kAdmin = QStringLiteral("admin");
const QString kPassword = QStringLiteral("admin-pw");

// IDs are fixed so that tests can open a folder and write out expected rows without searching. The
// EEEE ones are folders, the FFFF ones objects.
const QString kDocs = QStringLiteral("EEEE0000000000000000000000000001");
const QString kLockedOnly = QStringLiteral("EEEE0000000000000000000000000002");
const QString kBroken = QStringLiteral("EEEE0000000000000000000000000003");
const QString kMetric = QStringLiteral("FFFF0000000000000000000000000001");
const QString kAttribute = QStringLiteral("FFFF0000000000000000000000000002");
const QString kFilter = QStringLiteral("FFFF0000000000000000000000000003");
const QString kPrompt = QStringLiteral("FFFF0000000000000000000000000004");
const QString kShortcut = QStringLiteral("FFFF0000000000000000000000000005");
const QString kHidden = QStringLiteral("FFFF0000000000000000000000000006");
const QString kLocked = QStringLiteral("FFFF0000000000000000000000000007");
const QString kWide = QStringLiteral("FFFF0000000000000000000000000008");
const QString kTable = QStringLiteral("FFFF0000000000000000000000000009");

// Docs (root)
//   Schema: LU_REGION
//   Docs: A Revenue (metric), B Region (attribute), C Current Year (filter), D Choose (prompt),
//         E Rev (shortcut to A Revenue), F Hidden (hidden report), G Locked (no access),
//         H Wide (access 40000)
//   Locked Only: Z Locked (no access)
//   Broken: A Bare Attribute (no definition), B Report
void describe(testsupport::TestProject& p)
{
    const int source = p.source(kSource);
    const auto admin = p.admin(source, kAdmin, kPassword);
    const auto root = p.root(p.project(source, kProject));
    const auto schema = p.folder(root, QStringLiteral("Schema"));
    // Made before the definitions because the expressions below refer to the table by its ID.
    const auto table = p.object(schema, QStringLiteral("LU_REGION"), 3840, kTable);
    const auto docs = p.folder(root, QStringLiteral("Docs"), kDocs);
    const auto metric = p.object(docs, {.name = QStringLiteral("A Revenue"), .subtype = 1024, .id = kMetric,
                                        .description = QStringLiteral("Sum of revenue")});
    const auto attribute = p.object(docs, QStringLiteral("B Region"), 3072, kAttribute);
    const auto filter = p.object(docs, {.name = QStringLiteral("C Current Year"), .subtype = 256, .id = kFilter,
                                        .description = QStringLiteral("This year")});
    const auto prompt = p.object(docs, QStringLiteral("D Choose"), 2567, kPrompt);
    p.shortcut(docs, metric, QStringLiteral("E Rev"), kShortcut);
    p.object(docs, {.name = QStringLiteral("F Hidden"), .subtype = 768, .id = kHidden, .hidden = true});
    // Same type as F Hidden and H Wide, so only the denied access can explain its absence from the
    // list.
    p.deny(p.object(docs, QStringLiteral("G Locked"), 768, kLocked), {admin});
    // 40000 does not fit a signed 16-bit number: there it would read as 40000 - 65536 = -25536 and
    // look like no access at all.
    p.access(p.object(docs, QStringLiteral("H Wide"), 768, kWide), admin, 40000);

    const auto expr = [&table](const QString& text) { return QJsonObject{{"table", table.id}, {"text", text}}; };
    // The source of the values in metric(): the column alias gives "REV", the number format
    // "#,##0", and the one level "Report Level: (Standard - Standard)". No transformation or
    // condition is set, so those two rows are expected empty.
    p.define(metric, {
        {"metricKind", 3},
        {"formula", "Sum(Sales)"},
        {"levels", QJsonArray{QJsonObject{{"unit", -4}, {"filtering", 1}, {"grouping", 1}, {"standardGrouping", true}}}},
        {"propertySets", QJsonObject{{"DatamartProperties", QJsonObject{{"DatamartTable Column Alias", "REV"}}},
                                     {"ResultProperties", QJsonObject{{"NumberFormat", "#,##0"}}}}},
    });
    // The form has a single expression, so its value is "ID: REGION_ID" without the table name.
    // The lookup expression's table gives the "Lookup Table" value, LU_REGION.
    p.define(attribute, {
        {"lookup", QJsonArray{expr("REGION_ID")}},
        {"forms", QJsonArray{QJsonObject{{"name", "ID"}, {"expression", expr("REGION_ID")}}}},
    });
    // No prompt is attached, hence "Mandatory" is expected as "No".
    p.define(filter, {{"expression", "Year = 2024"}});
    p.define(prompt, {{"title", "Regions"}, {"displayDescription", "Pick"}, {"requiredFlag", 15}});
    // This link is what fills the prompt's "Items" with "B Region (Attribute)".
    p.uses(prompt, {attribute});

    const auto lockedOnly = p.folder(root, QStringLiteral("Locked Only"), kLockedOnly);
    p.deny(p.object(lockedOnly, QStringLiteral("Z Locked"), 768), {admin});
    const auto broken = p.folder(root, QStringLiteral("Broken"), kBroken);
    // Left without a define() call on purpose, so that reading its lookup fails. It is named to
    // come before the report, which shows whether the run goes on after the failure.
    p.object(broken, QStringLiteral("A Bare Attribute"), 3072);
    p.object(broken, QStringLiteral("B Report"), 768);
}

using Cells = QStringList;

// Opens the window through the main window's button and builds the expected rows. The expected
// side is written in folder and production order by object(), then turned into the list's order by
// shownOrder(), so a test need not write rows backwards.
class frmDocumentationTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        testsupport::TestProject::shared(describe).logIn();
    }

    // Button 12 on a folder chosen in the tree.
    frmDocumentation* open(const QString& folder)
    {
        chooseTreeFolder(folder);
        FolderTools::ButtonClick(*main, 12);
        // Null when no window was loaded, so each test checks the result before using it.
        return frmDocumentation::loadedInstance();
    }
    // Top to bottom as the user sees it; the list model counts from 1.
    static QList<Cells> shown(const frmDocumentation* window)
    {
        QList<Cells> out;
        const ReportListModel* model = window->listView()->listModel();
        for (int i = 1; i <= model->count(); ++i)
            out << model->cells(i);
        return out;
    }
    // Asks the current session for the path, so it works only after SetUp() has logged in.
    static QString path(const QString& id) { return modMain::objSession->ObjectSource()->FindObject(id, 0)->Path(); }
    // The rows of one object in the order they are made: name, ID, type, label, value.
    static QList<Cells> object(const QString& name, const QString& id, const QString& type,
                               const QList<std::pair<QString, QString>>& block, const QString& description = {})
    {
        // The block may be empty, as for a report; Path and Description follow for every object.
        QList<Cells> out;
        for (const auto& [label, value] : block)
            out << Cells{name, id, type, label, value};
        out << Cells{name, id, type, QStringLiteral("Path"), path(id)};
        out << Cells{name, id, type, QStringLiteral("Description"), description};
        return out;
    }
    // Objects in folder order, each in production order, as the list shows them: all reversed.
    static QList<Cells> shownOrder(const QList<QList<Cells>>& objects)
    {
        // Putting each row in front reverses objects and rows together: A1, A2, B1, B2 becomes B2,
        // B1, A2, A1.
        QList<Cells> out;
        for (const auto& rows : objects)
            for (const auto& row : rows)
                out.prepend(row);
        return out;
    }
    static QList<Cells> metric()
    {
        return object(QStringLiteral("A Revenue"), kMetric, QStringLiteral("Metric"),
                      {{"Smart Metric", "Yes"},
                       {"Alias", "REV"},
                       {"Format", "#,##0"},
                       {"Transformation", ""},
                       {"Condition", ""},
                       {"Dimensionality", "Report Level: (Standard - Standard)"},
                       {"Formula", "Sum(Sales)"}},
                      QStringLiteral("Sum of revenue"));
    }
    static QList<QList<Cells>> accessibleObjects()
    {
        // G Locked and H Wide are left out because their presence depends on the test. Both come
        // after these in the folder, so a test adds them at the end, G before H.
        return {metric(),
                object(QStringLiteral("B Region"), kAttribute, QStringLiteral("Attribute"),
                       {{"Attribute Parents", ""}, {"Attribute Children", ""}, {"Attribute Forms", "ID: REGION_ID"},
                        {"Lookup Table", "LU_REGION"}}),
                object(QStringLiteral("C Current Year"), kFilter, QStringLiteral("Filter"),
                       {{"Expression", "Year = 2024"}, {"Mandatory", "No"}}, QStringLiteral("This year")),
                object(QStringLiteral("D Choose"), kPrompt, typeTextOf(2567),
                       {{"Items", "B Region (Attribute)"}, {"Display Description", "Pick"}, {"Prompt Title", "Regions"},
                        {"Mandatory", "Yes"}}),
                metric(), // E Rev, documented as its target
                object(QStringLiteral("F Hidden"), kHidden, typeTextOf(768), {})};
    }
    // The lookup takes a 16-bit subtype, hence the narrowing; the subtypes used here all fit.
    static QString typeTextOf(int subtype) { return modMetadata::GetSubTypeName(static_cast<qint16>(subtype)); }
};

TEST_F(frmDocumentationTest, CaptionAndColumns)
{
    frmDocumentation* window = open(kDocs);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Documentation for objects in folder 'Docs'"));
    EXPECT_TRUE(window->isVisible());
    // These are the list's own headings. The exported sheet words the fourth differently, as the
    // export test checks.
    EXPECT_EQ(window->listView()->listModel()->columns(),
              (QStringList{"Name", "ID", "Type", "Property name", "Property value"}));
    EXPECT_EQ(window->toolButton(frmDocumentation::kExportButton)->toolTip(), QStringLiteral("Export to Excel"));
}

TEST_F(frmDocumentationTest, EveryAccessibleObjectLastOnTopShortcutAsItsTarget)
{
    QList<int> steps;
    // Connected before the window opens, since the rows are written while it opens.
    const auto connection = QObject::connect(main->progressBar(), &QProgressBar::valueChanged, [&steps](int value) {
        if (value > 0) // the bar's own resets
            steps << value;
    });
    frmDocumentation* window = open(kDocs);
    // The callback refers to a local list, and the progress bar lives longer than this test body,
    // so the link must be cut.
    QObject::disconnect(connection);
    ASSERT_NE(window, nullptr);
    QList<QList<Cells>> objects = accessibleObjects();
    objects << object(QStringLiteral("H Wide"), kWide, typeTextOf(768), {}); // access above 32,767 counts
    const QList<Cells> expected = shownOrder(objects);
    const QList<Cells> rows = shown(window);
    // Stops on a different size, as the loop below indexes both lists with the same number.
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << "row " << i + 1;
    // The top row is the last object's "Description"; nothing of the locked object.
    EXPECT_EQ(window->listView()->selectedPosition(), 1);
    for (const Cells& row : rows) {
        // The shortcut's own ID and type must not appear either: its rows carry the target's, so
        // the metric shows twice under one ID.
        EXPECT_NE(row[1], kLocked);
        EXPECT_NE(row[1], kShortcut);
        EXPECT_FALSE(row[2].endsWith(QStringLiteral("Shortcut")));
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_FALSE(main->progressBar()->isVisible());
    // One step per item of the folder, documented or not.
    EXPECT_EQ(main->progress().maximum(), 8);
    // (The folder look-up's own steps come first.)
    ASSERT_GE(steps.size(), 8);
    // Only the last eight steps belong to the documentation run. The size check above keeps the
    // start position from going below zero.
    EXPECT_EQ(steps.mid(steps.size() - 8), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(frmDocumentationTest, GodModeDocumentsTheObjectWithoutAccess)
{
    // Must be set before the window opens, because the access filter applies while the list is
    // filled.
    modMain::bGodMode = true;
    frmDocumentation* window = open(kDocs);
    ASSERT_NE(window, nullptr);
    QList<QList<Cells>> objects = accessibleObjects();
    // Compared with the normal mode only G Locked is added, at its place in folder order, so its
    // rows appear just below those of H Wide.
    objects << object(QStringLiteral("G Locked"), kLocked, typeTextOf(768), {})
            << object(QStringLiteral("H Wide"), kWide, typeTextOf(768), {});
    EXPECT_EQ(shown(window), shownOrder(objects));
}

TEST_F(frmDocumentationTest, EverythingFilteredOutGivesAnEmptyListWithExport)
{
    frmDocumentation* window = open(kLockedOnly);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->listView()->listModel()->count(), 0);
    // With no rows there is no first row to select, so the position is unset rather than 0 or 1.
    EXPECT_FALSE(window->listView()->selectedPosition().has_value());
    EXPECT_TRUE(window->toolButton(frmDocumentation::kExportButton)->isEnabled());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(frmDocumentationTest, AnObjectThatCannotBeReadDoesNotStopTheRest)
{
    frmDocumentation* window = open(kBroken);
    ASSERT_NE(window, nullptr);
    // The attribute without a definition has no collections and no lookup: its block ends at the
    // lookup read, keeping the rows before it, then its Path and Description; the report after it
    // is documented (newest rows on top).
    QStringList shownRows;
    // Joined into one text per row, leaving out ID and type, as this folder's objects have no
    // fixed IDs.
    for (const Cells& row : shown(window))
        shownRows << row[0] + QStringLiteral(": ") + row[3] + QStringLiteral(" = ") + row[4];
    // Seven rows: two for the report, and five for the attribute instead of six. The missing one
    // is "Lookup Table", the row whose read failed.
    EXPECT_EQ(shownRows, (QStringList{"B Report: Description = ", "B Report: Path = \\Docs\\Broken\\B Report",
                                      "A Bare Attribute: Description = ",
                                      "A Bare Attribute: Path = \\Docs\\Broken\\A Bare Attribute",
                                      "A Bare Attribute: Attribute Forms = ", "A Bare Attribute: Attribute Children = ",
                                      "A Bare Attribute: Attribute Parents = "}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(frmDocumentationTest, MainToolsOffWhileOpenBackOnClose)
{
    frmDocumentation* window = open(kDocs);
    ASSERT_NE(window, nullptr);
    // Position 12 is the button that opened this window, so a second run cannot be started from it
    // while the window is open.
    for (int pos : {5, 6, 8, 9, 10, 12, 13, 14, 16})
        EXPECT_FALSE(main->isToolButtonEnabled(pos)) << pos;
    window->close();
    // The window no longer counts as loaded after close(), so the rest of the test looks only at
    // the main window.
    EXPECT_FALSE(frmDocumentation::isLoaded());
    for (int pos : {5, 6, 8, 9, 10, 12, 13, 14, 16})
        EXPECT_TRUE(main->isToolButtonEnabled(pos)) << pos;
}

TEST_F(frmDocumentationTest, TheListFollowsTheWindowUnlessMinimized)
{
    frmDocumentation* window = open(kDocs);
    ASSERT_NE(window, nullptr);
    const QSize before = window->listView()->size();
    // A twip is 1/1440 inch, so at 96 dots per inch 300 twips make 20 pixels.
    const int step = twipsToPixelsY(300);
    window->resize(window->width(), window->height() + step);
    const QSize taller = window->listView()->size();
    // One pixel of slack, because sizes pass through twips and back and may round at each step.
    EXPECT_NEAR(taller.height() - before.height(), step, 1);
    EXPECT_EQ(taller.width(), before.width());
    // The outer width less 100 twips.
    EXPECT_NEAR(taller.width(), twipsToPixelsX(pixelsToTwipsX(window->frameGeometry().width()) - 100), 1);

    // A size change while minimized must leave the list alone, so that it still fits when the
    // window returns.
    window->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(window->isMinimized());
    window->resize(window->width() + 50, window->height() + step);
    // Called directly so that the resize rule surely runs, whether or not the platform sends a
    // resize event here.
    window->Form_Resize();
    EXPECT_EQ(window->listView()->size(), taller);
    // Far too small: the list shrinks to nothing, never to a negative size.
    window->setWindowState(Qt::WindowNoState);
    // Without this Qt would hold the window at its minimum size and resize(1, 1) would not make it
    // small enough.
    window->setMinimumSize(0, 0);
    window->resize(1, 1);
    window->Form_Resize();
    // Read back after resizing, as the platform may grant a larger size than was asked for.
    const QRect outer = window->frameGeometry();
    const int toolbarTwips = pixelsToTwipsY(window->findChild<QToolBar*>()->height());
    // Checks the set-up, not the window: if the outer height less the toolbar and 500 twips were
    // still positive, a list height of zero would not be the right expectation.
    ASSERT_LT(pixelsToTwipsY(outer.height()) - toolbarTwips - 500, 0) << "the window must be too low for the rule";
    EXPECT_EQ(window->listView()->height(), 0);
    // The width may or may not reach zero, depending on the size granted. One pixel at 96 dots per
    // inch is 15 twips, and 15 - 100 is negative, so it would be held at 0.
    EXPECT_EQ(window->listView()->width(), std::max(0, twipsToPixelsX(pixelsToTwipsX(outer.width()) - 100)));
}

// Reads the workbook with openpyxl and prints it as JSON. Empty cells come back as None and are
// turned into "", so they compare equal to the list's empty values.
const char* const kDump = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Sheet1"]
rows = [["" if c is None else str(c) for c in row] for row in ws.iter_rows(values_only=True)]
print(json.dumps({"sheets": wb.sheetnames, "rows": rows, "freeze": ws.freeze_panes}))
)PY";

TEST_F(frmDocumentationTest, ExportWritesTheListInItsShownOrderAndOffersToOpenIt)
{
    // Set before the export, which writes its file into the program folder.
    useProgramFolder();
    recordShellOpens();
    frmDocumentation* window = open(kDocs);
    ASSERT_NE(window, nullptr);
    // The answer has to be in place before the button is pressed, since the question comes up
    // during the export.
    boxes.setYesNoAnswer(MsgResult::Yes);
    window->Toolbar1_ButtonClick(2); // no such button: nothing happens
    EXPECT_TRUE(boxes.empty());
    window->Toolbar1_ButtonClick(frmDocumentation::kExportButton);

    // The file is named after the window's caption, quotes included.
    const QString file = programFolder.path() + QStringLiteral("/Documentation for objects in folder 'Docs'.xlsx");
    ASSERT_TRUE(QFile::exists(file)) << QDir(programFolder.path()).entryList().join(u',').toStdString();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Export completed to ") + file +
                                     QLatin1Char('\r') + QStringLiteral("Would you like to open the file?"));
    // The answer was Yes, so the file is handed to the shell once.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(isWaitCursorShown());
    // The main bar stays shown, empty, until the next task hides it.
    EXPECT_TRUE(main->progressBar()->isVisible());
    EXPECT_EQ(main->progress().value(), 0);

    const QJsonObject sheet =
        QJsonDocument::fromJson(testsupport::runReader(QString::fromUtf8(kDump), {file}).toUtf8()).object();
    EXPECT_EQ(sheet[QStringLiteral("sheets")].toArray().first().toString(), QStringLiteral("Sheet1"));
    // Freezing at A2 keeps the heading row in view while the rows below it scroll.
    EXPECT_EQ(sheet[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
    const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
    const QList<Cells> list = shown(window);
    // One more than the list because of the heading row.
    ASSERT_EQ(rows.size(), list.size() + 1);
    const auto cells = [&rows](int i) {
        Cells out;
        for (const auto& cell : rows[i].toArray())
            out << cell.toString();
        return out;
    };
    EXPECT_EQ(cells(0), (Cells{"Name", "ID", "Type", "Property Type", "Property Value"}));
    // The list's first row is the sheet's second; the message counts as the sheet does, so i = 0
    // reports row 2.
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ(cells(i + 1), list[i]) << "row " << i + 2;

    // No: the same file again, nothing opened.
    boxes.setYesNoAnswer(MsgResult::No);
    // Emptied because it still holds the open from the first export. The message boxes are not
    // cleared, so their count goes on to 2.
    opened.clear();
    window->Toolbar1_ButtonClick(frmDocumentation::kExportButton);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(opened.empty());
}

} // namespace
