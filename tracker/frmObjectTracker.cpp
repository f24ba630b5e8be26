/*
 * Runs the tracker window: the user sets criteria, a search runs, and the objects found are listed
 * and can be exported. The option handlers only enable, recolour and relabel controls; the choices
 * themselves are read when GO is pressed. CmdGo_Click then passes m_criteria to TrackerSearch and
 * hands the result to the classic or the documentation listing, while btnDep_Click lists
 * dependents without criteria. The three lists share one area, and showOnly() leaves one of them
 * visible. DependentsShown records which kind of run came last, and CmdXLS_Click chooses the
 * exported list by it.
 */
#include "tracker/frmObjectTracker.h"

#include <algorithm>

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStatusBar>

#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "office/ReportListRows.h"
#include "office/WorkbookExport.h"
#include "office/WorkbookExportParameters.h"
#include "tracker/ClassicListing.h"
#include "tracker/DependentsListing.h"
#include "tracker/DocumentationListing.h"
#include "tracker/TrackerSearch.h"
#include "tracker/TrackerStatusBar.h"
#include "ui/IconSet.h"
#include "ui/IgnoreErrors.h"
#include "ui/MainWindowLock.h"
#include "ui/MsgBox.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/FitText.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {

// Design sizes are in twips and are converted to pixels before they reach Qt. The height leaves
// out the status bar, which the constructor adds.
constexpr int kClientWidthTwips = 12720;
constexpr int kClientHeightTwips = 7395;
constexpr int kExportImage = 9;
const QDate kFirstDate(1980, 1, 1);
const QDate kLastDate(2100, 12, 31);

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height)};
}

void place(QWidget* w, int left, int top, int width, int height)
{
    // The geometry is set first because the text is fitted to the box the widget then has.
    w->setGeometry(twipsRect(left, top, width, height));
    fitTextToBox(w);
}

// Labels and option buttons draw their caption in WindowText, text boxes in Text.
void setTextColour(QWidget* w, const QColor& colour)
{
    // Works on a copy of the widget's own palette, so its other roles survive, such as the Base
    // colour set by description().
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

// The parent frame also forms the group: radio buttons with the same parent exclude one another,
// so the type, criteria, time and style choices stay independent.
QRadioButton* option(QWidget* frame, const char* name, const QString& caption, QRect rect)
{
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(rect);
    return button;
}

// Makes a text box that acts as a wrapped label: it takes no focus, shows no scroll bars and
// cannot be edited.
QPlainTextEdit* description(QWidget* frame, const char* name, const QString& text, QRect rect)
{
    auto* box = new QPlainTextEdit(frame);
    box->setObjectName(QString::fromLatin1(name));
    box->setPlainText(text);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = box->palette();
    // Base is the fill of a text box; with the Button colour it no longer stands out as an input
    // field.
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
    // A borderless box needs only a small margin, like a label's.
    box->document()->setDocumentMargin(1);
    box->setGeometry(rect);
    box->setAccessibleName(text.trimmed());
    return box;
}

QDateEdit* datePicker(QWidget* frame, const char* name, QRect rect)
{
    auto* picker = new QDateEdit(frame);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setDateRange(kFirstDate, kLastDate);
    // Four-digit years: a two-digit year could not tell 1999 from 2099.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // "dd/MM/yy" becomes "dd/MM/yyyy". A format that already has four letters must be skipped,
    // since replacing each "yy" in it would give eight.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    picker->setDisplayFormat(format);
    picker->setGeometry(rect);
    return picker;
}

ReportListView* resultList(QWidget* parent, const char* name, const QString& accessibleName, const QStringList& headers,
                           const QList<int>& widths, QRect rect)
{
    auto* list = new ReportListView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(accessibleName);
    list->setColumns(headers);
    list->setColumnWidthsTwips(widths);
    list->setGeometry(rect);
    // Hidden from the start because the lists overlap; showOnly() reveals the one in use.
    list->hide();
    return list;
}

} // namespace

