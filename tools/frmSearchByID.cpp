/*
 * Finds an object by its typed ID, trying a list of type codes, and shows its name, type, folder
 * path and description. The hit stays in objFound, which the toolbar tools work on until the next
 * search resets it. Those tools store its ID and type in modMain and pass the work to
 * DependencyRequest and frmDep, or to JournalRequest. While loaded, the window sets
 * modMain::bSearchOpen and leaves frmDep a callback that brings it back in front, and unloading
 * withdraws both.
 */
#include "tools/frmSearchByID.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include "metadata/modMain.h"
#include "metadata/modMetadata.h"
#include "metadata/service/Metadata.h"
#include "platform/gui/Clipboard.h"
#include "tools/DependencyRequest.h"
#include "tools/JournalRequest.h"
#include "tools/ObjectLookup.h"
#include "tools/frmDep.h"
#include "ui/FitText.h"
#include "ui/IconSet.h"
#include "ui/IgnoreErrors.h"
#include "ui/MainWindowLock.h"
#include "ui/MsgBox.h"
#include "ui/ToolHost.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

namespace {

// Takes twips relative to the widget's parent, so children of Frame3 are placed from the corner of
// that group box and not of the window.
void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::darkGray);
    label->setPalette(palette);
    // The captions stand above their boxes: keep the text at the top of its box.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A read-only text box instead of a label, so that the user can select a result and scroll a long
// one.
QTextEdit* resultBox(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    box->setLineWrapMode(QTextEdit::WidgetWidth);
    // The boxes are one or two lines high: a small margin lets a line fit without a scroll bar.
    box->document()->setDocumentMargin(1);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lines wrap at the box width, and a horizontal bar would cover one of the few lines.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On the window's face colour, like a caption that can be selected.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    return box;
}

// The weight belongs to the box and not to its text. Clearing the text does not undo it, so each
// search has to reset it.
void setBold(QTextEdit* box, bool bold)
{
    QFont font = box->font();
    font.setBold(bold);
    box->setFont(font);
}

} // namespace

