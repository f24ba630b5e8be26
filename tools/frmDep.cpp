/*
 * Lists the components or dependents of one object and lets the user go on from a row.
 * FillObjectList reads what DependencyRequest::Prepare left in modMain, with bDependents choosing
 * the source, so Prepare must have returned a name before Open is called. The Properties and
 * dependency buttons look the selected object up again by the ID and type code kept in two hidden
 * columns. Drilling down refills this same window instead of opening another. What loading takes
 * from the other windows, handBack returns, on unload as well as after a failed load.
 */
#include "tools/frmDep.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>

#include "listing/RowTypeResolution.h"
#include "metadata/modMain.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "office/ReportListRows.h"
#include "office/WorkbookExport.h"
#include "office/WorkbookExportParameters.h"
#include "platform/IProgress.h"
#include "tools/DependencyRequest.h"
#include "tools/ObjectLookup.h"
#include "ui/IconSet.h"
#include "ui/MainWindowLock.h"
#include "ui/MsgBox.h"
#include "ui/ProgressGuard.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/ToolHost.h"
#include "ui/ToolWindowFrame.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {

constexpr int kClientWidthTwips = 10995;
constexpr int kClientHeightTwips = 7320;

struct ButtonSpec {
    const char* tooltip; // nullptr for a separator
    int image;
};

// The place in this table is the button's position, counted from 1 with separators included.
// Toolbar1_ButtonClick switches on these positions, so moving an entry means changing its cases
// and the mapping in drill too.
constexpr ButtonSpec kButtons[frmDep::kButtonCount] = {
    {"Properties", 3}, {nullptr, 0}, {"Components", 4}, {"Dependents", 5}, {"Recurring Dependents", 6},
    {nullptr, 0},      {"Export to Excel", 9},
};

QString itemsFoundText(qint64 count)
{
    // Only 1 takes the singular; 0 gives "0 items found."
    if (count == 1)
        return QStringLiteral("1 item found.");
    return QString::number(count) + QStringLiteral(" items found.");
}

// The row's cells: the name shown (a shortcut's target's), the resolved type text, and the
// object's own description, path, ID and type code.
QStringList rowCells(const IObjectInfo& item, const RowType& type)
{
    // The order must match the columns set in the constructor. ID and type code are the item's own
    // even for a shortcut, so a later look-up finds the shortcut and not its target.
    return {ListedName(item), type.typeName, item.Description(), item.Path(), item.ID(), QString::number(item.Type())};
}

} // namespace

frmDep::frmDep()
{
    setObjectName(QStringLiteral("frmDep"));
    setWindowTitle(QStringLiteral("Dependents"));

    Toolbar1 = toolwindow::addFixedToolbar(*this);
    for (int pos = 1; pos <= kButtonCount; ++pos) {
        const ButtonSpec& spec = kButtons[pos - 1];
        QAction* action = nullptr;
        if (spec.tooltip == nullptr) {
            action = Toolbar1->addSeparator();
        } else {
            const QString tip = QString::fromLatin1(spec.tooltip);
            action = Toolbar1->addAction(IconSet::toolbarImage(spec.image), tip);
            action->setToolTip(tip);
            // The position is captured by value, since the loop variable is gone by the time a
            // button is clicked.
            connect(action, &QAction::triggered, this, [this, pos] { Toolbar1_ButtonClick(pos); });
        }
        buttons[pos] = action;
    }

    ListView2 = toolwindow::addCentralList(*this, QStringLiteral("Objects"));
    ListView2->setColumns({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Description"),
                           QStringLiteral("Path"), QStringLiteral("ID"), QStringLiteral("Type")});
    // The last two columns are never shown but carry the ID and type code that showProperties and
    // drill read back.
    ListView2->setColumnWidthsTwips({3000, 1100, 3300, 3300, 0, 0});
    ListView2->setColumnHiddenAt(kID, true);
    ListView2->setColumnHiddenAt(kType1, true);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusLabel = new QLabel(StatusBar1);
    statusLabel->setObjectName(QStringLiteral("statusText"));
    StatusBar1->addWidget(statusLabel, 1);
    setStatusBar(StatusBar1);

    resize(twipsToPixelsX(kClientWidthTwips), twipsToPixelsY(kClientHeightTwips));
}