frmObjectTracker::frmObjectTracker()
{
    setObjectName(QStringLiteral("frmObjectTracker"));
    setWindowTitle(QStringLiteral("Object Tracker"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);

    // These calls create the controls that the text fitting and the tab order below refer to, so
    // they have to come first.
    buildTypeFrame(central);
    buildCriteriaFrames(central);
    buildStyleFrame(central);

    CmdGo = new QPushButton(QStringLiteral("GO"), central);
    CmdGo->setObjectName(QStringLiteral("CmdGo"));
    place(CmdGo, 11160, 210, 495, 2085);
    connect(CmdGo, &QPushButton::clicked, this, [this] { CmdGo_Click(); });

    CmdXLS = new QPushButton(central);
    CmdXLS->setObjectName(QStringLiteral("CmdXLS"));
    CmdXLS->setIcon(IconSet::toolbarImage(kExportImage));
    CmdXLS->setIconSize(QSize(32, 32));
    CmdXLS->setToolTip(QStringLiteral("Export to Excel"));
    CmdXLS->setAccessibleName(QStringLiteral("Export to Excel"));
    // Stays disabled until a run has found something to export.
    CmdXLS->setEnabled(false);
    place(CmdXLS, 11160, 2400, 495, 495);
    connect(CmdXLS, &QPushButton::clicked, this, [this] { CmdXLS_Click(); });

    btnDep = new QPushButton(QStringLiteral("DEP"), central);
    btnDep->setObjectName(QStringLiteral("btnDep"));
    place(btnDep, 11760, 240, 735, 615);
    btnDep->hide(); // nothing shows it
    connect(btnDep, &QPushButton::clicked, this, [this] { btnDep_Click(); });

    // Captions that stand together share one size where one of them needs a smaller one.
    fitTextGroup(QStringLiteral("criteria captions"), {OptAll, OptCustom, OptNone, OptCreation, OptModified, OptFixed,
                                                       OptInterval, LblTF, LblTT, OptClassic, OptDocu});
    fitTextGroup(QStringLiteral("style descriptions"), {Text1, Text2});

    buildLists(central);
    // Has to exist before the window is first shown, since resizeEvent() and Form_Resize() use
    // statusBar_ without a check.
    statusBar_ = std::make_unique<TrackerStatusBar>(*this);

    // Each call puts its second widget right after its first, so the pairs form one chain and must
    // stay in this sequence. A control added in the middle needs the pair around it split in two.
    setTabOrder(OptAll, OptCustom);
    setTabOrder(OptCustom, ListObjType);
    setTabOrder(ListObjType, OptNone);
    setTabOrder(OptNone, OptCreation);
    setTabOrder(OptCreation, OptModified);
    setTabOrder(OptModified, OptFixed);
    setTabOrder(OptFixed, OptInterval);
    setTabOrder(OptInterval, DateFrom);
    setTabOrder(DateFrom, DateTo);
    setTabOrder(DateTo, OptClassic);
    setTabOrder(OptClassic, OptDocu);
    setTabOrder(OptDocu, CmdGo);
    setTabOrder(CmdGo, CmdXLS);

    // A main window's size includes its status bar, so the bar's height is added to leave the
    // central area its full 7395 twips. The size hint is used because the bar has not been laid
    // out yet.
    resize(twipsToPixelsX(kClientWidthTwips), twipsToPixelsY(kClientHeightTwips) + statusBar_->statusBar()->sizeHint().height());
}

frmObjectTracker::~frmObjectTracker() = default;

void frmObjectTracker::buildTypeFrame(QWidget* central)
{
    FrmType = new QGroupBox(QStringLiteral("Object Type"), central);
    FrmType->setObjectName(QStringLiteral("FrmType"));
    place(FrmType, 120, 120, 3255, 2790);
    OptAll = option(FrmType, "OptAll", QStringLiteral("All"), twipsRect(120, 240, 735, 375));
    OptCustom = option(FrmType, "OptCustom", QStringLiteral("Custom"), twipsRect(840, 240, 975, 375));
    // Checked before the signals are connected, so OptAll_Click() does not run while ListObjType
    // is still missing.
    OptAll->setChecked(true);
    connect(OptAll, &QRadioButton::toggled, this, [this] { OptAll_Click(); });
    connect(OptCustom, &QRadioButton::toggled, this, [this] { OptCustom_Click(); });

    // Over the frame, as the design has it; its place is relative to the window.
    ListObjType = new QListWidget(central);
    ListObjType->setObjectName(QStringLiteral("ListObjType"));
    ListObjType->setAccessibleName(QStringLiteral("Object types"));
    ListObjType->setSelectionMode(QAbstractItemView::MultiSelection);
    // The row order must match TrackerCriteria::ObjectTrackerSearchTypeCodes, because the row
    // number serves as the index into it: row 2, "Document", searches for code 55. Sorting the
    // list would break this, and more than 12 rows would run past typeSelected.
    ListObjType->addItems({QStringLiteral("Attribute (incl. Transformation)"), QStringLiteral("Consolidation"),
                           QStringLiteral("Document"), QStringLiteral("Drill Map"), QStringLiteral("Fact"),
                           QStringLiteral("Filter (incl. Custom Group)"), QStringLiteral("Hierarchy"),
                           QStringLiteral("Metric (inlc. Subtotals & Functions)"), QStringLiteral("Prompt"),
                           QStringLiteral("Report"), QStringLiteral("Table"), QStringLiteral("Template")});
    ListObjType->setEnabled(false);
    place(ListObjType, 240, 720, 3015, 2085);
}

void frmObjectTracker::buildCriteriaFrames(QWidget* central)
{
    FrameCriteria = new QGroupBox(QStringLiteral("Search Criteria"), central);
    FrameCriteria->setObjectName(QStringLiteral("FrameCriteria"));
    place(FrameCriteria, 3480, 120, 3015, 735);
    OptNone = option(FrameCriteria, "OptNone", QStringLiteral("None"), twipsRect(120, 240, 855, 375));
    OptCreation = option(FrameCriteria, "OptCreation", QStringLiteral("Created"), twipsRect(960, 240, 975, 375));
    OptModified = option(FrameCriteria, "OptModified", QStringLiteral("Modified"), twipsRect(1940, 240, 975, 375));
    // Checked before the connections are made, because OptNone_Click() uses the labels, date
    // pickers and time options that are only built further down.
    OptNone->setChecked(true);
    connect(OptNone, &QRadioButton::toggled, this, [this] { OptNone_Click(); });
    connect(OptCreation, &QRadioButton::toggled, this, [this] { OptCreation_Click(); });
    connect(OptModified, &QRadioButton::toggled, this, [this] { OptModified_Click(); });

    FrameTime = new QGroupBox(QStringLiteral("Time Selection"), central);
    FrameTime->setObjectName(QStringLiteral("FrameTime"));
    place(FrameTime, 3480, 960, 3015, 1950);
    OptFixed = option(FrameTime, "OptFixed", QStringLiteral("Fixed"), twipsRect(120, 240, 735, 375));
    OptInterval = option(FrameTime, "OptInterval", QStringLiteral("Interval"), twipsRect(960, 240, 1215, 375));
    // The preset for when Created or Modified is chosen. Until then both time options are disabled
    // and readCriteria() does not look at them.
    OptFixed->setChecked(true);
    OptFixed->setEnabled(false);
    OptInterval->setEnabled(false);
    connect(OptFixed, &QRadioButton::toggled, this, [this] { OptFixed_Click(); });
    connect(OptInterval, &QRadioButton::toggled, this, [this] { OptInterval_Click(); });

    LblTF = new QLabel(QStringLiteral("Date From:"), FrameTime);
    LblTF->setObjectName(QStringLiteral("LblTF"));
    LblTF->setGeometry(twipsRect(120, 600, 1170, 240));
    setTextColour(LblTF, designGreyColour());
    DateFrom = datePicker(FrameTime, "DateFrom", twipsRect(120, 840, 2775, 315));
    DateFrom->setEnabled(false);
    LblTF->setBuddy(DateFrom);

    LblTT = new QLabel(QStringLiteral("Date To:"), FrameTime);
    LblTT->setObjectName(QStringLiteral("LblTT"));
    LblTT->setGeometry(twipsRect(120, 1260, 1170, 240));
    setTextColour(LblTT, designGreyColour());
    DateTo = datePicker(FrameTime, "DateTo", twipsRect(120, 1500, 2775, 315));
    DateTo->setEnabled(false);
    LblTT->setBuddy(DateTo);
}

void frmObjectTracker::buildStyleFrame(QWidget* central)
{
    FrmStyle = new QGroupBox(QStringLiteral("Type"), central);
    FrmStyle->setObjectName(QStringLiteral("FrmStyle"));
    place(FrmStyle, 6600, 120, 4455, 2790);
    OptClassic = option(FrmStyle, "OptClassic", QStringLiteral("Classic"), twipsRect(120, 240, 2295, 375));
    OptClassic->setChecked(true);
    Text1 = description(FrmStyle, "Text1",
                        QStringLiteral("Classic \"Tavrel\" style - Type, Name, ID, Version, Path, Owner, Creation Date, "
                                       "Modify Date, Description and Hidden Status."),
                        twipsRect(120, 600, 3855, 615));
    Line1 = new QFrame(FrmStyle);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    // A plain frame line is drawn in WindowText, so the text colour is also the colour of the
    // line.
    setTextColour(Line1, designGreyColour());
    // The line runs from 120 to 4200 twips, hence the width of 4200 - 120 = 4080. Its height is
    // one pixel, not a twips value.
    Line1->setGeometry(twipsToPixelsX(120), twipsToPixelsY(1320), twipsToPixelsX(4200 - 120), 1);
    OptDocu = option(FrmStyle, "OptDocu", QStringLiteral("Documentation"), twipsRect(120, 1440, 2295, 375));
    // The greys of the unselected style are set by hand: OptClassic was checked before its signal
    // is connected, so OptClassic_Click() has not done it.
    setTextColour(OptDocu, designGreyColour());
    Text2 = description(FrmStyle, "Text2",
                        QStringLiteral("Documentation tool style - every object is displayed on multiple rows with "
                                       "additional properties such as Dimensionality, Formula, Relationship, Lookup "
                                       "Table, Prompt Elements, etc.\r\n"),
                        twipsRect(120, 1800, 3855, 855));
    setTextColour(Text2, designGreyColour());
    connect(OptClassic, &QRadioButton::toggled, this, [this] { OptClassic_Click(); });
    connect(OptDocu, &QRadioButton::toggled, this, [this] { OptDocu_Click(); });
}

void frmObjectTracker::buildLists(QWidget* central)
{
    // The widths are in twips and follow the order of headers(), one for each column: five here
    // and for the dependents, and 11 of 1440 for the classic list. A column added to one of those
    // listings needs a width here too.
    ListView1 = resultList(central, "ListView1", QStringLiteral("Documentation results"), DocumentationListing::headers(),
                           {2000, 3400, 1300, 1399, 4099}, twipsRect(105, 3000, 7095, 4335));
    ListView2 = resultList(central, "ListView2", QStringLiteral("Classic results"), ClassicListing::headers(),
                           QList<int>(11, 1440), twipsRect(120, 3000, 8625, 4335));
    ListView3 = resultList(central, "ListView3", QStringLiteral("Dependents"), DependentsListing::headers(),
                           {3400, 2500, 1440, 1440, 3400}, twipsRect(105, 3000, 9225, 4335));
}

// Follows the application's current palette, whereas designGreyColour() is a fixed grey for the
// state in which the window is built. The option handlers use this one.
QColor frmObjectTracker::grayTextColour()
{
    return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

QColor frmObjectTracker::blackColour()
{
    return QColor(0, 0, 0);
}

QColor frmObjectTracker::designGreyColour()
{
    return QColor(0x80, 0x80, 0x80);
}

// Completes the window after construction. It locks the main window, so each call has to be paired
// with Form_Unload(), which releases it.
void frmObjectTracker::Form_Load()
{
    const QDate today = QDate::currentDate();
    DateFrom->setDate(today);
    DateTo->setDate(today);
    lockMainWindow(this);
    m_criteria.typeSelected.fill(false);
    statusBar_->dock();
}

void frmObjectTracker::Form_Unload()
{
    unlockMainWindow(this);
}

void frmObjectTracker::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
    // The panel may have a new width, so the progress bar is placed over it again.
    statusBar_->dock();
}

void frmObjectTracker::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Form_Resize() does nothing while the window is minimized, so the lists are sized again once
    // it leaves that state.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        Form_Resize();
}

