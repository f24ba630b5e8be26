// Definitions that miss their parts (a transformation unit without its transformation, a metric
// without a definition, a prompt without components, an attribute whose parent has no children
// collection, shortcuts without a target) under every window that documents, counts or lists
// them; and the deployment notes over such a folder and over a damaged template.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRadioButton>

#include "FaultFixture.h"
#include "TestSupport.h"
#include "documentation/frmDocumentation.h"
#include "metadata/modMetadata.h"
#include "tools/frmAnalyze.h"
#include "tools/frmDocumentationJournal.h"
#include "tracker/TrackerStatusBar.h"
#include "tracker/frmObjectTracker.h"

namespace faults {
namespace {

// "label=value" texts, to compare rows in one readable list.
using Properties = QStringList;

// The property rows of one object in the order they were made (the lists insert each row at the
// top); the list has the documentation columns Name, ID, Type, Property name, Property value.
Properties propertiesOf(const ReportListModel& model, const QString& id, QString* heading = nullptr)
{
    Properties rows;
    for (int i = model.count(); i >= 1; --i) {
        if (model.text(i, 2) != id)
            continue;
        rows << model.text(i, 4) + u'=' + model.text(i, 5);
        if (heading)
            *heading = model.text(i, 1) + u'|' + model.text(i, 3);
    }
    return rows;
}

Properties common(const QString& name)
{
    return {QStringLiteral("Path=\\Faults\\Broken\\") + name, QStringLiteral("Description=") + name +
                                                                   QStringLiteral(" description")};
}

const Properties kWholeMetric = Properties{"Smart Metric=Yes",
                                           "Alias=WHOLE",
                                           "Format=0.00",
                                           "Transformation=Year Ago",
                                           "Condition=",
                                           "Dimensionality=Report Level: (Standard - Standard)",
                                           "Formula=Sum(Whole)"} +
                                common(QStringLiteral("Whole Metric"));
const Properties kEmptyPromptRows = Properties{"Items=", "Display Description=Choose one", "Prompt Title=Pick",
                                               "Mandatory=Yes"} +
                                    common(QStringLiteral("Empty Prompt"));
const Properties kChildlessRows = Properties{"Attribute Parents=", "Attribute Children=",
                                             "Attribute Forms=ID: PARENT_ID", "Lookup Table=LU_REGION"} +
                                  common(QStringLiteral("Childless Parent"));

class DefinitionFaultTest : public FaultTest {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        openMain();
    }
};

// In the folder documentation a block whose read fails keeps the rows read before it and the
// object still gets its common rows; a shortcut whose target cannot be found is left out; every
// other object of the folder is documented in full.
TEST_F(DefinitionFaultTest, FolderDocumentationKeepsWhatCouldBeRead)
{
    clickNode(kBroken);
    main->Toolbar1_ButtonClick(12);
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    frmDocumentation* window = frmDocumentation::loadedInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Documentation for objects in folder 'Broken'"));
    const ReportListModel& model = *window->listView()->listModel();
    EXPECT_EQ(propertiesOf(model, kWhole), kWholeMetric);
    EXPECT_EQ(propertiesOf(model, kEmptyPrompt), kEmptyPromptRows);
    EXPECT_EQ(propertiesOf(model, kChildless), kChildlessRows);
    const Properties levelGap =
        Properties{"Smart Metric=No", "Alias=WHOLE", "Format=0.00"} + common(QStringLiteral("Level Gap"));
    const Properties bareMetric = Properties{"Smart Metric=No"} + common(QStringLiteral("Bare Metric"));
    const Properties orphan = common(QStringLiteral("Orphan Child"));
    EXPECT_EQ(propertiesOf(model, kLevelGap), levelGap);
    EXPECT_EQ(propertiesOf(model, kBareMetric), bareMetric);
    EXPECT_EQ(propertiesOf(model, kOrphan), orphan);
    EXPECT_EQ(propertiesOf(model, kDangling), Properties{});
    EXPECT_EQ(propertiesOf(model, kTargetless), Properties{});
    EXPECT_EQ(model.count(), kWholeMetric.size() + kEmptyPromptRows.size() + kChildlessRows.size() + levelGap.size() +
                                 bareMetric.size() + orphan.size());
    expectPutBack();

    window->Toolbar1_ButtonClick(frmDocumentation::kExportButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    window->unloadForm();
    for (int position : kTools)
        EXPECT_TRUE(main->isToolButtonEnabled(position)) << position;
    expectPutBack(Bar::Emptied);
}

// The tracker's lists run with errors ignored step by step: every object is listed, and only the
// value that cannot be read stays empty.
TEST_F(DefinitionFaultTest, TrackerListsEveryObjectInBothStyles)
{
    main->Toolbar4_ButtonClick();
    frmObjectTracker* tracker = frmObjectTracker::loadedInstance();
    ASSERT_NE(tracker, nullptr);
    EXPECT_FALSE(main->isEnabled());

    tracker->CmdGo_Click();
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    const ReportListModel& classic = *tracker->listView2()->listModel();
    const auto classicRow = [&classic](const QString& id) {
        for (int i = 1; i <= classic.count(); ++i) {
            if (classic.text(i, 3) == id)
                return classic.cells(i).mid(0, 3);
        }
        return QStringList{};
    };
    // A shortcut whose target cannot be read: no name, and "Shortcut" for the target's type.
    EXPECT_EQ(classicRow(kDangling), (QStringList{"Shortcut Shortcut", "", kDangling}));
    EXPECT_EQ(classicRow(kTargetless), (QStringList{"Shortcut Shortcut", "", kTargetless}));
    EXPECT_EQ(classicRow(kLevelGap), (QStringList{"Metric", "Level Gap", kLevelGap}));
    const int objects = classic.count();
    EXPECT_EQ(tracker->statusText(), QString::number(objects) + QStringLiteral(" objects found."));
    EXPECT_EQ(tracker->foundCount(), objects);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(tracker->trackerStatusBar().progressBar()->isVisible());

    tracker->optDocu()->setChecked(true);
    tracker->CmdGo_Click();
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    const ReportListModel& docs = *tracker->listView1()->listModel();
    EXPECT_EQ(tracker->foundCount(), objects);
    EXPECT_EQ(propertiesOf(docs, kWhole), kWholeMetric);
    EXPECT_EQ(propertiesOf(docs, kLevelGap),
              Properties({"Smart Metric=No", "Alias=WHOLE", "Format=0.00", "Transformation=", "Condition=",
                          "Dimensionality=Region: (Standard - Standard)", "Formula=Sum(Gap)"}) +
                  common(QStringLiteral("Level Gap")));
    EXPECT_EQ(propertiesOf(docs, kBareMetric),
              Properties({"Smart Metric=No", "Alias=", "Format=", "Transformation=", "Condition=", "Dimensionality=",
                          "Formula="}) +
                  common(QStringLiteral("Bare Metric")));
    EXPECT_EQ(propertiesOf(docs, kEmptyPrompt), kEmptyPromptRows);
    EXPECT_EQ(propertiesOf(docs, kOrphan),
              Properties({"Attribute Parents=", "Attribute Children=", "Attribute Forms=ID: CHILD_ID",
                          "Lookup Table=LU_REGION"}) +
                  common(QStringLiteral("Orphan Child")));
    // A shortcut is documented as itself, under its target's name and type text.
    QString heading;
    EXPECT_EQ(propertiesOf(docs, kDangling, &heading), common(QStringLiteral("Dangling")));
    EXPECT_EQ(heading, QStringLiteral("|Shortcut Shortcut"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(tracker->trackerStatusBar().progressBar()->isVisible());

    tracker->CmdXLS_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The dependents listing: one row per object and dependent, "NULL" where none depends on it.
    boxes.clear();
    tracker->btnDep_Click();
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    const ReportListModel& dependents = *tracker->listView3()->listModel();
    QStringList dangling;
    for (int i = 1; i <= dependents.count(); ++i) {
        if (dependents.text(i, 1) == kDangling)
            dangling << dependents.cells(i).join(u'|');
    }
    EXPECT_EQ(dangling, QStringList{kDangling + QStringLiteral("||Shortcut Shortcut|\\Faults\\Broken\\Dangling|NULL")});
    EXPECT_EQ(tracker->statusText(), QString::number(dependents.count()) + QStringLiteral(" entries."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(tracker->trackerStatusBar().progressBar()->isVisible());

    tracker->unloadForm();
    expectPutBack();
}

// A shortcut whose target cannot be read is counted under "Shortcut Shortcut".
TEST_F(DefinitionFaultTest, TypeCountCountsShortcutsWithoutTargets)
{
    clickNode(kBroken);
    main->Toolbar1_ButtonClick(13);
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    frmAnalyze* window = frmAnalyze::loadedInstance();
    ASSERT_NE(window, nullptr);
    const ReportListModel& model = *window->listView()->listModel();
    QStringList rows;
    for (int i = 1; i <= model.count(); ++i)
        rows << model.text(i, 1) + u'=' + model.text(i, 2);
    // In folder order: Bare Metric, Childless Parent, Dangling, Empty Prompt, Level Gap, Orphan Child,
    // Targetless, Whole Metric.
    EXPECT_EQ(rows, (QStringList{"Metric=3", "Attribute=2", "Shortcut Shortcut=2",
                                 modMetadata::GetSubTypeName(2563) + QStringLiteral("=1")}));
    expectPutBack();
    window->unloadForm();
    expectPutBack();
}

// An object given another ID keeps its journal, whose changes still name the old ID: its rows
// say "Other" for the change type, and the export writes them.
TEST_F(DefinitionFaultTest, FolderJournalOfAnObjectGivenAnotherID)
{
    listFolder(kMetrics);
    const QString moved = QStringLiteral("F0") + kRevenue.mid(2);
    project.changeID(kRevenue, moved);
    main->Toolbar1_ButtonClick(14);
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    frmDocumentationJournal* window = frmDocumentationJournal::loadedInstance();
    ASSERT_NE(window, nullptr);
    const ReportListModel& model = *window->listView()->listModel();
    QStringList rows;
    for (int i = 1; i <= model.count(); ++i) {
        const QStringList cells = model.cells(i);
        rows << QStringList{cells[0], cells[1], cells[3], cells[6]}.join(u'|');
    }
    // Folder order Cost, Margin, Revenue, S Rev; each row goes to the top.
    EXPECT_EQ(rows, (QStringList{"Revenue|" + moved + "|bob|Other", "Revenue|" + moved + "|ann|Other",
                                 "Cost|" + kCost + "|bob|Change"}));
    expectPutBack();

    window->Toolbar1_ButtonClick(frmDocumentationJournal::kExportButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!"));
    window->unloadForm();
    expectPutBack(Bar::Emptied);
}

// The deployment notes leave out the objects that cannot be found again.
TEST_F(DefinitionFaultTest, DeploymentNotesLeaveOutShortcutsWithoutTargets)
{
    clickNode(kBroken);
    main->Toolbar1_ButtonClick(16);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!")) << boxes.last().text.toStdString();
    const QString file = programFolder.filePath(QStringLiteral("Deployment notes for 'Broken'.docx"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(boxes.last().text, file + QStringLiteral(" created successfully.\r2 objects could not be found again and were "
                                                       "left out.\rWould you like to open the file?"));
    const QString names = testsupport::runReader(QStringLiteral(R"PY(
import sys, json, docx
d = docx.Document(sys.argv[1])
print(json.dumps(sorted(r.cells[1].text for r in d.tables[0].rows[1:])))
)PY"),
                                                 {file});
    EXPECT_EQ(QJsonDocument::fromJson(names.toUtf8()).array(),
              (QJsonArray{"Bare Metric", "Childless Parent", "Empty Prompt", "Level Gap", "Orphan Child",
                          "Whole Metric"}));
    expectPutBack();
}

// A template that cannot be opened leaves no copy behind: the next run, with a sound template,
// makes the document afresh.
TEST_F(DefinitionFaultTest, ADamagedTemplateLeavesNoCopyBehind)
{
    const QString templateFile = programFolder.filePath(QStringLiteral("Template.doc"));
    const QString file = programFolder.filePath(QStringLiteral("Deployment notes for 'Broken'.docx"));
    const QString sound = templateFile + QStringLiteral(".sound");
    ASSERT_TRUE(QFile::rename(templateFile, sound));
    {
        QFile damaged(templateFile);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("PK\x03\x04 not a document");
    }
    clickNode(kBroken);
    main->Toolbar1_ButtonClick(16);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    // The template is at fault, and named; the copy, which is gone, is not.
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error openWordFile(): Cannot open the document '") + templateFile + "'"))
        << boxes.last().text.toStdString();
    EXPECT_FALSE(boxes.last().text.contains(file)) << boxes.last().text.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    expectPutBack();

    ASSERT_TRUE(QFile::remove(templateFile));
    ASSERT_TRUE(QFile::rename(sound, templateFile));
    boxes.clear();
    main->Toolbar1_ButtonClick(16);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!")) << boxes.last().text.toStdString();
    EXPECT_TRUE(QFile::exists(file));
    expectPutBack();
}

} // namespace
} // namespace faults
