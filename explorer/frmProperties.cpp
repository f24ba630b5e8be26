#include "explorer/frmProperties.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "listing/DateTimeText.h"
#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "platform/gui/Clipboard.h"
#include "tools/frmDep.h"
#include "ui/IconSet.h"
#include "ui/IgnoreErrors.h"
#include "ui/MainWindowLock.h"
#include "ui/Twips.h"

namespace {

constexpr int kPropertiesImage = 3; // the Properties button's image on the main toolbar

QLineEdit* valueBox(QWidget* parent, const QString& name, const QString& designText)
{
    auto* box = new QLineEdit(designText, parent);
    box->setObjectName(name);
    // Nothing typed changes the text; selecting and copying still work.
    box->setReadOnly(true);
    return box;
}

} // namespace

frmProperties::frmProperties()
{
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Properties"));
    setModal(false);

    txtName = valueBox(this, QStringLiteral("txtName"), QStringLiteral("Name"));
    txtName->setAccessibleName(QStringLiteral("Name:"));
    TxtDesc = valueBox(this, QStringLiteral("TxtDesc"), QStringLiteral("Description"));
    txtID = valueBox(this, QStringLiteral("txtID"), {});
    txtPath = valueBox(this, QStringLiteral("txtPath"), QStringLiteral("Path"));
    txCDate = valueBox(this, QStringLiteral("txCDate"), QStringLiteral("Creation date"));
    txMDate = valueBox(this, QStringLiteral("txMDate"), QStringLiteral("Modification time"));

    auto* layout = new QVBoxLayout(this);
    // The picture beside the name, a line under both: decoration only.
    auto* head = new QHBoxLayout;
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(IconSet::toolbarImage(kPropertiesImage).pixmap(32));
    head->addWidget(picture1);
    head->addWidget(txtName, 1);
    layout->addLayout(head);
    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line1);

    auto* form = new QFormLayout;
    const auto addRow = [this, form](const QString& name, const QString& caption, QLineEdit* box) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(name);
        label->setBuddy(box);
        box->setAccessibleName(caption);
        form->addRow(label, box);
    };
    addRow(QStringLiteral("lblDesc"), QStringLiteral("Description:"), TxtDesc);
    addRow(QStringLiteral("lblID"), QStringLiteral("ID:"), txtID);
    addRow(QStringLiteral("lblPath"), QStringLiteral("Path:"), txtPath);
    addRow(QStringLiteral("Text1"), QStringLiteral("Creation date:"), txCDate);
    addRow(QStringLiteral("Text3"), QStringLiteral("Modification time:"), txMDate);
    layout->addLayout(form);

    for (QLineEdit* box : {txtName, TxtDesc, txtID, txtPath, txCDate, txMDate})
        box->installEventFilter(this);
    // As high as the boxes need: no empty band under the last one.
    resize(twipsToPixelsX(6500), sizeHint().height());
}

void frmProperties::Form_Load()
{
    // The boxes are filled before anything is locked: a read that fails (the object deleted
    // meanwhile, a shortcut's target gone) leaves its box empty, and the lock always pairs with
    // the unload.
    const auto& object = modMain::objSelected;
    for (QLineEdit* box : {txtName, TxtDesc, txtID, txtPath, txCDate, txMDate})
        box->clear();
    if (object) {
        IgnoreErrors([&] {
            if (object->Type() != ObjectType::Shortcut) {
                txtName->setText(object->Name());
            } else {
                modMain::objShortcut = as<IShortcut>(object->Definition());
                txtName->setText(modMain::objShortcut->Target()->Name());
            }
        });
        IgnoreErrors([&] { TxtDesc->setText(object->Description()); });
        IgnoreErrors([&] { txtID->setText(object->ID()); });
        IgnoreErrors([&] { txtPath->setText(object->Path()); });
        IgnoreErrors([&] { txCDate->setText(DateTimeText(object->CreationTime())); });
        IgnoreErrors([&] { txMDate->setText(DateTimeText(object->ModificationTime())); });
    }
    for (QLineEdit* box : {txtName, TxtDesc, txtID, txtPath, txCDate, txMDate})
        box->setCursorPosition(0);

    lockMainWindow(this);
    if (modMain::bDepOpen) {
        if (frmDep* dep = frmDep::loadedInstance())
            dep->setEnabled(false);
    }
}

void frmProperties::Form_Unload()
{
    unlockMainWindow(this);
    if (modMain::bDepOpen) {
        if (frmDep* dep = frmDep::loadedInstance()) {
            // Enabled and shown after the main window, so it stands in front.
            dep->setEnabled(true);
            dep->show();
            dep->raise();
            dep->activateWindow();
        }
    }
}

bool frmProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            return ValueBox_KeyPress(box, static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

bool frmProperties::ValueBox_KeyPress(QLineEdit* box, const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) ||
        (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier))) {
        ClipboardClear();
        ClipboardSetText(box->text());
        // Not swallowed: the box goes on to handle Ctrl+C as a text box does.
        return false;
    }
    // Every other key goes to the box, which is read-only: it can move and select, not edit.
    return false;
}