void frmObjectTracker::Form_Resize()
{
    if (isMinimized())
        return;
    // The rule starts from the outer frame, title bar and borders included. A frame 8000 twips
    // high with a status bar of 255 gives lists of 8000 - 3600 - 255 = 4145; one 12000 wide gives
    // 12000 - 450 = 11550. Hidden lists are sized as well, so each fits when showOnly() brings it
    // up.
    const QRect outer = frameGeometry();
    const int height = pixelsToTwipsY(outer.height()) - 3600 - statusBar_->heightTwips();
    const int width = pixelsToTwipsX(outer.width()) - 450;
    // A window too small for the rule gives the lists no room rather than a negative size.
    for (ReportListView* list : {ListView1, ListView2, ListView3})
        setSizeTwips(list, width, height);
}

void frmObjectTracker::OptAll_Click()
{
    // The toggled signal also fires for the button that goes off, so this handler and the ones
    // below act only when their own button is checked. The list keeps its selection while
    // disabled, ready for a return to Custom.
    if (OptAll->isChecked())
        ListObjType->setEnabled(false);
}

void frmObjectTracker::OptCustom_Click()
{
    if (OptCustom->isChecked())
        ListObjType->setEnabled(true);
}

void frmObjectTracker::OptNone_Click()
{
    if (!OptNone->isChecked())
        return;
    setTextColour(LblTF, grayTextColour());
    setTextColour(LblTT, grayTextColour());
    // With no date criterion the whole time frame goes inactive. The choice between Fixed and
    // Interval is kept and applies again when Created or Modified is picked.
    DateFrom->setEnabled(false);
    DateTo->setEnabled(false);
    OptFixed->setEnabled(false);
    OptInterval->setEnabled(false);
}

