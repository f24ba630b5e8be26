/*
 * Builds the main window, places its controls by twip arithmetic and passes toolbar clicks on to
 * the tools. Buttons are known by their 1-based position in the toolbar table, and the same
 * numbers drive creation, enabling and click dispatch. A click in the contents list sets the
 * selection flags in modMain and the current folder ID, which in turn decide which tool groups are
 * switched on. Other windows work through the ToolHost services: status text, progress, the
 * selected row and the tool states. Resize, move and state events all lead to Form_Resize, which
 * needs every control to exist already.
 */
#include "explorer/FrmExplorer_new.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "explorer/DeploymentNotes.h"
#include "explorer/FolderContentsList.h"
#include "explorer/FolderTools.h"
#include "explorer/FolderTree.h"
#include "explorer/ObjectTools.h"
#include "explorer/frmAbout.h"
#include "explorer/frmProperties.h"
#include "metadata/frmConnection.h"
#include "metadata/modMain.h"
#include "tracker/frmObjectTracker.h"
#include "ui/IconSet.h"
#include "ui/MainWindowLock.h"
#include "ui/ProgressBarAdapter.h"
#include "ui/ProgressBarDock.h"
#include "ui/QuietProgressBar.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/Twips.h"

namespace {

// One slot of Toolbar1. A null key marks a separator; buildToolbars tests the key alone, so
// tooltip and image are not read for such a slot.
struct ButtonSpec {
    const char* key;
    const char* tooltip;
    int image;  // position in the toolbar image list; 0 for a separator
};

// Separators count as buttons: positions 2, 4, 7, 11 and 15.
constexpr ButtonSpec kToolbar1[FrmExplorer_new::kButtonCount] = {
    {"btnConnect", "Change connection", 1},
    {nullptr, nullptr, 0},
    {"btnSearchByID", "Search by ID", 2},
    {nullptr, nullptr, 0},
    {"btnProperties", "Properties", 3},
    {"btnJournal", "Change Journal", 12},
    {nullptr, nullptr, 0},
    {"btnComponents", "Components", 4},
    {"btnDependents", "Dependents", 5},
    {"btnRecurringDependents", "Recurring Dependents", 6},
    {nullptr, nullptr, 0},
    {"btnDocumentation", "Documentation", 8},
    {"btnAnalyze", "The count per object type in the selected folder", 11},
    {"btnDocJournal", "Change Journal for selected folder", 13},
    {nullptr, nullptr, 0},
    {"btnDocu", "Deployment List", 14},
};

// Positions in kToolbar1, counted from 1 with the separators. Moving a button there means changing
// these two lists, the switch in Toolbar1_ButtonClick and the position switches of the tools it
// calls. Positions 1 and 3 are in neither list, so group switching leaves connecting and searching
// by ID as they are.
constexpr int kObjectTools[] = {5, 6, 8, 9, 10};
constexpr int kFolderTools[] = {12, 13, 14, 16};

// The window opens with an inner area of 13350 x 9930 twips.
constexpr int kInnerWidthTwips = 13350;
constexpr int kInnerHeightTwips = 9930;
constexpr int kToolbar4LeftTwips = 4520;
// The tree starts 15 twips lower than the list. Form_Resize subtracts separate amounts, 450 and
// 420, from their heights, so a change here has to be weighed against those numbers as well.
constexpr int kTreeTopTwips = 450;
constexpr int kListTopTwips = 435;

QToolBar* makeToolbar(QWidget* parent, const QString& name)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
}

QAction* addButton(QToolBar* bar, const QString& key, const QString& tooltip, const QIcon& icon)
{
    auto* action = bar->addAction(icon, tooltip);
    action->setObjectName(key);
    action->setToolTip(tooltip);
    return action;
}

} // namespace

void FrmExplorer_new::registerAsHost()
{
    // Only the lambdas ask for the window, not this call. It runs during static initialisation
    // through kRegisteredAsHost, when there is no QApplication yet and a widget could not be
    // built. The second lambda returns a pointer, so it can also report that no window is loaded.
    ToolHost::setLoader([]() -> ToolHost& { return *instance(); }, []() -> ToolHost* { return loadedInstance(); });
}

namespace {
// Whatever links the main window has it as the tool windows' host.
const bool kRegisteredAsHost = (FrmExplorer_new::registerAsHost(), true);
} // namespace