QString frmDep::statusText() const
{
    return statusLabel->text();
}

QAction* frmDep::toolButton(int position) const
{
    // Positions run from 1 to kButtonCount; others give null. A separator's position returns its
    // separator action.
    if (position < 1 || position > kButtonCount)
        return nullptr;
    return buttons[position];
}

void frmDep::Form_Load()
{
    // Set before the fill, so the failure path below has to clear it again.
    modMain::bDepOpen = true;
    // Opened from the search window under an open properties window: it waits like the main
    // window, and the properties window's close gives it back.
    if (ToolHost::host().isPropertiesOpen())
        setEnabled(false);
    try {
        FillObjectList();
    } catch (...) {
        // A window that fails to load gets no unload: give back what the fill took.
        modMain::bDepOpen = false;
        // Form_Unload makes the same call, so both ways out return the same things.
        handBack();
        throw;
    }
}

namespace {
std::function<void()>& searchWindowBack()
{
    // One callback shared by the whole class, created on first use and empty until
    // setSearchWindowBack stores one.
    static std::function<void()> back;
    return back;
}
} // namespace

void frmDep::setSearchWindowBack(std::function<void()> back)
{
    searchWindowBack() = std::move(back);
}

void frmDep::Open(const QString& caption)
{
    // Checked before the caption: a list loaded by this caption has filled itself already.
    const bool wasLoaded = isLoaded();
    setCaption(caption);
    // Setting the caption has loaded the window, so there is an instance to fetch here.
    frmDep* window = loadedInstance();
    if (wasLoaded)
        window->FillObjectList();
    window->show();
    window->raise();
    window->activateWindow();
}

// Rebuilds the list from the hand-over variables. It runs at load, when Open meets a window
// already loaded, and after a successful drill, so it starts by resetting the count and clearing
// the rows.
void frmDep::FillObjectList()
{
    ToolHost* main = &ToolHost::host();
    main->toolWindowFrameLoad();
    WaitCursor wait;
    modMain::iItemCount = 0;
    ReportListModel* model = ListView2->listModel();
    model->clear();

    const bool dependents = modMain::bDependents;
    // The list's reads (its rows' shortcut targets among them) go as one.
    const ListingScope listing(dependents ? static_cast<const IMetadataObject*>(modMain::objRelated.shared().get())
                                          : modMain::objDepTarget.shared().get());
    // Only one of these two is filled, depending on bDependents; the loop below picks its item
    // from the same one.
    Ref<IObjectList> components;
    Ref<IFolder> related;
    int count = 0;
    if (dependents) {
        related = modMain::objRelated;
        count = related->Count();
    } else {
        components = modMain::objDepTarget->Components();
        count = components->Count();
    }

    IProgress& progress = main->progress();
    {
        ProgressGuard progressGuard(progress);
        startProgress(progress, count);

        ReportListModel::BulkFill bulk(*model);
        for (int i = 1; i <= count; ++i) {
            const auto item = dependents ? related->Item(i) : components->Item(i);
            if (PassesGodModeFilter(*item)) {
                // Counts only items that pass the filter, so the status text agrees with the rows
                // and not with the size of the source list.
                ++modMain::iItemCount;
                const RowType type = ResolveRowType(*item);
                // Each row goes in at the top, so the list shows the source in reverse: A, B, C
                // appears as C, B, A.
                model->insertTop(rowCells(*item, type), type.iconKey);
                if (!dependents)
                    progress.setValue(progress.value() + 1);
            }
            if (dependents)
                progress.setValue(progress.value() + 1);
        }
    }
    wait.restore();
    // An empty list has no first row to select.
    if (model->count() > 0)
        ListView2->selectPosition(1);
    statusLabel->setText(itemsFoundText(modMain::iItemCount));
}

// Positions 2 and 6 are separators and have no action, so they fall to the default.
void frmDep::Toolbar1_ButtonClick(int position)
{
    switch (position) {
    case 1:
        showProperties();
        break;
    case 3:
    case 4:
    case 5:
        drill(position);
        break;
    case 7:
        exportToExcel();
        break;
    default:
        break;
    }
}