frmSearchByID::frmSearchByID()
{
    setObjectName(QStringLiteral("frmSearchByID"));
    setWindowTitle(QStringLiteral("Search By ID"));
    setModal(false);
    setFixedSize(twipsToPixelsX(5160), twipsToPixelsY(4635));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    // Both arrays are indexed by button position less one. A null tip makes a separator and its
    // image number is not used, so position 4 is the separator and the tools are 1, 2, 3 and 5.
    const char* tips[kButtonCount] = {"Components", "Dependents", "Recurring Dependents", nullptr, "Change Journal"};
    const int images[kButtonCount] = {4, 5, 6, 0, 12};
    for (int pos = 1; pos <= kButtonCount; ++pos) {
        QAction* action = nullptr;
        if (tips[pos - 1] == nullptr) {
            action = Toolbar1->addSeparator();
        } else {
            const QString tip = QString::fromLatin1(tips[pos - 1]);
            action = Toolbar1->addAction(IconSet::toolbarImage(images[pos - 1]), tip);
            action->setToolTip(tip);
            action->setEnabled(false);
            // The position is captured by value, since the loop variable is gone by the time a
            // button is clicked.
            connect(action, &QAction::triggered, this, [this, pos] { Toolbar1_ButtonClick(pos); });
        }
        // Slot 0 stays null, so a position is also its index.
        buttons[pos] = action;
    }
    place(Toolbar1, 0, 0, 5160, 420);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // A frame without caption still draws its etched border.
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    place(Frame1, 0, 360, 5085, 4230);
    Frame3 = new QGroupBox(QStringLiteral("Object ID Search"), Frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    place(Frame3, 120, 120, 4830, 4005);

    Label6 = new QLabel(QStringLiteral("Object ID:"), Frame3);
    Label6->setObjectName(QStringLiteral("Label6"));
    place(Label6, 120, 360, 975, 225);
    txtObjID = new QLineEdit(Frame3);
    txtObjID->setObjectName(QStringLiteral("txtObjID"));
    place(txtObjID, 1200, 360, 3480, 285);
    Label6->setBuddy(txtObjID);

    chkCopy = new QCheckBox(Frame3);
    chkCopy->setObjectName(QStringLiteral("chkCopy"));
    chkCopy->setChecked(true);
    // The box has no text of its own, as the caption is a separate label. Without this name a
    // screen reader would have nothing to announce.
    chkCopy->setAccessibleName(QStringLiteral("Copy results into clipboard"));
    place(chkCopy, 1365, 765, 255, 195);
    lblCopy = new QLabel(QStringLiteral("Copy results into clipboard"), Frame3);
    lblCopy->setObjectName(QStringLiteral("lblCopy"));
    place(lblCopy, 1620, 765, 1935, 255);

    btnSearch = new QPushButton(QStringLiteral("Search"), Frame3);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // Pressing Enter in the ID box then runs the search.
    btnSearch->setDefault(true);
    place(btnSearch, 3600, 720, 1095, 330);
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });

    Label4 = captionLabel(Frame3, QStringLiteral("Label4"), QStringLiteral("Name:"));
    place(Label4, 120, 1275, 975, 180);
    txtObjName = resultBox(Frame3, QStringLiteral("txtObjName"), QStringLiteral("Name:"));
    place(txtObjName, 120, 1470, 4575, 390);
    Label1 = captionLabel(Frame3, QStringLiteral("Label1"), QStringLiteral("Type:"));
    place(Label1, 120, 1920, 975, 300);
    txtObjType = resultBox(Frame3, QStringLiteral("txtObjType"), QStringLiteral("Type:"));
    place(txtObjType, 120, 2130, 4575, 270);
    Label3 = captionLabel(Frame3, QStringLiteral("Label3"), QStringLiteral("Path:"));
    place(Label3, 120, 2430, 975, 180);
    txtObjPath = resultBox(Frame3, QStringLiteral("txtObjPath"), QStringLiteral("Path:"));
    QFont underlined = txtObjPath->font();
    underlined.setUnderline(true);
    txtObjPath->setFont(underlined);
    place(txtObjPath, 120, 2625, 4575, 390);
    Label8 = captionLabel(Frame3, QStringLiteral("Label8"), QStringLiteral("Description:"));
    place(Label8, 120, 3120, 1095, 195);
    txtObjDesc = resultBox(Frame3, QStringLiteral("txtObjDesc"), QStringLiteral("Description:"));
    place(txtObjDesc, 120, 3315, 4575, 615);

    // Captions that stand together share one size where one of them needs a smaller one.
    fitTextGroup(QStringLiteral("search row"), {Label6, chkCopy, lblCopy});
    fitTextGroup(QStringLiteral("result captions"), {Label4, Label1, Label3, Label8});
    fitTextToBox(btnSearch);

    // The ID box first, the Search button second; the result boxes are read, not typed into.
    setTabOrder(txtObjID, btnSearch);
    setTabOrder(btnSearch, chkCopy);
    for (QTextEdit* box : {txtObjName, txtObjType, txtObjPath, txtObjDesc})
        box->setTabChangesFocus(true);
}

// Gives null outside 1 to 5. Position 4 is in range and returns the separator's action.
QAction* frmSearchByID::toolButton(int position) const
{
    if (position < 1 || position > kButtonCount)
        return nullptr;
    return buttons[position];
}

void frmSearchByID::Form_Load()
{
    modMain::bSearchOpen = true;
    // The callback holds this window's pointer, so it must not outlive the window. Form_Unload
    // replaces it with an empty function.
    frmDep::setSearchWindowBack([this] {
        show();
        raise();
        activateWindow();
    });
    txtObjID->setFocus();
}

void frmSearchByID::Form_Unload()
{
    modMain::bSearchOpen = false;
    frmDep::setSearchWindowBack({});
    unlockMainWindow(this);
}

// Hides only the captions. The boxes stay visible, because the name box also carries the message
// for an ID that is not found.
void frmSearchByID::setResultLabelsVisible(bool visible)
{
    for (QLabel* label : {Label4, Label1, Label3, Label8})
        label->setVisible(visible);
}

void frmSearchByID::setToolsEnabled(bool enabled)
{
    for (int pos : {1, 2, 3, 5})
        buttons[pos]->setEnabled(enabled);
}