// The order of construction matters: central comes first as parent of the toolbars, tree and list,
// and the tree wrapper and list must exist before FolderContentsList is given references to them.
// The resize comes after all controls are made because Form_Resize dereferences them without
// checks.
FrmExplorer_new::FrmExplorer_new()
{
    setObjectName(QStringLiteral("FrmExplorer_new"));
    setWindowTitle(kCaption);

    central = new QWidget(this);
    setCentralWidget(central);
    buildToolbars();

    twExplore = new QTreeWidget(central);
    twExplore->setObjectName(QStringLiteral("twExplore"));
    twExplore->setHeaderHidden(true);
    twExplore->setAccessibleName(QStringLiteral("Folders"));
    twExplore->setIconSize(QSize(16, 16));
    tree = new FolderTree(twExplore, this);

    ListView1 = new ReportListView(central);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Folder contents"));
    ListView1->listModel()->setColumns({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Description"),
                                        QStringLiteral("ID"), QStringLiteral("TypeCode"),
                                        QStringLiteral("Modification Time")});
    ListView1->setColumnWidthsTwips({2545, 1273, 2704, 0, 0, 1940});
    // ID and TypeCode are hidden from the user but stay in the model, where selectedRow() reads
    // them for the tools. Removing the columns would take away the key by which an object is
    // looked up.
    ListView1->setColumnHiddenAt(kID, true);
    ListView1->setColumnHiddenAt(kTypeCode, true);
    connect(ListView1, &ReportListView::mousePressed, this,
            [this](Qt::MouseButton button, QPoint pos) { ListView1_MouseDown(button, pos); });
    connect(ListView1, &ReportListView::itemClicked, this, [this](int) { ListView1_ItemClick(); });
    contents = new FolderContentsList(*this, *twExplore, *ListView1, *tree, strCurrentID, this);
    connect(twExplore, &QTreeWidget::itemClicked, contents,
            [this](QTreeWidgetItem* node, int) { contents->twExplore_NodeClick(node); });
    connect(ListView1, &ReportListView::itemDoubleClicked, contents, [this](int) { contents->ListView1_DblClick(); });

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(true);
    statusLabel = new QLabel(StatusBar);
    statusLabel->setObjectName(QStringLiteral("statusText"));
    // Stretch 1 gives the label the free width of the status bar; the progress bar is docked
    // against this label.
    StatusBar->addWidget(statusLabel, 1);
    setStatusBar(StatusBar);

    // Starts as a child of the window, not of the status bar. Form_Resize compares the parent with
    // StatusBar and leaves the bar alone until it has been moved there.
    ProgressBar = new QuietProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    progressAdapter = std::make_unique<ProgressBarAdapter>(ProgressBar);

    resize(twipsToPixelsX(kInnerWidthTwips), twipsToPixelsY(kInnerHeightTwips));
    setMainWindow(this);
}

FrmExplorer_new::~FrmExplorer_new()
{
    // Withdraws the pointer the constructor registered, so it does not outlive the window.
    setMainWindow(nullptr);
}

void FrmExplorer_new::buildToolbars()
{
    Toolbar1 = makeToolbar(central, QStringLiteral("Toolbar1"));
    // Compact buttons: the sixteen must end before the tracker's toolbar at 4520 twips.
    Toolbar1->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; } "
                                           "QToolBar::separator { width: 5px; } QToolButton { padding: 2px; margin: 0px; }"));
    // Positions run from 1 to 16 while the table is indexed from 0, so position 3 reads
    // kToolbar1[2], the search button. The click handler captures pos by value and so keeps its
    // own number after the loop moves on.
    for (int pos = 1; pos <= kButtonCount; ++pos) {
        const ButtonSpec& spec = kToolbar1[pos - 1];
        QAction* action = nullptr;
        if (spec.key == nullptr) {
            action = Toolbar1->addSeparator();
        } else {
            action = addButton(Toolbar1, QString::fromLatin1(spec.key), QString::fromLatin1(spec.tooltip),
                               IconSet::toolbarImage(spec.image));
            connect(action, &QAction::triggered, this, [this, pos] { Toolbar1_ButtonClick(pos); });
        }
        // Only the connect button works at first; the others wait for setToolButtonEnabled or one
        // of the group switches.
        action->setEnabled(pos == 1);
        // Separators are stored too, which keeps index and position equal.
        toolbar1Buttons[pos] = action;
    }

    Toolbar4 = makeToolbar(central, QStringLiteral("Toolbar4"));
    btnTracking = addButton(Toolbar4, QStringLiteral("btnAbout"), QStringLiteral("Object Tracking"), IconSet::largeImage());
    // Stays off until another window calls setTrackerButtonEnabled.
    btnTracking->setEnabled(false);
    connect(btnTracking, &QAction::triggered, this, [this] { Toolbar4_ButtonClick(); });

    Toolbar3 = makeToolbar(central, QStringLiteral("Toolbar3"));
    btnAbout = addButton(Toolbar3, QStringLiteral("btnAbout"), QStringLiteral("About"), IconSet::toolbarImage(7));
    connect(btnAbout, &QAction::triggered, this, [this] { Toolbar3_ButtonClick(); });
}