void frmObjectTracker::OptCreation_Click()
{
    if (!OptCreation->isChecked())
        return;
    OptInterval->setEnabled(true);
    OptFixed->setEnabled(true);
    // Both handlers are called, but each returns unless its button is checked. The one that
    // matches the kept choice sets the labels and pickers, which OptNone_Click() may have
    // disabled.
    OptFixed_Click();
    OptInterval_Click();
}

void frmObjectTracker::OptModified_Click()
{
    if (!OptModified->isChecked())
        return;
    OptInterval->setEnabled(true);
    OptFixed->setEnabled(true);
    // The same refresh as in OptCreation_Click(); which of the two dates is meant is only decided
    // in readCriteria().
    OptFixed_Click();
    OptInterval_Click();
}

void frmObjectTracker::OptFixed_Click()
{
    if (!OptFixed->isChecked())
        return;
    setTextColour(LblTF, blackColour());
    setTextColour(LblTT, grayTextColour());
    // A single day is taken from DateFrom alone, so its label drops the "from" and DateTo is
    // switched off.
    LblTF->setText(QStringLiteral("Date:"));
    DateFrom->setEnabled(true);
    DateTo->setEnabled(false);
}

void frmObjectTracker::OptInterval_Click()
{
    if (!OptInterval->isChecked())
        return;
    setTextColour(LblTF, blackColour());
    setTextColour(LblTT, blackColour());
    // Puts back the wording that OptFixed_Click() shortened.
    LblTF->setText(QStringLiteral("Date from:"));
    DateFrom->setEnabled(true);
    DateTo->setEnabled(true);
}

