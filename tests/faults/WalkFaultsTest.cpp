// Reads that fail in the middle of the work: an object deleted by another user after a window
// listed its folder (the list was read, the object goes before the window looks it up again),
// a deletion while a run reads (it waits for the run's end), and the repository file
// overwritten under the open windows.
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QRadioButton>

#include "FaultFixture.h"
#include "TestSupport.h"
#include "documentation/frmDocumentation.h"
#include "tracker/TrackerStatusBar.h"
#include "tracker/frmObjectTracker.h"

namespace faults {
namespace {

QStringList documentedIDs(const ReportListModel& model, int idColumn)
{
    QStringList ids;
    for (int i = model.count(); i >= 1; --i) {
        if (!ids.contains(model.text(i, idColumn)))
            ids << model.text(i, idColumn);
    }
    return ids;
}

TEST_F(FaultTest, FolderDocumentationGoesOnPastAnObjectThatWent)
{
    openMain();
    listFolder(kMetrics);
    project.deleteObject(kRevenue);
    main->Toolbar1_ButtonClick(12);
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    frmDocumentation* window = frmDocumentation::loadedInstance();
    ASSERT_NE(window, nullptr);
    // Neither Revenue nor the shortcut to it can be found again.
    EXPECT_EQ(documentedIDs(*window->listView()->listModel(), 2), (QStringList{kCost, kMargin}));
    expectPutBack();
}

TEST_F(FaultTest, DeploymentNotesGoOnPastAnObjectThatWent)
{
    openMain();
    listFolder(kMetrics);
    project.deleteObject(kRevenue);
    main->Toolbar1_ButtonClick(16);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Success!")) << boxes.last().text.toStdString();
    // The message says how many were left out.
    const QString file = programFolder.filePath(QStringLiteral("Deployment notes for 'Metrics'.docx"));
    // Revenue went before the folder was read again; the shortcut to it is left out.
    EXPECT_EQ(boxes.last().text, file + QStringLiteral(" created successfully.\r1 object could not be found again and was "
                                                       "left out.\rWould you like to open the file?"));
    const QString names = testsupport::runReader(QStringLiteral(R"PY(
import sys, json, docx
d = docx.Document(sys.argv[1])
print(json.dumps([r.cells[1].text for r in d.tables[0].rows[1:]]))
)PY"),
                                                 {file});
    EXPECT_EQ(QJsonDocument::fromJson(names.toUtf8()).array(), (QJsonArray{"Cost", "Margin"}));
    expectPutBack();
}

// The tracker reads its run as one listing: another user's deletion waits for the run's end, so
// every result is documented from its definition; the next run leaves the deleted object out and
// documents its shortcut from the shortcut's own header.
TEST_F(FaultTest, TrackerRunsOnOneStateAndTheNextRunShowsADeletion)
{
    openMain();
    main->Toolbar4_ButtonClick();
    frmObjectTracker* tracker = frmObjectTracker::loadedInstance();
    ASSERT_NE(tracker, nullptr);
    tracker->CmdGo_Click();
    const ReportListModel& classic = *tracker->listView2()->listModel();
    int index = 0;
    for (int i = 1; i <= classic.count(); ++i) {
        if (classic.text(i, 3) == kRevenue)
            index = classic.count() - i + 1;  // rows go to the top: the last result stands first
    }
    ASSERT_GT(index, 1);
    const int objects = classic.count();

    tracker->optDocu()->setChecked(true);
    const ReportListModel& docs = *tracker->listView1()->listModel();
    const auto rowsOf = [&docs](const QString& id) {
        QStringList rows;
        for (int i = docs.count(); i >= 1; --i) {
            if (docs.text(i, 2) == id)
                rows << docs.text(i, 1) + u'|' + docs.text(i, 3) + u'|' + docs.text(i, 4) + u'=' + docs.text(i, 5);
        }
        return rows;
    };
    // The bar counts the results done: at index - 1 Revenue is next.
    bool refused = false;
    whenProgressReaches(tracker->trackerStatusBar().progressBar(), index - 1, [this, &refused] {
        try {
            project.deleteObject(kRevenue);
        } catch (const MetadataError&) {
            refused = true;
        }
    });
    tracker->CmdGo_Click();
    EXPECT_TRUE(refused) << "another connection committed while the run was reading";
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(rowsOf(kRevenue).contains(QStringLiteral("Revenue|Metric|Smart Metric=No")))
        << rowsOf(kRevenue).join(u'\n').toStdString();
    EXPECT_EQ(tracker->foundCount(), objects);

    project.deleteObject(kRevenue);
    tracker->CmdGo_Click();
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(rowsOf(kRevenue).isEmpty());
    // Its shortcut no longer reaches its target.
    QStringList shortcutHeading;
    for (int i = docs.count(); i >= 1; --i) {
        if (docs.text(i, 2) == kRevenueShortcut)
            shortcutHeading << docs.text(i, 1) + u'|' + docs.text(i, 3);
    }
    EXPECT_EQ(shortcutHeading, (QStringList{"|Shortcut Shortcut", "|Shortcut Shortcut"}));
    EXPECT_EQ(tracker->foundCount(), objects - 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(tracker->trackerStatusBar().progressBar()->isVisible());
    tracker->unloadForm();
    expectPutBack();
}

} // namespace
} // namespace faults

namespace faults {
namespace {

// Another program overwrites the repository file while it is open: every read fails from then
// on, and each window handles that as it handles any failed read.
class DamagedFileTest : public FaultTest {
protected:
    void damage()
    {
        QFile file(project.repositoryFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(4096, 'x'));
    }
};

TEST_F(DamagedFileTest, EveryToolReportsItAndTheWindowsStayUsable)
{
    openMain();
    listFolder(kMetrics);
    clickRow(kRevenue);
    damage();
    const QString description =
        QStringLiteral("Cannot open the repository file '%1': file is not a database").arg(project.repositoryFile());
    for (int button : kTools) {
        SCOPED_TRACE(button);
        boxes.clear();
        main->Toolbar1_ButtonClick(button);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, button == 6 ? QStringLiteral("Function not available for your Metadata version")
                                                 : description);
        EXPECT_EQ(boxes.last().icon, button == 6 ? MsgIcon::Information : MsgIcon::Critical);
        expectPutBack();
    }

    boxes.clear();
    clickNode(kPublic);
    EXPECT_TRUE(listNames().isEmpty());
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    expectPutBack();

    main->Toolbar4_ButtonClick();
    frmObjectTracker* tracker = frmObjectTracker::loadedInstance();
    ASSERT_NE(tracker, nullptr);
    tracker->CmdGo_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, description);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(tracker->cmdGo()->isEnabled());
    // The dependents listing ignores a failed search and finds nothing.
    boxes.clear();
    tracker->btnDep_Click();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No objects found.")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(tracker->trackerStatusBar().progressBar()->isVisible());
    tracker->unloadForm();
    expectPutBack();
}

} // namespace
} // namespace faults
