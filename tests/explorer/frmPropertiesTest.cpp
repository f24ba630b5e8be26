// The properties window: its boxes, the lock of the main window and the dependency list, and
// its keys.
#include <QApplication>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "explorer/ObjectTools.h"
#include "explorer/frmProperties.h"
#include "listing/DateTimeText.h"
#include "platform/gui/Clipboard.h"
#include "tools/SampleProject.h"
#include "tools/frmDep.h"

namespace {

// The tests reach the properties window as a user would, through a selected row and a tool button,
// then read its boxes directly. The exception is the unreadable object, which is put in place by
// hand.
class frmPropertiesTest : public sample::ToolWindowTest {
protected:
    // The row has to be selected before the button is pressed, because tool 5 gets only the main
    // window and no ID. The result is null if no window was loaded.
    frmProperties* open(const QString& id)
    {
        selectMainRow(id);
        ObjectTools::ButtonClick(*main, 5);
        return frmProperties::loadedInstance();
    }
    // sendEvent() delivers at once and straight to the box, so the events can live on the stack
    // and the box needs no focus. QLineEdit inserts the text an event carries, not its key code,
    // so a test that types a letter must pass both.
    static void press(QWidget* box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(box, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(box, &up);
    }
};

TEST_F(frmPropertiesTest, AShortcutShowsItsTargetsNameAndItsOwnHeader)
{
    frmProperties* properties = open(sample::kRevenueShortcut);
    ASSERT_NE(properties, nullptr);
    const auto shortcut = find(sample::kRevenueShortcut);
    // Only the name comes from the target. The shortcut itself is called "S Rev", as the end of
    // its path shows, and the description, ID, path and dates below are its own.
    EXPECT_EQ(properties->txtName->text(), QStringLiteral("Revenue"));
    EXPECT_EQ(properties->TxtDesc->text(), QStringLiteral("Shortcut description"));
    EXPECT_EQ(properties->txtID->text(), sample::kRevenueShortcut);
    EXPECT_EQ(properties->txtPath->text(), shortcut->Path());
    EXPECT_TRUE(properties->txtPath->text().endsWith(QStringLiteral("\\S Rev")));
    EXPECT_EQ(properties->txCDate->text(), DateTimeText(shortcut->CreationTime()));
    EXPECT_EQ(properties->txMDate->text(), DateTimeText(shortcut->ModificationTime()));
}

TEST_F(frmPropertiesTest, FromTheMainWindowItLocksOnlyTheMainWindow)
{
    frmProperties* properties = open(sample::kRevenue);
    EXPECT_EQ(properties->txtName->text(), QStringLiteral("Revenue"));
    EXPECT_TRUE(properties->isVisible());
    EXPECT_FALSE(main->isEnabled());
    // Checked again after closing: neither opening nor closing the properties may load the
    // dependency list as a side effect.
    EXPECT_FALSE(frmDep::isLoaded());
    properties->close();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(frmDep::isLoaded());
}

TEST_F(frmPropertiesTest, FromTheDependencyListItLocksBothAndGivesBothBack)
{
    selectMainRow(sample::kMargin);
    ObjectTools::ButtonClick(*main, 8);
    frmDep* dep = frmDep::loadedInstance();
    ASSERT_NE(dep, nullptr);
    // The list's tool is pressed with its first row selected, so the properties are opened from
    // there and not from the main window.
    dep->listView()->selectPosition(1);
    dep->Toolbar1_ButtonClick(1);
    frmProperties* properties = frmProperties::loadedInstance();
    ASSERT_NE(properties, nullptr);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(dep->isEnabled());
    properties->close();
    // The main window is free again although the dependency list is still open, so both locks must
    // end with the properties window.
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(dep->isEnabled());
    EXPECT_TRUE(dep->isVisible());
}

TEST_F(frmPropertiesTest, TypingChangesNothingAndCtrlCCopiesTheWholeBox)
{
    frmProperties* properties = open(sample::kRevenue);
    for (QLineEdit* box : {properties->txtName, properties->TxtDesc, properties->txtID, properties->txtPath,
                           properties->txCDate, properties->txMDate}) {
        const QString before = box->text();
        // With the cursor at the end, Backspace would remove a character from an editable box:
        // "Revenue" would become "Revenu" and the comparison would fail.
        box->setCursorPosition(static_cast<int>(before.size()));
        press(box, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        press(box, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        press(box, Qt::Key_Backspace);
        press(box, Qt::Key_Delete);
        press(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
    }
    // A known text goes in first, so a copy that does nothing leaves "before" and cannot pass on
    // older clipboard content.
    ClipboardSetText(QStringLiteral("before"));
    // Without a selection QLineEdit's own copy has nothing to take, so the ID can reach the
    // clipboard only if the window copies the whole box.
    properties->txtID->deselect();
    press(properties->txtID, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), sample::kRevenue);
    properties->txtPath->deselect();
    // The clipboard now holds the ID, so this copy has to replace it.
    press(properties->txtPath, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), find(sample::kRevenue)->Path());
}

TEST_F(frmPropertiesTest, ThePictureAndTheLineHeadTheBoxesAndTheNameIsPlain)
{
    frmProperties* properties = open(sample::kRevenue);
    ASSERT_NE(properties, nullptr);
    // Gives a rectangle in the window's coordinates. A widget's own position is relative to its
    // parent, so boxes inside different containers could not be compared by it.
    const auto place = [properties](const QWidget* w) { return QRect(w->mapTo(properties, QPoint(0, 0)), w->size()); };
    const auto* picture = properties->findChild<QLabel*>(QStringLiteral("Picture1"));
    const auto* line = properties->findChild<QFrame*>(QStringLiteral("Line1"));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    // The picture beside the name, the line across the window between the name and the rows.
    const QRect name = place(properties->txtName);
    EXPECT_LE(place(picture).right(), name.left());
    // Strict comparisons, since top() and bottom() are both rows inside the rectangle: equal
    // values would mean that the line and a box share a row.
    EXPECT_GT(place(line).top(), name.bottom());
    EXPECT_LT(place(line).bottom(), place(properties->TxtDesc).top());
    EXPECT_GE(line->width(), properties->TxtDesc->width());
    // No emphasis on the name.
    EXPECT_EQ(properties->txtName->font().weight(), properties->TxtDesc->font().weight());
    EXPECT_FALSE(properties->txtName->font().bold());
    // The window ends below its last box, with no empty band under it.
    const int margin = properties->layout()->contentsMargins().bottom();
    // bottom() is the last row of the box, so the rows below it number height - bottom - 1. With
    // height 300 and bottom 289 that is 10, which a margin of 9 still allows through the one pixel
    // of play.
    EXPECT_LE(properties->height() - place(properties->txMDate).bottom() - 1, margin + 1);
}

// An object whose every read fails, as one deleted since the list was filled.
class BrokenObject : public IObjectInfo {
public:
    // Marked noreturn so that the overrides can end in this call without returning a value of
    // their own type.
    [[noreturn]] static void fail() { throw MetadataError(QStringLiteral("The object has been deleted.")); }
    QString Name() const override { fail(); }
    QString ID() const override { fail(); }
    int Type() const override { fail(); }
    int SubType() const override { fail(); }
    QString Description() const override { fail(); }
    QString Path() const override { fail(); }
    QDateTime CreationTime() const override { fail(); }
    QDateTime ModificationTime() const override { fail(); }
    QString VersionID() const override { fail(); }
    Ref<IOwner> Owner() const override { fail(); }
    Ref<IStringList> Comments() const override { fail(); }
    bool Hidden() const override { fail(); }
    qint32 AccessGranted() const override { fail(); }
    Ref<IObjectDefinition> Definition() const override { fail(); }
    Ref<IObjectList> Components() const override { fail(); }
};

TEST_F(frmPropertiesTest, AnObjectThatCannotBeReadLeavesEmptyBoxesAndNothingDisabled)
{
    // Set directly, because no row of the main window stands for such an object.
    modMain::objSelected = std::make_shared<BrokenObject>();
    // No other call opens the window here, so setCaption() must load it and also deal with the
    // failing reads: a MetadataError that escaped would fail the test.
    frmProperties::setCaption(QStringLiteral("Properties of Metric 'Gone'"));
    frmProperties* properties = frmProperties::loadedInstance();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->txtName->text(), QString());
    EXPECT_EQ(properties->txtID->text(), QString());
    properties->close();
    // A failed read must not leave the main window locked once the properties are closed.
    EXPECT_TRUE(main->isEnabled());
}

} // namespace
