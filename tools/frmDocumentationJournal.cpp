/*
 * Builds one table from the change journals of the objects in modMain::objFolderItems and writes
 * it to a workbook on request. The folder must be set before the window loads, because loading
 * runs the fill. The same fill can run again on the loaded window, so it first clears the rows and
 * switches the export back on. The main window, reached through ToolHost, lends its status text
 * and progress bar. The export takes its rows from the list model and does not read the journals
 * again.
 */
#include "tools/frmDocumentationJournal.h"

#include <cmath>

#include <QAction>
#include <QEvent>
#include <QResizeEvent>
#include <QToolBar>

#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "office/ReportListRows.h"
#include "office/WorkbookExport.h"
#include "office/WorkbookExportParameters.h"
#include "platform/IProgress.h"
#include "tools/ChangeJournalRow.h"
#include "ui/IconSet.h"
#include "ui/MsgBox.h"
#include "ui/ProgressGuard.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/ToolHost.h"
#include "ui/ToolWindowFrame.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {

// Passed to ChangeJournal for each object separately, not shared out over the folder.
constexpr int kJournalEntries = 100;
constexpr int kClientWidthTwips = 18870;
constexpr int kClientHeightTwips = 7920;
// The bar counts whole objects; within an object each entry moves it on by sevenths of 1/n.
// The integer bar shows them scaled.
constexpr int kScale = 700;
// Of an entry's seven steps, the row and five of its cells move the bar.
constexpr int kStepsPerEntry = 6;

} // namespace

frmDocumentationJournal::frmDocumentationJournal()
{
    setObjectName(QStringLiteral("frmDocumentationJournal"));
    setWindowTitle(QStringLiteral("Form1"));

    const auto bar = toolwindow::addExportToolbar(*this, [this] { Toolbar1_ButtonClick(kExportButton); });
    Toolbar1 = bar.toolbar;
    btnExport = bar.exportButton;
    ListView2 = toolwindow::addCentralList(*this, QStringLiteral("Change journal documentation"));
    // Three object columns, then the six of ChangeJournalRow. The lead cells in
    // FillJournalDocumentation follow this order and the nine widths below match it, so a new
    // column has to be added in all three places.
    ListView2->setColumns(QStringList{QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Type")} +
                          ChangeJournalRow::Headers());
    ListView2->setColumnWidthsTwips({2000, 3400, 1500, 1440, 1900, 1440, 1500, 1500, 4000});
    resize(twipsToPixelsX(kClientWidthTwips), twipsToPixelsY(kClientHeightTwips));
}

void frmDocumentationJournal::Form_Load()
{
    toolwindow::loadWith([this] { FillJournalDocumentation(); });
}

void frmDocumentationJournal::FillJournalDocumentation()
{
    ToolHost* main = &ToolHost::host();
    WaitCursor wait;
    main->setStatusText({});
    main->toolWindowFrameLoad();
    // An earlier fill may have ended empty or failed and left the export off.
    btnExport->setEnabled(true);
    ReportListModel* model = ListView2->listModel();
    model->clear();

    IProgress& progress = main->progress();
    ProgressGuard progressGuard(progress);
    const auto& folder = modMain::objFolderItems;
    const int count = folder->Count();
    progress.refresh();
    progress.setMaximum(count * kScale);
    progress.setValue(static_cast<int>(std::lround(0.01 * kScale)));
    progress.setVisible(true);

    bool found = false;
    try {
        // Every object of the folder read as one listing.
        const ListingScope listing(folder);
        // Lives inside the try block, so the bulk fill has ended before a row is selected or the
        // catch block runs.
        ReportListModel::BulkFill bulk(*model);
        double done = 0.01;
        const auto advance = [&progress, &done](double by) {
            done += by;
            progress.setValue(static_cast<int>(std::lround(done * kScale)));
        };
        for (int i = 1; i <= count; ++i) {
            const auto item = folder->Item(i);
            // In God Mode no access is asked for and every object is read. Otherwise access 0
            // skips the object, and the bar stays put until the next object that is read sets it
            // to its own index.
            if (!modMain::bGodMode) {
                modMain::iAccess = item->AccessGranted();
                if (modMain::iAccess == 0)
                    continue;
            }
            // This global is also the source that frmJournal lists. After the fill it refers to
            // the last object read here.
            modMain::objJournalSource = as<IJournaledObject>(item);
            const auto journal = modMain::objJournalSource->ChangeJournal(kJournalEntries);
            const int entries = journal->Count();
            if (entries > 0) {
                found = true;
                // With two entries a step is 1/14, so each row adds 6/14 of an object, or 300
                // units of the bar. The first object thus goes from 7 to 307 and 607, and the line
                // after its entries brings it to 700.
                const double step = 1.0 / (7.0 * entries);
                const QString id = item->ID();
                const QStringList lead{item->Name(), id,
                                       modMetadata::GetSubTypeName(static_cast<qint16>(item->SubType()))};
                for (int e = 1; e <= entries; ++e) {
                    model->insertTop(lead + ChangeJournalRow::Cells(*journal->Item(e), id));
                    advance(kStepsPerEntry * step);
                }
            }
            // Sets the exact count, so the seventh that the rows leave out does not add up from
            // object to object.
            done = i;
            progress.setValue(i * kScale);
        }
    } catch (...) {
        // No message here: the opener reports that the function is not available.
        btnExport->setEnabled(false);
        throw;
    }

    if (found) {
        // An entry was found, so at least one row exists and position 1 is valid.
        ListView2->selectPosition(1);
    } else {
        btnExport->setEnabled(false);
        MsgBox(kNothingFound, MsgButtons::OK, MsgIcon::Information);
    }
}

void frmDocumentationJournal::Toolbar1_ButtonClick(int position)
{
    if (position != kExportButton)
        return;
    const ReportListRows rows(*ListView2->listModel());
    WorkbookExport::run(this, rows, WorkbookExportParameters::journalDocumentation(windowTitle()),
                        &ToolHost::host().progress());
}

void frmDocumentationJournal::Form_Unload()
{
    toolwindow::handBackTools();
}

void frmDocumentationJournal::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmDocumentationJournal::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Maximising and restoring refit the list here. Minimising is left out, as there is no visible
    // area to fit.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        Form_Resize();
}

void frmDocumentationJournal::Form_Resize()
{
    toolwindow::fitList(*this, *Toolbar1, *ListView2, 100, 500);
}