// Everything left from the previous search goes first: the hit, the texts, the tools, the bold
// type and the captions. The early return for an empty ID therefore leaves a blank window with its
// tools off.
void frmSearchByID::btnSearch_Click()
{
    WaitCursor wait;
    objFound.reset();
    for (QTextEdit* box : {txtObjName, txtObjType, txtObjPath, txtObjDesc})
        box->clear();
    setToolsEnabled(false);
    setBold(txtObjName, false);
    setResultLabelsVisible(false);

    // The ID is looked up exactly as typed.
    const QString id = txtObjID->text();
    if (id.isEmpty() || id == QLatin1String(" "))
        return;

    // Every try runs; the last one that finds the object decides.
    for (const int type : kTryTypes) {
        // When a lookup or its cast throws, the assignment does not happen and an earlier hit
        // survives. If codes 4 and 2 both find an object, the one found with 2 stays, because 2
        // comes later in kTryTypes.
        IgnoreErrors([&] { objFound = as<IObjectInfo>(ObjectLookup::Definition(id, type)); });
    }

    // Stays empty both when nothing was found and when the name cannot be read. Either case is
    // shown as not found, with the tools off.
    QString name;
    if (objFound)
        IgnoreErrors([&] { name = objFound->Name(); });
    if (!name.isEmpty()) {
        setResultLabelsVisible(true);
        setToolsEnabled(true);
        txtObjName->setPlainText(name);
        IgnoreErrors([&] {
            // The folder path: the object's path less as many characters as its name has.
            const QString path = objFound->Path();
            // Path "\Reports\Q1" has 11 characters and name "Q1" has 2, so the first 9 remain:
            // "\Reports\". Only lengths are compared, not the text. The size test matters because
            // left() with a negative count returns the whole string.
            txtObjPath->setPlainText(path.size() >= name.size() ? path.left(path.size() - name.size()) : QString());
        });
        // Path, description and type are each read under their own guard, so one that fails leaves
        // only its own box empty.
        IgnoreErrors([&] { txtObjDesc->setPlainText(objFound->Description()); });
        IgnoreErrors([&] {
            txtObjType->setPlainText(modMetadata::GetSubTypeName(static_cast<qint16>(objFound->SubType())));
        });
        // Only the name is copied. A search without a hit leaves the clipboard as it was.
        if (chkCopy->isChecked()) {
            ClipboardClear();
            ClipboardSetText(name);
        }
    } else {
        setBold(txtObjName, true);
        txtObjName->setPlainText(QStringLiteral("Object not found!"));
    }
}

void frmSearchByID::Toolbar1_ButtonClick(int position)
{
    // The buttons are off without a hit, but this method is public and can be called without them.
    // The tools below use objFound without testing it again.
    if (!objFound)
        return;
    switch (position) {
    case 1:
    case 2:
    case 3:
        dependencyTool(position);
        break;
    case 5:
        journalTool();
        break;
    default:
        break;
    }
}

void frmSearchByID::dependencyTool(int position)
{
    // Anything other than 1 or 2 counts as recurring dependents. The only caller passes 1 to 3.
    const DependencyKind kind = position == 1   ? DependencyKind::Components
                                : position == 2 ? DependencyKind::Dependents
                                                : DependencyKind::RecurringDependents;
    try {
        modMain::strObjectID = objFound->ID();
        modMain::strObjectType = QString::number(objFound->Type());
        const auto name = DependencyRequest::Prepare(kind, modMain::strObjectID, modMain::strObjectType);
        // Without a name from Prepare the list is not opened, and no message is shown here.
        if (!name)
            return;
        // The type in the caption is the text on display, so it is empty if the search could not
        // read the type.
        frmDep::Open(DependencyRequest::Caption(kind, txtObjType->toPlainText(), *name));
    } catch (const MetadataError& error) {
        // Covers reading the ID and type as well as preparing and opening the list. Exceptions of
        // other kinds pass through to the caller.
        MsgBox(error.description(), MsgButtons::OK, MsgIcon::Critical);
    }
}

void frmSearchByID::journalTool()
{
    // The lambda below captures this local reference instead of the window, so it does not depend
    // on objFound, which a new search resets.
    const auto object = objFound;
    modMain::strObjectID = object->ID();
    modMain::strObjectType = QString::number(object->Type());
    WaitCursor wait;
    ToolHost::host().setStatusText(QStringLiteral("Please be patient..."));
    JournalRequest::Run([object] { return as<IJournaledObject>(object); }, std::nullopt);
}
