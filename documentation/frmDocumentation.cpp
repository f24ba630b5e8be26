/*
 * Fills a five-column list with the definition properties of the objects in
 * modMain::objFolderItems and hands that list to a workbook export. Form_Load runs
 * FillDocumentation, which looks up each object that passes the access test, lets
 * ObjectDocumentationRows turn its definition into rows, and inserts those rows at the top of the
 * list. The folder must be set before the window loads, because the fill uses it without a test
 * for null. The export reads the list's model, so it works on what the last fill left there.
 */
#include "documentation/frmDocumentation.h"

#include <QAction>
#include <QEvent>
#include <QResizeEvent>
#include <QToolBar>

#include "documentation/ObjectDocumentationRows.h"
#include "metadata/modMain.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "office/ReportListRows.h"
#include "office/WorkbookExport.h"
#include "office/WorkbookExportParameters.h"
#include "platform/IProgress.h"
#include "ui/IconSet.h"
#include "ui/ProgressGuard.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/ToolHost.h"
#include "ui/ToolWindowFrame.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {

constexpr int kClientWidthTwips = 12765;
constexpr int kClientHeightTwips = 7920;

} // namespace

frmDocumentation::frmDocumentation()
{
    setObjectName(QStringLiteral("frmDocumentation"));
    setWindowTitle(QStringLiteral("Form1"));

    const auto bar = toolwindow::addExportToolbar(*this, [this] { Toolbar1_ButtonClick(kExportButton); });
    Toolbar1 = bar.toolbar;
    btnExport = bar.exportButton;
    ListView2 = toolwindow::addCentralList(*this, QStringLiteral("Folder documentation"));
    ListView2->setColumns({QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Type"),
                           QStringLiteral("Property name"), QStringLiteral("Property value")});
    // The widths add up to 12398 twips, which leaves 337 of the list's initial 12735 uncovered.
    ListView2->setColumnWidthsTwips({2000, 3400, 1500, 1399, 4099});
    ListView2->setGeometry(0, 0, twipsToPixelsX(12735), twipsToPixelsY(7455));
    resize(twipsToPixelsX(kClientWidthTwips), twipsToPixelsY(kClientHeightTwips));
}

void frmDocumentation::Form_Load()
{
    toolwindow::loadWith([this] { FillDocumentation(); });
}

void frmDocumentation::FillDocumentation()
{
    ToolHost* main = &ToolHost::host();
    WaitCursor wait;
    main->toolWindowFrameLoad();
    ReportListModel* model = ListView2->listModel();
    model->clear();

    IProgress& progress = main->progress();
    ProgressGuard progressGuard(progress);
    // A reference to the shared folder, not a copy of it: code that runs during the loop must not
    // point objFolderItems at another folder.
    const auto& folder = modMain::objFolderItems;
    // The run reads as one: the look-ups of the folder's objects and of what their definitions
    // name are served from what it has read.
    const ListingScope listing(folder);
    const int count = folder->Count();
    startProgress(progress, count);

    const auto objects = modMain::objSession->ObjectSource();
    ObjectDocumentationRows rows(objects, [model](const QStringList& cells) { model->insertTop(cells); });
    {
        ReportListModel::BulkFill bulk(*model);
        for (int i = 1; i <= count; ++i) {
            // Stepped before the access test, so that skipped objects move the bar too and it gets
            // one step per folder item.
            progress.setValue(progress.value() + 1);
            const auto item = folder->Item(i);
            // God mode documents objects without asking for rights; iAccess then keeps its earlier
            // value.
            if (!modMain::bGodMode) {
                modMain::iAccess = item->AccessGranted();
                if (modMain::iAccess == 0)
                    continue;
            }
            // An object whose definition cannot be read keeps the rows it got and the next one
            // is documented: one broken object must not hide the rest of the folder.
            try {
                Ref<IObjectInfo> found;
                if (item->Type() == ObjectType::Shortcut) {
                    modMain::objShortcut = as<IShortcut>(item);
                    found = objects->FindObject(modMain::objShortcut->TargetID(), modMain::objShortcut->TargetType());
                } else {
                    found = objects->FindObject(item->ID(), item->Type());
                }
                rows.write(as<IObjectInfo>(found->Definition()));
            } catch (const MetadataError&) {
            }
        }
    }
    // Runs after the inner block has ended the bulk fill. Position 1 is the top row, the one
    // inserted last.
    if (model->count() > 0)
        ListView2->selectPosition(1);
}

void frmDocumentation::Toolbar1_ButtonClick(int position)
{
    if (position != kExportButton)
        return;
    const ReportListRows rows(*ListView2->listModel());
    WorkbookExport::run(this, rows, WorkbookExportParameters::folderDocumentation(windowTitle()),
                        &ToolHost::host().progress());
}

void frmDocumentation::Form_Unload()
{
    toolwindow::handBackTools();
}

void frmDocumentation::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmDocumentation::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A change to the minimized state is left out; maximizing and restoring fit the list again.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        Form_Resize();
}

void frmDocumentation::Form_Resize()
{
    toolwindow::fitList(*this, *Toolbar1, *ListView2, 100, 500);
}