void frmObjectTracker::OptClassic_Click()
{
    if (!OptClassic->isChecked())
        return;
    // Only colours change. The greyed style stays enabled, so it can still be picked.
    setTextColour(OptDocu, grayTextColour());
    setTextColour(Text2, grayTextColour());
    setTextColour(OptClassic, blackColour());
    setTextColour(Text1, blackColour());
}

void frmObjectTracker::OptDocu_Click()
{
    if (!OptDocu->isChecked())
        return;
    setTextColour(OptClassic, grayTextColour());
    setTextColour(Text1, grayTextColour());
    setTextColour(OptDocu, blackColour());
    setTextColour(Text2, blackColour());
}

void frmObjectTracker::readCriteria()
{
    // Cleared first, so that with All checked no type is passed on, which the search takes as
    // every type. Custom with no row selected has the same effect.
    m_criteria.typeSelected.fill(false);
    if (OptCustom->isChecked()) {
        // The row is used as an index without a check, so the list may not have more rows than
        // typeSelected has entries.
        for (int row = 0; row < ListObjType->count(); ++row)
            m_criteria.typeSelected[static_cast<std::size_t>(row)] = ListObjType->item(row)->isSelected();
    }
    // The texts are kept as the window shows them; the search takes the picked dates
    // themselves, so no date is lost to a short format's two-digit year.
    const QLocale locale;
    const auto text = [&locale](const QDateEdit* picker) { return locale.toString(picker->date(), QLocale::ShortFormat); };
    // Together with the time option this gives the mode: Created with Fixed is 1, Created with
    // Interval 2, Modified with Fixed 3 and Modified with Interval 4.
    const bool modified = OptModified->isChecked();
    if (OptNone->isChecked()) {
        // The dates of an earlier press may remain in m_criteria. TrackerSearch::prepare() reads
        // only those that belong to the mode, so they have no effect.
        m_criteria.dateMode = TrackerCriteria::None;
    } else if (OptFixed->isChecked()) {
        m_criteria.dateMode = modified ? TrackerCriteria::ModifiedFixed : TrackerCriteria::CreatedFixed;
        FixedDateText = text(DateFrom);
        m_criteria.fixedDate = DateFrom->date();
    } else {
        m_criteria.dateMode = modified ? TrackerCriteria::ModifiedInterval : TrackerCriteria::CreatedInterval;
        FromDateText = text(DateFrom);
        ToDateText = text(DateTo);
        m_criteria.fromDate = DateFrom->date();
        m_criteria.toDate = DateTo->date();
    }
}

