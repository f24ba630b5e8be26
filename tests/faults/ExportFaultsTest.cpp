// The four workbook exports after the program's folder has gone: the workbook cannot be created,
// the export says so and stops, no success is claimed and no workbook stays open.
#include <functional>

#include "FaultFixture.h"
#include "documentation/frmDocumentation.h"
#include "office/clsMSOffice.h"
#include "platform/ProgramFolder.h"
#include "tools/frmDep.h"
#include "tools/frmDocumentationJournal.h"
#include "tracker/TrackerStatusBar.h"
#include "tracker/frmObjectTracker.h"

namespace faults {
namespace {

// Each case works in two stages. Its open function drives the main window until there is something
// to export, then hands back a closure that presses that export. The one parameterized test runs
// the first stage while the program folder still exists, moves the folder setting to a missing
// path, and only then runs the closure. The order matters: a folder lost earlier could disturb the
// opening, and the single box expected could no longer be put down to the export.
class ExportWithoutAFolder;

struct ExportCase {
    const char* name;
    // Opens the window as the user does and returns its export.
    std::function<std::function<void()>(ExportWithoutAFolder&, FrmExplorer_new&)> open;
    // GoogleTest finds this by argument lookup and prints the case's name in a failure message
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }
};

// The using declarations make these protected helpers public, because the lambdas in kExports are
// not members of the fixture and could not call them otherwise.
class ExportWithoutAFolder : public FaultTest, public ::testing::WithParamInterface<ExportCase> {
public:
    using FaultTest::clickRow;
    using FaultTest::listFolder;
};

TEST_P(ExportWithoutAFolder, SaysSoAndStops)
{
    openMain();
    const auto exportList = GetParam().open(*this, *main);
    // Opening must be silent, so that the count of one below belongs to the export alone.
    ASSERT_TRUE(boxes.empty()) << boxes.texts().join(u'|').toStdString();
    // Nothing here creates "gone" inside the temporary folder, so the path names a directory that
    // does not exist.
    setProgramFolderForTests(programFolder.filePath(QStringLiteral("gone")));

    exportList();

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error createExcelFile(): "))) << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().icon, MsgIcon::None);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Ordavel"));
    EXPECT_EQ(objOffice().xlsBook(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Emptied (a bar never started holds no value at all).
    EXPECT_LE(main->progressBar()->value(), 0);
    EXPECT_TRUE(opened.isEmpty());
}

const ExportCase kExports[] = {
    {"DependencyList",
     [](ExportWithoutAFolder& t, FrmExplorer_new& main) -> std::function<void()> {
         t.listFolder(kMetrics);
         t.clickRow(kRevenue);
         main.Toolbar1_ButtonClick(9);
         return [] { frmDep::loadedInstance()->Toolbar1_ButtonClick(7); };
     }},
    {"FolderDocumentation",
     [](ExportWithoutAFolder& t, FrmExplorer_new& main) -> std::function<void()> {
         t.listFolder(kBroken);
         main.Toolbar1_ButtonClick(12);
         return [] { frmDocumentation::loadedInstance()->Toolbar1_ButtonClick(frmDocumentation::kExportButton); };
     }},
    {"FolderJournal",
     [](ExportWithoutAFolder& t, FrmExplorer_new& main) -> std::function<void()> {
         t.listFolder(kMetrics);
         main.Toolbar1_ButtonClick(14);
         return [] {
             frmDocumentationJournal::loadedInstance()->Toolbar1_ButtonClick(frmDocumentationJournal::kExportButton);
         };
     }},
    {"Tracker",
     [](ExportWithoutAFolder&, FrmExplorer_new& main) -> std::function<void()> {
         // The tracker needs no listed folder, so the fixture argument stays unused; the run
         // started by CmdGo_Click comes before the export.
         main.Toolbar4_ButtonClick();
         frmObjectTracker::loadedInstance()->CmdGo_Click();
         return [] {
             frmObjectTracker* tracker = frmObjectTracker::loadedInstance();
             tracker->CmdXLS_Click();
             // The tracker has its own progress bar, which the shared checks on the main window's
             // bar do not cover.
             EXPECT_FALSE(tracker->trackerStatusBar().progressBar()->isVisible());
         };
     }},
};

INSTANTIATE_TEST_SUITE_P(Faults, ExportWithoutAFolder, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace faults