void FrmExplorer_new::Form_Load()
{
    // Followed from here on: without a window manager nothing resizes the window first, and
    // the panel gets its width only when the status bar is laid out.
    keepProgressBarDocked(*ProgressBar, *StatusBar, *statusLabel);
}

// The progress bar sits inside the status bar's first panel, inset by the window border.
void FrmExplorer_new::placeProgressBar()
{
    dockProgressBar(*ProgressBar, *StatusBar, *statusLabel);
}

void FrmExplorer_new::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void FrmExplorer_new::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange)
        relayoutWhenFrameChanged();
}

void FrmExplorer_new::moveEvent(QMoveEvent* event)
{
    // Move events arrive in quick succession while the window is dragged. The size comparison in
    // relayoutWhenFrameChanged keeps them from causing a new layout as long as the frame size is
    // the same.
    QMainWindow::moveEvent(event);
    relayoutWhenFrameChanged();
}

// The rule works from the outer size; the window manager reports its frame only after the
// first resize, so lay out again once the frame is known.
void FrmExplorer_new::relayoutWhenFrameChanged()
{
    // laidOutFrame starts as an invalid QSize of -1 by -1, so the first check differs and lays
    // out. After that Form_Resize records the size it used.
    if (frameGeometry().size() != laidOutFrame)
        Form_Resize();
}

// Positions the children of central by hand, since central has no layout manager that would do it.
// Calculations are in twips and are converted to pixels only when a geometry is set.
void FrmExplorer_new::Form_Resize()
{
    // A minimized window keeps its last layout, and laidOutFrame is left unchanged too.
    if (isMinimized())
        return;
    // Outer size (title bar and borders included) against the inner width, all in twips.
    const QRect frame = frameGeometry();
    // Stored before the controls are placed, so a later move or activation with the same frame
    // size does not repeat the work.
    laidOutFrame = frame.size();
    const int W = pixelsToTwipsX(frame.width());
    const int H = pixelsToTwipsY(frame.height());
    const int W2 = pixelsToTwipsX(central->width());
    const int toolbarHeight = pixelsToTwipsY(Toolbar1->sizeHint().height());
    const int statusHeight = pixelsToTwipsY(StatusBar->sizeHint().height());

    Toolbar1->setGeometry(0, 0, central->width(), Toolbar1->sizeHint().height());
    Toolbar4->setGeometry(twipsToPixelsX(kToolbar4LeftTwips), 0, Toolbar4->sizeHint().width(),
                          Toolbar4->sizeHint().height());
    const int toolbar3Width = pixelsToTwipsX(Toolbar3->sizeHint().width());
    // Right-aligned by the outer width, with 250 twips kept free for the window borders and a
    // margin. With W = 13500 and a toolbar 400 wide, the left edge is 13500 - 400 - 250 = 12850.
    Toolbar3->setGeometry(twipsToPixelsX(W - toolbar3Width - 250), 0, Toolbar3->sizeHint().width(),
                          Toolbar3->sizeHint().height());
    // Toolbar1 spans the whole width of central and lies under both other toolbars, so they must
    // be on top to be seen and clicked.
    Toolbar4->raise();
    Toolbar3->raise();

    // H includes the title bar and borders, so the heights depend on the frame being known. With H
    // = 10350, a toolbar of 450 and a status bar of 330, the tree gets 9120 twips and the list
    // 9150.
    const int treeHeight = H - toolbarHeight - statusHeight - 450;
    const int listHeight = H - toolbarHeight - statusHeight - 420;
    // The tree takes a third of the inner width and the list about two thirds. With W2 = 13350 the
    // tree is 4450 wide, and the list starts at 4450 + 110 = 4560 and is 2 * 4450 - 100 = 8800
    // wide. The division drops any remainder before doubling.
    const int treeWidth = W2 / 3;
    const int listWidth = 2 * (W2 / 3) - 100;
    // In a very small window the subtractions can go below zero; the size is then held at 0.
    twExplore->setGeometry(twipsToPixelsX(10), twipsToPixelsY(kTreeTopTwips), std::max(0, twipsToPixelsX(treeWidth)),
                           std::max(0, twipsToPixelsY(treeHeight)));
    ListView1->setGeometry(twipsToPixelsX(treeWidth + 110), twipsToPixelsY(kListTopTwips),
                           std::max(0, twipsToPixelsX(listWidth)), std::max(0, twipsToPixelsY(listHeight)));
    if (ProgressBar->parentWidget() == StatusBar)
        placeProgressBar();
}

