/*
 * Lists the change journal of the object in modMain::objJournalSource, which has to be set before
 * the window loads or is refilled. Each fill clears the list and inserts the entries while the
 * main window shows a wait pointer and its progress bar. The main window's tool frame is taken at
 * the start of a fill and given back at unload, or by Form_Load when the fill throws.
 */
#include "tools/frmJournal.h"

#include <QEvent>
#include <QResizeEvent>

#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "tools/ChangeJournalRow.h"
#include "ui/ProgressGuard.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/ToolHost.h"
#include "ui/ToolWindowFrame.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {
constexpr int kJournalEntries = 100;
constexpr int kClientWidthTwips = 12045;
constexpr int kClientHeightTwips = 3705;
// The bar counts tenths of an entry: each entry's six cells move it on a little.
constexpr int kSteps = 10;
} // namespace

frmJournal::frmJournal()
{
    setObjectName(QStringLiteral("frmJournal"));
    setWindowTitle(QStringLiteral("Form1"));
    ListView2 = toolwindow::addCentralList(*this, QStringLiteral("Change journal"));
    ListView2->setColumns(ChangeJournalRow::Headers());
    ListView2->setColumnWidthsTwips({1500, 1900, 1440, 1500, 1500, 4000});
    resize(twipsToPixelsX(kClientWidthTwips), twipsToPixelsY(kClientHeightTwips));
}

void frmJournal::Form_Load()
{
    try {
        FillJournalList();
    } catch (...) {
        // A window that fails to load gets no unload: hand the tools back here.
        ToolHost::host().toolWindowFrameClose();
        // Passed on after the tools are back, so the opener still learns of the failure.
        throw;
    }
}

void frmJournal::FillJournalList()
{
    ToolHost* main = &ToolHost::host();
    main->toolWindowFrameLoad();
    WaitCursor wait;
    ReportListModel* model = ListView2->listModel();
    model->clear();

    IProgress& progress = main->progress();
    ProgressGuard progressGuard(progress);
    const auto& source = modMain::objJournalSource;
    progress.refresh();
    // The maximum has to be known before the rows go in. Three entries give 30, and the rows then
    // set the bar to 10, 20 and 30.
    progress.setMaximum(source->ChangeJournal(kJournalEntries)->Count() * kSteps);
    progress.setVisible(true);
    progress.setValue(2);
    main->setStatusText({});

    const QString objectId = as<IObjectInfo>(source)->ID();
    const auto journal = source->ChangeJournal(kJournalEntries);
    const int count = journal->Count();
    {
        // The inner block ends the bulk fill before the first row is selected.
        ReportListModel::BulkFill bulk(*model);
        for (int i = 1; i <= count; ++i) {
            const auto entry = journal->Item(i);
            model->insertTop(ChangeJournalRow::Cells(*entry, objectId));
            progress.setValue(i * kSteps);
        }
    }
    // An empty journal leaves the list blank, with no selection and no message.
    if (model->count() > 0)
        ListView2->selectPosition(1);
}

void frmJournal::Form_Unload()
{
    // Unlike host(), used while filling, loadedHost() is tested for null: without a main window
    // there is no frame to give back.
    if (ToolHost* main = ToolHost::loadedHost())
        main->toolWindowFrameClose();
}

void frmJournal::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmJournal::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        Form_Resize();
}

void frmJournal::Form_Resize()
{
    // resizeEvent calls this without looking at the window state, so the test is needed here too.
    if (isMinimized())
        return;
    const QRect outer = frameGeometry();
    // Measured from the outer frame, title bar included, and then reduced. A frame 4000 twips high
    // gives a list of 3500.
    const int height = pixelsToTwipsY(outer.height()) - 500;
    const int width = pixelsToTwipsX(outer.width()) - 100;
    setSizeTwips(ListView2, width, height);
}
