/*
 * Checks the life cycle of windows that exist at most once per class: created and loaded on first
 * use, forgotten as soon as they are unloaded, and deleted later. The small form classes record
 * their handler calls in static members, because the instance itself may be gone when a test
 * looks. The fixture resets the counters before each test. Afterwards it unloads what is left and
 * runs the pending deletions, so that no window reaches the next test.
 */
#include <stdexcept>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/Form.h"

namespace {

// deleteLater() waits for an event loop, which these tests do not run. Sending only the
// DeferredDelete events completes the deletions at a point the test chooses.
void deletePending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ToolWindow : public Form<ToolWindow> {
public:
    static inline int loads = 0;
    static inline int unloads = 0;
    static inline bool loadedDuringLoad = false;
    static inline bool sameInstanceDuringLoad = false;
    static inline bool loadedDuringUnload = false;

    void Form_Load() override
    {
        // The form has to be registered before this handler runs. Otherwise the instance() call
        // below would create another window, whose handler would do the same again.
        ++loads;
        loadedDuringLoad = isLoaded();
        sameInstanceDuringLoad = instance() == this; // must not load a second one
    }
    void Form_Unload() override
    {
        ++unloads;
        loadedDuringUnload = loadedInstance() == this;
    }
};

class ToolDialog : public Form<ToolDialog, QDialog> {
public:
    static inline int unloads = 0;
    void Form_Unload() override { ++unloads; }
};

// Windows declare Q_OBJECT for their own signals and slots.
class PlainWidget : public Form<PlainWidget, QWidget> {
    Q_OBJECT
public:
    static inline int unloads = 0;
    void Form_Unload() override { ++unloads; }
};

// Stands in for the main window: its unload unloads every other loaded form.
class MainLike : public Form<MainLike> {
public:
    void Form_Unload() override
    {
        // unloadForm() takes forms off the list while this loop runs, so the loop needs a list of
        // its own and not a view of the live one.
        for (FormBase* form : loadedForms()) {
            // This form's own unload is already under way.
            if (form != this)
                form->unloadForm();
        }
    }
};

// Throws from its load handler while "fail" is set; a test clears the flag to let the next attempt
// succeed.
class FailingLoad : public Form<FailingLoad> {
public:
    static inline int attempts = 0;
    static inline bool fail = true;
    void Form_Load() override
    {
        ++attempts;
        if (fail)
            throw std::runtime_error("load failed");
    }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ToolWindow::loads = ToolWindow::unloads = 0;
        ToolDialog::unloads = PlainWidget::unloads = 0;
        FailingLoad::attempts = 0;
        FailingLoad::fail = true;
    }
    void TearDown() override
    {
        for (FormBase* form : FormBase::loadedForms())
            form->unloadForm();
        deletePending();
    }
};

TEST_F(FormTest, FirstUseLoadsOnceAndKeepsTheInstance)
{
    EXPECT_FALSE(ToolWindow::isLoaded());
    EXPECT_EQ(ToolWindow::loadedInstance(), nullptr);

    ToolWindow* first = ToolWindow::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ToolWindow::loads, 1);
    EXPECT_TRUE(ToolWindow::loadedDuringLoad);
    EXPECT_TRUE(ToolWindow::sameInstanceDuringLoad);
    EXPECT_EQ(ToolWindow::instance(), first);
    EXPECT_EQ(ToolWindow::loads, 1);
    EXPECT_TRUE(first->isWindow());
    EXPECT_FALSE(first->isVisible()); // loading does not show
}

TEST_F(FormTest, SettingTheCaptionLoadsOnlyTheFirstTime)
{
    ToolWindow::setCaption("Components");
    ASSERT_TRUE(ToolWindow::isLoaded());
    EXPECT_EQ(ToolWindow::loads, 1);
    ToolWindow* loaded = ToolWindow::loadedInstance();

    ToolWindow::setCaption("Dependents");
    EXPECT_EQ(ToolWindow::loads, 1);
    EXPECT_EQ(ToolWindow::loadedInstance(), loaded);
    EXPECT_EQ(loaded->windowTitle(), "Dependents");
}

TEST_F(FormTest, ClosingUnloadsOnceAndTheNextUseIsFresh)
{
    ToolWindow* first = ToolWindow::instance();
    first->show();
    // Turns null when the window is really deleted, which tells "forgotten" apart from
    // "destroyed".
    QPointer<QWidget> watch = first;

    EXPECT_TRUE(first->close());
    EXPECT_EQ(ToolWindow::unloads, 1);
    EXPECT_TRUE(ToolWindow::loadedDuringUnload); // still loaded while its handler runs
    EXPECT_FALSE(ToolWindow::isLoaded());         // forgotten at once
    EXPECT_FALSE(FormBase::loadedForms().contains(first));

    // The pointer may still be used here because the deletion is pending until deletePending()
    // below.
    first->unloadForm(); // a second unload of the same instance does nothing
    ToolWindow::unload();
    EXPECT_EQ(ToolWindow::unloads, 1);

    deletePending();
    EXPECT_TRUE(watch.isNull());

    ToolWindow* second = ToolWindow::instance();
    EXPECT_EQ(ToolWindow::loads, 2);
    EXPECT_FALSE(second->isVisible());
}