namespace {
// Converts back from the whole pixels the widget really has, so a value can differ slightly from
// the twips Form_Resize calculated. Left and top are relative to the parent widget.
FrmExplorer_new::TwipsRect rectTwips(const QWidget* w)
{
    const QRect r = w->geometry();
    return {pixelsToTwipsX(r.left()), pixelsToTwipsY(r.top()), pixelsToTwipsX(r.width()), pixelsToTwipsY(r.height())};
}
} // namespace

FrmExplorer_new::TwipsRect FrmExplorer_new::treeRectTwips() const { return rectTwips(twExplore); }
FrmExplorer_new::TwipsRect FrmExplorer_new::listRectTwips() const { return rectTwips(ListView1); }
FrmExplorer_new::TwipsRect FrmExplorer_new::toolbar3RectTwips() const { return rectTwips(Toolbar3); }

void FrmExplorer_new::Form_Unload()
{
    // Every other window unloads first, each running its own unload handler.
    const auto forms = FormBase::loadedForms();
    // The loop runs over a local list taken beforehand, because unloading forms may change which
    // ones are loaded. This window is skipped, as unloading it from here would enter this handler
    // again.
    for (FormBase* form : forms) {
        if (form != this)
            form->unloadForm();
    }
    // Comes last, so the other windows' unload handlers are called before the event loop is told
    // to end.
    QCoreApplication::quit();
}

void FrmExplorer_new::setStatusText(const QString& text)
{
    statusLabel->setText(text);
}

QString FrmExplorer_new::statusText() const
{
    return statusLabel->text();
}

IProgress& FrmExplorer_new::progress()
{
    return *progressAdapter;
}

QAction* FrmExplorer_new::toolButton(int position) const
{
    // Positions outside 1 to 16 give null, which setToolButtonEnabled ignores and
    // isToolButtonEnabled reports as false. A separator's position returns its action, not null.
    if (position < 1 || position > kButtonCount)
        return nullptr;
    return toolbar1Buttons[position];
}

void FrmExplorer_new::setToolButtonEnabled(int position, bool enabled)
{
    if (QAction* action = toolButton(position))
        action->setEnabled(enabled);
}

bool FrmExplorer_new::isToolButtonEnabled(int position) const
{
    const QAction* action = toolButton(position);
    return action != nullptr && action->isEnabled();
}

void FrmExplorer_new::setObjectToolsEnabled(bool enabled)
{
    for (int pos : kObjectTools)
        setToolButtonEnabled(pos, enabled);
}

void FrmExplorer_new::setFolderToolsEnabled(bool enabled)
{
    for (int pos : kFolderTools)
        setToolButtonEnabled(pos, enabled);
}

void FrmExplorer_new::SetNodes()
{
    // Without a connection both the list and the tree keep what they show.
    if (!modMain::bConnected)
        return;
    // Emptied together with the tree, since its rows came from a folder of the tree that is about
    // to be replaced.
    ListView1->listModel()->clear();
    tree->SetNodes();
}

void FrmExplorer_new::toolWindowFrameLoad()
{
    setObjectToolsEnabled(false);
    setFolderToolsEnabled(false);
}