void frmObjectTracker::showOnly(ReportListView* shown)
{
    // The other lists are hidden before the chosen one is shown, so that no two lie over each
    // other. The argument must be one of the three and not null.
    for (ReportListView* list : {ListView1, ListView3, ListView2}) {
        if (list != shown)
            list->hide();
    }
    shown->show();
}

void frmObjectTracker::CmdGo_Click()
{
    WaitCursor hourglass;
    // The controls are read once, before the search, and the style is held in a local, so one
    // press works with one set of choices throughout.
    readCriteria();
    const bool documentation = OptDocu->isChecked();
    showOnly(documentation ? ListView1 : ListView2);

    Ref<IFolder> result;
    try {
        // A missing project is thrown as a MetadataError so that it ends in the same message box
        // as a failed search.
        if (!modMain::objSession)
            throw MetadataError(QStringLiteral("No project is open."));
        result = TrackerSearch::run(*modMain::objSession, m_criteria);
    } catch (const MetadataError& e) {
        // The search could not be made or run: say why and leave the window as it was.
        DependentsShown = false;
        // The normal pointer has to be back before the message box waits for the user.
        hourglass.restore();
        MsgBox(QString::fromUtf8(e.what()), MsgButtons::OK, MsgIcon::Critical, {}, this);
        return;
    }

    // Cleared only after the search has succeeded, so a failed one keeps the earlier rows. Both
    // styles are emptied, so neither holds rows of an older search.
    ListView1->listModel()->clear();
    ListView2->listModel()->clear();
    // Reset before the guarded call: if filling throws, the assignment is skipped and the value
    // stays 0.
    FoundCount = 0;

    IgnoreErrors([&] {
        if (documentation) {
            FoundCount = DocumentationListing::fill(*result, modMain::objSession->ObjectSource(), *ListView1->listModel(),
                                                    progress());
        } else {
            FoundCount = ClassicListing::fill(*result, *ListView2->listModel(), progress());
        }
    });
    ReportListView* shown = documentation ? ListView1 : ListView2;
    if (FoundCount > 0) {
        statusBar_->setText(QString::number(FoundCount) + QStringLiteral(" objects found."));
        shown->selectPosition(1);
    }

    if (FoundCount == 0) {
        hourglass.restore();
        MsgBox(QStringLiteral("No objects found."), MsgButtons::OK, MsgIcon::None, {}, this);
    }
    if (FoundCount > 0)
        CmdXLS->setEnabled(true);
    // From here on the export follows the style option instead of the dependents list.
    DependentsShown = false;
}