void frmDep::showProperties()
{
    const auto row = ListView2->selectedPosition();
    // With no row selected the button does nothing.
    if (!row)
        return;
    const ReportListModel* model = ListView2->listModel();
    try {
        modMain::strObjectID = model->text(*row, kID);
        modMain::strObjectType = model->text(*row, kType1);
        // The object is fetched afresh and kept in objSelected. The caption uses its own name,
        // which for a shortcut can differ from the target's name shown in the row.
        modMain::objSelected = as<IObjectInfo>(ObjectLookup::Definition(modMain::strObjectID, modMain::strObjectType));
        ToolHost::host().showProperties(QStringLiteral("Properties of ") + model->text(*row, kType) +
                                            QStringLiteral(" '") + modMain::objSelected->Name() + QLatin1Char('\''));
    } catch (const MetadataError& error) {
        // Only library errors are reported here; other exceptions pass on to the caller.
        MsgBox(error.description(), MsgButtons::OK, MsgIcon::Critical);
    }
}

// Replaces this window's list with the components or dependents of the selected row.
void frmDep::drill(int position)
{
    const auto row = ListView2->selectedPosition();
    if (!row)
        return;
    // Toolbar positions 3, 4 and 5 stand for the three kinds; the last branch takes whatever is
    // neither 3 nor 4.
    const DependencyKind kind = position == 3   ? DependencyKind::Components
                                : position == 4 ? DependencyKind::Dependents
                                                : DependencyKind::RecurringDependents;
    const ReportListModel* model = ListView2->listModel();
    // Taken as a copy before the refill, which clears the model this text comes from.
    const QString typeText = model->text(*row, kType);
    try {
        ListView2->ensureSelectedVisible();
        const auto name = DependencyRequest::Prepare(kind, model->text(*row, kID), model->text(*row, kType1));
        // Prepare has already told the user that nothing was found. Leaving here keeps the present
        // caption and rows.
        if (!name)
            return;
        // The caption changes only after Prepare has succeeded, so it goes on naming the object
        // whose list is shown.
        setWindowTitle(DependencyRequest::Caption(kind, typeText, *name));
        FillObjectList();
    } catch (const MetadataError& error) {
        MsgBox(error.description(), MsgButtons::OK, MsgIcon::Critical);
    }
}

void frmDep::exportToExcel()
{
    // The workbook is named after the caption; the location column needs the project's name.
    QString projectName;
    try {
        // Without an open session the name stays empty and the export still runs; only a failed
        // read stops it.
        if (modMain::objSession)
            projectName = modMain::objSession->DataSource()->ProjectName();
    } catch (const MetadataError& error) {
        MsgBox(error.description(), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // Exports the model's rows as they stand, without reading the objects again.
    const ReportListRows rows(*ListView2->listModel());
    WorkbookExport::run(this, rows, WorkbookExportParameters::dependencyList(windowTitle(), projectName),
                        &ToolHost::host().progress());
}

void frmDep::Form_Unload()
{
    // Cleared before handBack, in the same order as on the failed-load path, so the callback run
    // there already finds this window marked as closed.
    modMain::bDepOpen = false;
    handBack();
}

void frmDep::handBack()
{
    unlockMainWindow(this);
    // The search window is called back only while it is open and a callback has been stored.
    if (modMain::bSearchOpen && searchWindowBack())
        searchWindowBack()();
    // The main window's object tools come back only if an item is selected there, and only while
    // that window is still loaded.
    if (modMain::bItemSelected) {
        if (ToolHost* main = ToolHost::loadedHost()) {
            if (main->selectedRow())
                main->scrollSelectedRowIntoView();
            main->setObjectToolsEnabled(true);
        }
    }
}

void frmDep::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmDep::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Form_Resize skips a minimized window, so the layout is done again when the state changes to
    // one that is not minimized.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        Form_Resize();
}

void frmDep::Form_Resize()
{
    if (isMinimized())
        return;
    // Works from the outer frame in twips, with fixed allowances of 400 in height and 200 in
    // width. A frame 7920 high with a toolbar of 420 and a status bar of 300 leaves 7920 - 420 -
    // 300 - 400 = 6800 for the list.
    const QRect outer = frameGeometry();
    const int height = pixelsToTwipsY(outer.height()) - pixelsToTwipsY(Toolbar1->height()) -
                       pixelsToTwipsY(StatusBar1->height()) - 400;
    const int width = pixelsToTwipsX(outer.width()) - 200;
    setSizeTwips(ListView2, width, height);
}
