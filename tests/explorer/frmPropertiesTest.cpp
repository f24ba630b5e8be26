// The properties window: its boxes, the lock of the main window and the dependency list, and
// its keys.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "explorer/ObjectTools.h"
#include "explorer/frmProperties.h"
#include "listing/DateTimeText.h"
#include "platform/gui/Clipboard.h"
#include "tools/SampleProject.h"
#include "tools/frmDep.h"

namespace {

class frmPropertiesTest : public sample::ToolWindowTest {
protected:
    frmProperties* open(const QString& id)
    {
        selectMainRow(id);
        ObjectTools::ButtonClick(*main, 5);
        return frmProperties::loadedInstance();
    }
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
    dep->listView()->selectPosition(1);
    dep->Toolbar1_ButtonClick(1);
    frmProperties* properties = frmProperties::loadedInstance();
    ASSERT_NE(properties, nullptr);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(dep->isEnabled());
    properties->close();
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
        box->setCursorPosition(static_cast<int>(before.size()));
        press(box, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        press(box, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        press(box, Qt::Key_Backspace);
        press(box, Qt::Key_Delete);
        press(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
    }
    ClipboardSetText(QStringLiteral("before"));
    properties->txtID->deselect();
    press(properties->txtID, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), sample::kRevenue);
    properties->txtPath->deselect();
    press(properties->txtPath, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), find(sample::kRevenue)->Path());
}

// An object whose every read fails, as one deleted since the list was filled.
class BrokenObject : public IObjectInfo {
public:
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
    modMain::objSelected = std::make_shared<BrokenObject>();
    frmProperties::setCaption(QStringLiteral("Properties of Metric 'Gone'"));
    frmProperties* properties = frmProperties::loadedInstance();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->txtName->text(), QString());
    EXPECT_EQ(properties->txtID->text(), QString());
    properties->close();
    EXPECT_TRUE(main->isEnabled());
}

} // namespace