void frmObjectTracker::btnDep_Click()
{
    WaitCursor hourglass;
    showOnly(ListView3);
    FoundCount = 0;
    Ref<IFolder> result;
    // A missing session and a failed search both leave result null, and both end in the same
    // message as an empty result.
    IgnoreErrors([&] {
        if (modMain::objSession)
            result = TrackerSearch::runUnfiltered(*modMain::objSession);
    });
    if (result) {
        int count = 0;
        IgnoreErrors([&] { count = result->Count(); });
        if (count > 0) {
            IgnoreErrors([&] { FoundCount = DependentsListing::fill(*result, *ListView3->listModel(), progress()); });
            // The text counts the whole list, in which earlier rows stay, while FoundCount holds
            // only the rows just added: 40 kept and 10 new read "50 entries." with a FoundCount of
            // 10.
            statusBar_->setText(QString::number(ListView3->listModel()->count()) + QStringLiteral(" entries."));
            ListView3->selectPosition(1);
        }
    }
    if (FoundCount == 0) {
        hourglass.restore();
        MsgBox(QStringLiteral("No objects found."), MsgButtons::OK, MsgIcon::None, {}, this);
    }
    if (FoundCount > 0)
        CmdXLS->setEnabled(true);
    // Runs a second time when the message was shown, so restore() has to accept repeated calls.
    hourglass.restore();
    // Makes CmdXLS_Click() export ListView3, whatever style option is checked, until the next
    // press of GO.
    DependentsShown = true;
}

QString frmObjectTracker::trackingProjectName()
{
    QString name;
    // IgnoreErrors tells whether the block ran to its end. Throwing for a missing source makes
    // that case count as a failed read, which is what leads to the session below.
    const bool read = IgnoreErrors([&] {
        if (!modMain::vProjectSource)
            throw MetadataError(QStringLiteral("No project source."));
        name = modMain::vProjectSource->Enumerator()->Item(modMain::vProjectIndex)->ProjectName();
    });
    // The open session names the same project when the login's project list cannot be read.
    if (!read && modMain::objSession)
        IgnoreErrors([&] { name = modMain::objSession->DataSource()->ProjectName(); });
    // Empty when neither the project list nor the session gives a name.
    return name;
}

void frmObjectTracker::CmdXLS_Click()
{
    // The layout and the list are chosen as a pair, since the layout has to fit the columns of the
    // rows it receives. DependentsShown is tested first because the style options say nothing
    // about a dependents run.
    TrackerLayout layout = TrackerLayout::Classic;
    ReportListView* list = ListView2;
    if (DependentsShown) {
        layout = TrackerLayout::Dependents;
        list = ListView3;
    } else if (OptDocu->isChecked()) {
        layout = TrackerLayout::Documentation;
        list = ListView1;
    }
    // Taken before the project name is read and the export begins, so it marks the start of the
    // work.
    const QDateTime started = QDateTime::currentDateTime();
    const ReportListRows rows(*list->listModel());
    WorkbookExport::run(this, rows, WorkbookExportParameters::objectTracking(layout, trackingProjectName(), started),
                        &progress());
}

QString frmObjectTracker::statusText() const
{
    return statusBar_->text();
}

// The listings and the export all report through this one bar. It belongs to statusBar_, so the
// reference must not outlive the window.
IProgress& frmObjectTracker::progress()
{
    return statusBar_->progress();
}