TEST_F(FormTest, NextUseBeforeTheOldWindowIsDeletedStillGetsAFreshOne)
{
    ToolWindow* first = ToolWindow::instance();
    QPointer<QWidget> watch = first;
    ToolWindow::unload();
    ToolWindow* second = ToolWindow::instance();
    // The old window is still alive at this point, so the two addresses cannot coincide by chance.
    EXPECT_NE(static_cast<QWidget*>(second), watch.data());
    EXPECT_EQ(ToolWindow::loads, 2);
    deletePending();
    EXPECT_TRUE(watch.isNull());
    // The late deletion of the first window must not clear the registration that now belongs to
    // the second.
    EXPECT_EQ(ToolWindow::loadedInstance(), second);
}

TEST_F(FormTest, UnloadingAnUnloadedFormDoesNothing)
{
    ToolWindow::unload();
    EXPECT_EQ(ToolWindow::unloads, 0);
    EXPECT_EQ(ToolWindow::loads, 0);
}

TEST_F(FormTest, LoadedFormsListsEveryLoadedFormInLoadOrder)
{
    ToolWindow* window = ToolWindow::instance();
    ToolDialog* dialog = ToolDialog::instance();
    PlainWidget* widget = PlainWidget::instance();
    const QList<FormBase*> loaded = FormBase::loadedForms();
    ASSERT_EQ(loaded.size(), 3);
    // Compared as FormBase pointers, since the FormBase part of an object need not start at the
    // same address as its QWidget part.
    EXPECT_EQ(loaded.at(0), static_cast<FormBase*>(window));
    EXPECT_EQ(loaded.at(1), static_cast<FormBase*>(dialog));
    EXPECT_EQ(loaded.at(2), static_cast<FormBase*>(widget));
    EXPECT_EQ(loaded.at(1)->widget(), static_cast<QWidget*>(dialog));

    ToolDialog::unload();
    EXPECT_EQ(FormBase::loadedForms().size(), 2);
    EXPECT_FALSE(FormBase::loadedForms().contains(static_cast<FormBase*>(dialog)));
}

TEST_F(FormTest, MainWindowUnloadRunsEveryOtherFormsUnload)
{
    MainLike* main = MainLike::instance();
    ToolWindow::instance()->show();
    ToolDialog::instance()->show();
    // Loaded but never shown: the main window's unload has to reach hidden forms as well.
    PlainWidget::instance();

    main->close();
    EXPECT_EQ(ToolWindow::unloads, 1);
    EXPECT_EQ(ToolDialog::unloads, 1);
    EXPECT_EQ(PlainWidget::unloads, 1);
    EXPECT_TRUE(FormBase::loadedForms().isEmpty());
}

TEST_F(FormTest, ADialogClosedByRejectIsUnloadedButEscapeLeavesItOpen)
{
    ToolDialog* dialog = ToolDialog::instance();
    dialog->show();
    // QDialog by default answers Escape with reject(), so the form has to stop the key itself
    // while a direct reject() still unloads.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(ToolDialog::unloads, 0);
    EXPECT_TRUE(ToolDialog::isLoaded());
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
    EXPECT_EQ(ToolDialog::unloads, 1);
    EXPECT_FALSE(ToolDialog::isLoaded());
}

TEST_F(FormTest, AFailedLoadLeavesTheFormUnloaded)
{
    EXPECT_THROW(FailingLoad::instance(), std::runtime_error);
    EXPECT_FALSE(FailingLoad::isLoaded());
    EXPECT_TRUE(FormBase::loadedForms().isEmpty());
    // Clears away whatever the failed attempt left for deletion before the second attempt starts.
    deletePending();

    FailingLoad::fail = false;
    EXPECT_NE(FailingLoad::instance(), nullptr);
    // The failed call counts as the first attempt. The second shows that the handler runs again
    // instead of a half-loaded instance being handed out.
    EXPECT_EQ(FailingLoad::attempts, 2);
}

TEST_F(FormTest, DeletingAFormDirectlyForgetsIt)
{
    auto* widget = PlainWidget::instance();
    EXPECT_STREQ(widget->metaObject()->className(), "PlainWidget");
    delete widget; // e.g. a parent took it down
    // Neither close nor unload was called, so the destruction itself has to remove the entry;
    // otherwise loadedInstance() would return a dangling pointer.
    EXPECT_FALSE(PlainWidget::isLoaded());
    EXPECT_TRUE(FormBase::loadedForms().isEmpty());
}

} // namespace

#include "FormTest.moc"