void FrmExplorer_new::toolWindowFrameClose()
{
    if (ListView1->selectedPosition())
        ListView1->ensureSelectedVisible();
    // Switched on even when no row is selected; the tools that act on a row ask selectedRow()
    // themselves and return when it is empty. The folder tools depend on the flag that
    // ListView1_ItemClick last set.
    setObjectToolsEnabled(true);
    if (modMain::bFolderSelected)
        setFolderToolsEnabled(true);
}

void FrmExplorer_new::setTrackerButtonEnabled(bool enabled)
{
    btnTracking->setEnabled(enabled);
}

bool FrmExplorer_new::isTrackerButtonEnabled() const
{
    return btnTracking->isEnabled();
}

bool FrmExplorer_new::isAboutButtonEnabled() const
{
    return btnAbout->isEnabled();
}

std::optional<SelectedRow> FrmExplorer_new::selectedRow() const
{
    const auto pos = ListView1->selectedPosition();
    if (!pos)
        return std::nullopt;
    const ReportListModel* model = ListView1->listModel();
    // The texts are read from the model by column, so the hidden ID and type code are included.
    // The result is a copy and does not follow later changes of the selection.
    return SelectedRow{*pos, model->text(*pos, kName), model->text(*pos, kType), model->text(*pos, kID),
                       model->text(*pos, kTypeCode)};
}

void FrmExplorer_new::scrollSelectedRowIntoView()
{
    ListView1->ensureSelectedVisible();
}

void FrmExplorer_new::setGodModeCaption()
{
    setWindowTitle(kGodModeCaption);
}

void FrmExplorer_new::showMainWindow()
{
    show();
}

void FrmExplorer_new::showLoginDialog()
{
    frmConnection::instance()->show();
}

bool FrmExplorer_new::isPropertiesOpen() const
{
    return frmProperties::isLoaded();
}

void FrmExplorer_new::showProperties(const QString& caption)
{
    // The caption is set before the form is fetched. loadedInstance() is then used without a null
    // check, so the form must be loaded by that point.
    frmProperties::setCaption(caption);
    frmProperties* properties = frmProperties::loadedInstance();
    properties->show();
    properties->raise();
    properties->activateWindow();
}

void FrmExplorer_new::ListView1_MouseDown(Qt::MouseButton, const QPoint& pos)
{
    // The button is not looked at, so a right click selects a row as well. A press on empty space
    // clears the selection, after which selectedRow() returns nothing.
    if (const auto hit = ListView1->positionAt(pos))
        ListView1->selectPosition(*hit);
    else
        ListView1->clearSelection();
}

void FrmExplorer_new::ListView1_ItemClick()
{
    modMain::bItemSelected = true;
    // Reset first, so that only a row whose Type text is exactly "Folder" sets it again below.
    modMain::bFolderSelected = false;
    setObjectToolsEnabled(true);
    const auto row = selectedRow();
    if (row && row->typeText == QLatin1String("Folder")) {
        modMain::bFolderSelected = true;
        // Changed only for folders: after a click on another kind of object, currentID() still
        // names the folder set before.
        strCurrentID = row->id;
        setFolderToolsEnabled(true);
    } else {
        setFolderToolsEnabled(false);
    }
}

namespace {
// Shown, hidden and shown again, so an open window comes to the front.
template <class Window>
void showToFront()
{
    Window* window = Window::instance();
    window->show();
    window->hide();
    window->show();
}
} // namespace

// Dispatches by position. Position 16 is enabled and disabled with the folder tools but has its
// own handler. Separators have no click connection, and their numbers would end in the default
// branch.
void FrmExplorer_new::Toolbar1_ButtonClick(int position)
{
    switch (position) {
    case 1:
        showToFront<frmConnection>();
        break;
    case 3:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
        ObjectTools::ButtonClick(*this, position);
        break;
    case 12:
    case 13:
    case 14:
        FolderTools::ButtonClick(*this, position);
        break;
    case 16:
        DeploymentNotes::ButtonClick(*this);
        break;
    default:
        break;
    }
}

void FrmExplorer_new::Toolbar3_ButtonClick()
{
    showToFront<frmAbout>();
}

void FrmExplorer_new::Toolbar4_ButtonClick()
{
    showToFront<frmObjectTracker>();
}
