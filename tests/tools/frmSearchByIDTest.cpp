// The search-by-ID window: the forty tries, the found and not-found states, the clipboard and
// its four tools.
#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "TextClipping.h"
#include "platform/gui/Clipboard.h"
#include "tools/SampleProject.h"
#include "tools/frmDep.h"
#include "tools/frmJournal.h"
#include "tools/frmSearchByID.h"
#include "ui/FitText.h"
#include "ui/WaitCursor.h"

namespace {

// An object that a fake object source hands out.
class FakeObject : public IObjectInfo, public IObjectDefinition, public std::enable_shared_from_this<FakeObject> {
public:
    // The path is the full one, ending in the object's own name, as in "\P\F\A fact" for "A fact".
    // The window derives the folder part from it.
    FakeObject(QString name, int type, QString path) : m_name(std::move(name)), m_type(type), m_path(std::move(path)) {}
    QString Name() const override { return m_name; }
    // Every fake has the same ID. That does no harm, because FakeSource finds objects by type code
    // alone.
    QString ID() const override { return QStringLiteral("ID1"); }
    int Type() const override { return m_type; }
    // Derived from the type so that the two never contradict each other: type 4 gives 1024.
    int SubType() const override { return m_type * 256; }
    QString Description() const override { return m_name + QStringLiteral(" description"); }
    QString Path() const override { return m_path; }
    QDateTime CreationTime() const override { return {}; }
    QDateTime ModificationTime() const override { return {}; }
    QString VersionID() const override { return {}; }
    // Details the window does not need for its header throw instead of returning made-up values,
    // so a test that starts to depend on them fails visibly.
    Ref<IOwner> Owner() const override { throw MetadataError(QStringLiteral("no owner")); }
    Ref<IStringList> Comments() const override { throw MetadataError(QStringLiteral("no comments")); }
    bool Hidden() const override { return false; }
    qint32 AccessGranted() const override { return 255; }
    // The object is its own definition. In a const method shared_from_this yields a pointer to
    // const, hence the cast. It works only for objects owned by a shared_ptr, so tests create them
    // with make_shared.
    Ref<IObjectDefinition> Definition() const override
    {
        return std::const_pointer_cast<FakeObject>(shared_from_this());
    }
    Ref<IObjectList> Components() const override { throw MetadataError(QStringLiteral("none")); }
    Ref<IObjectInfo> Info() const override { return std::const_pointer_cast<FakeObject>(shared_from_this()); }

private:
    QString m_name;
    int m_type;
    QString m_path;
};

// Finds the objects it is given by type code and records every look-up.
class FakeSource : public IObjectSource, public ISession, public std::enable_shared_from_this<FakeSource> {
public:
    // The ID has no influence on the result; it is only recorded. A type that is not in byType
    // throws, which is how a try finds nothing.
    Ref<IObjectInfo> FindObject(const QString& id, int type) const override
    {
        // Recorded before the look-up, so tries that end in the exception are counted too.
        tries.append(type);
        ids.append(id);
        const auto found = byType.find(type);
        if (found == byType.end())
            throw MetadataError(QStringLiteral("not found"));
        return found->second;
    }
    Ref<IProjectRoot> ProjectRoot() const override { throw MetadataError(QStringLiteral("none")); }
    Ref<IMetadataObject> NewObject(int) const override { throw MetadataError(QStringLiteral("none")); }
    // Session and object source are one object, so a test needs to install only this in
    // modMain::objSession. As with FakeObject, it must be owned by a shared_ptr.
    Ref<IObjectSource> ObjectSource() const override
    {
        return std::const_pointer_cast<FakeSource>(shared_from_this());
    }
    Ref<IDataSource> DataSource() const override { return {}; }

    // Objects on offer, keyed by type code and filled by the test. Left empty, every look-up
    // fails.
    std::map<int, std::shared_ptr<FakeObject>> byType;
    // Mutable because FindObject is const. Both lists grow together, so entry n of each belongs to
    // the same try.
    mutable QList<int> tries;
    mutable QStringList ids;
};

// Keeps the search window open for the whole test and runs its handlers directly, so results can
// be read on the next line. Tests that need an exact set of objects swap modMain::objSession for a
// FakeSource during the search and put the real session back before checking anything.
class frmSearchByIDTest : public sample::ToolWindowTest {
protected:
    // The base fixture goes first, since the search window relies on the main window it prepares.
    // The known clipboard text lets a test tell whether a search replaced it.
    void SetUp() override
    {
        sample::ToolWindowTest::SetUp();
        ObjectToolsSearch();
        ClipboardSetText(QStringLiteral("before"));
    }
    void ObjectToolsSearch()
    {
        search = frmSearchByID::instance();
        search->show();
    }
    // Replaces the box's text and runs the button's handler synchronously, so no event loop is
    // needed before checking.
    void searchFor(const QString& id)
    {
        search->txtObjID->setText(id);
        search->btnSearch_Click();
    }
    // Positions count from 1. Separators are left out because they are actions too and could
    // report themselves enabled; position 4 is one, so a found object gives 1, 2, 3 and 5.
    std::vector<int> enabledTools() const
    {
        std::vector<int> enabled;
        for (int pos = 1; pos <= frmSearchByID::kButtonCount; ++pos) {
            if (!search->toolButton(pos)->isSeparator() && search->toolButton(pos)->isEnabled())
                enabled.push_back(pos);
        }
        return enabled;
    }
    // Visibility is asked relative to the search window, so the answer does not depend on whether
    // that window is itself on the screen.
    bool labelsShown() const
    {
        return search->Label4->isVisibleTo(search) && search->Label1->isVisibleTo(search) &&
               search->Label3->isVisibleTo(search) && search->Label8->isVisibleTo(search);
    }
    // Not simply the opposite of labelsShown: with some captions visible and some hidden, both
    // return false.
    bool labelsHidden() const
    {
        return !search->Label4->isVisibleTo(search) && !search->Label1->isVisibleTo(search) &&
               !search->Label3->isVisibleTo(search) && !search->Label8->isVisibleTo(search);
    }
    QString shown(const QTextEdit* box) const { return box->toPlainText(); }

    // Set anew in SetUp. Closing the window unloads it, after which this pointer must not be used.
    frmSearchByID* search = nullptr;
};

TEST_F(frmSearchByIDTest, StartsEmptyWithTheIdBoxFirst)
{
    EXPECT_TRUE(modMain::bSearchOpen);
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Search By ID"));
    EXPECT_TRUE(search->chkCopy->isChecked());
    // Before the first search the tools are off although the captions are visible. After a failed
    // search both are gone, so the two states can be told apart.
    EXPECT_TRUE(enabledTools().empty());
    EXPECT_TRUE(labelsShown());
    EXPECT_TRUE(search->btnSearch->isDefault());
    // The cast gives both sides the same pointer type, QWidget*, for the comparison.
    EXPECT_EQ(search->txtObjID->nextInFocusChain(), static_cast<QWidget*>(search->btnSearch));
    // Neither modal nor locking the main window.
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(search->toolButton(1)->toolTip(), QStringLiteral("Components"));
    EXPECT_EQ(search->toolButton(5)->toolTip(), QStringLiteral("Change Journal"));
    EXPECT_TRUE(search->toolButton(4)->isSeparator());
}

TEST_F(frmSearchByIDTest, TheOuterFrameDrawsABorderAroundTheSearchFrame)
{
    // The frames are found by object name, so renaming them in the window breaks this test and not
    // the build.
    auto* frame1 = search->findChild<QFrame*>(QStringLiteral("Frame1"));
    const auto* frame3 = search->findChild<QGroupBox*>(QStringLiteral("Frame3"));
    ASSERT_TRUE(frame1 && frame3);
    EXPECT_NE(frame1->frameShape(), QFrame::NoFrame);
    EXPECT_GT(frame1->frameWidth(), 0);
    // The border is drawn: its pixels differ from the window's face inside the frame.
    const QImage image = frame1->grab().toImage();
    // Half way down, column 0 lies on the left border and clear of the corners. The second pixel
    // is taken two columns past the frame's width, inside it.
    const int middle = image.height() / 2;
    EXPECT_NE(image.pixel(0, middle), image.pixel(frame1->frameWidth() + 2, middle));
    EXPECT_EQ(frame3->parentWidget(), frame1);
    // Frame3's geometry is relative to Frame1, while Frame1's is relative to its own parent.
    // Adding Frame1's position brings both into the same coordinates.
    EXPECT_TRUE(frame1->geometry().contains(frame3->geometry().translated(frame1->pos())));
}

TEST_F(frmSearchByIDTest, CaptionsOfAGroupShareOneSizeAndNothingIsCutOff)
{
    // Lets pending layout and resize events run first; fonts and sizes measured earlier might not
    // be final.
    QCoreApplication::processEvents();
    auto* label6 = search->findChild<QLabel*>(QStringLiteral("Label6"));
    auto* lblCopy = search->findChild<QLabel*>(QStringLiteral("lblCopy"));
    ASSERT_TRUE(label6 && lblCopy);
    const QList<QWidget*> searchRow{label6, search->chkCopy, lblCopy};
    const QList<QWidget*> captions{search->Label4, search->Label1, search->Label3, search->Label8};
    // Each caption is compared with the first of its own group, so the two groups may differ in
    // size from each other.
    for (const QList<QWidget*>& group : {searchRow, captions}) {
        for (const QWidget* w : group) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_EQ(w->font().pointSizeF(), group.first()->font().pointSizeF());
            EXPECT_EQ(testsupport::clippedText(w), "");
        }
    }
    EXPECT_EQ(testsupport::clippedText(search->btnSearch), "");
    // The copy box stays beside its caption, its indicator whole.
    EXPECT_LE(search->chkCopy->geometry().right(), lblCopy->x());
    // The lists are compared with their order, so the groups must be registered in the sequence
    // written above.
    const auto groups = fitTextGroups(search);
    EXPECT_EQ(groups.value(QStringLiteral("search row")), searchRow);
    EXPECT_EQ(groups.value(QStringLiteral("result captions")), captions);
}

TEST_F(frmSearchByIDTest, AFoundObjectShowsItsHeaderAndGoesOnTheClipboard)
{
    searchFor(sample::kRevenue);
    ASSERT_NE(search->found(), nullptr);
    EXPECT_EQ(shown(search->txtObjName), QStringLiteral("Revenue"));
    EXPECT_FALSE(search->txtObjName->font().bold());
    EXPECT_EQ(shown(search->txtObjType), QStringLiteral("Metric"));
    // The box shows the folder only: the object's name is cut off the end and the closing
    // backslash stays.
    EXPECT_EQ(shown(search->txtObjPath), QStringLiteral("\\Sales\\Public Objects\\Metrics\\"));
    EXPECT_EQ(shown(search->txtObjDesc), QStringLiteral("Revenue description"));
    EXPECT_TRUE(labelsShown());
    EXPECT_EQ(enabledTools(), (std::vector<int>{1, 2, 3, 5}));
    // The name is copied, not the ID that was typed, and it replaces the text set in SetUp.
    EXPECT_EQ(ClipboardText(), QStringLiteral("Revenue"));
    EXPECT_FALSE(isWaitCursorShown());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(frmSearchByIDTest, AShortcutIsShownAsItself)
{
    // The search does not follow the shortcut to its target, so name and type are the shortcut's
    // own.
    searchFor(sample::kRevenueShortcut);
    EXPECT_EQ(shown(search->txtObjName), QStringLiteral("S Rev"));
    EXPECT_EQ(shown(search->txtObjType), QStringLiteral("Shortcut"));
}

TEST_F(frmSearchByIDTest, AFailedSearchAfterASuccessfulOneClearsEverythingButTheClipboard)
{
    searchFor(sample::kRevenue);
    // The first search has just copied "Revenue". Overwriting it shows whether the failed search
    // touches the clipboard at all.
    ClipboardSetText(QStringLiteral("kept"));
    searchFor(QStringLiteral("FFFF0000000000000000000000000000"));
    EXPECT_EQ(search->found(), nullptr);
    // The name box doubles as the place for the failure message, set in bold; no message box
    // appears.
    EXPECT_EQ(shown(search->txtObjName), QStringLiteral("Object not found!"));
    EXPECT_TRUE(search->txtObjName->font().bold());
    EXPECT_EQ(shown(search->txtObjType), QString());
    EXPECT_EQ(shown(search->txtObjPath), QString());
    EXPECT_EQ(shown(search->txtObjDesc), QString());
    EXPECT_TRUE(labelsHidden());
    EXPECT_TRUE(enabledTools().empty());
    EXPECT_EQ(ClipboardText(), QStringLiteral("kept"));
    EXPECT_TRUE(boxes.empty());

    // A successful search after a failed one shows the name in normal weight.
    searchFor(sample::kCost);
    EXPECT_EQ(shown(search->txtObjName), QStringLiteral("Cost"));
    EXPECT_FALSE(search->txtObjName->font().bold());
}

TEST_F(frmSearchByIDTest, TheIdIsLookedUpExactlyAsTyped)
{
    struct Case {
        QString id;
        QString nameShown;
    };
    // Blanks around a valid ID are not trimmed, so the look-up misses. An empty box and a single
    // blank start no look-up, and then the name box stays empty instead of reporting a failure.
    const Case cases[] = {
        {QStringLiteral(" ") + sample::kRevenue, QStringLiteral("Object not found!")},
        {sample::kRevenue + QStringLiteral(" "), QStringLiteral("Object not found!")},
        {QStringLiteral("  "), QStringLiteral("Object not found!")}, // two blanks are looked up
        {QString(), QString()},                                      // nothing is looked up
        {QStringLiteral(" "), QString()},
    };
    for (const Case& c : cases) {
        // Each case begins with a successful search, so the cleared fields and disabled tools must
        // be the work of the case itself.
        searchFor(sample::kRevenue);
        ClipboardSetText(QStringLiteral("kept"));
        searchFor(c.id);
        EXPECT_EQ(shown(search->txtObjName), c.nameShown) << c.id.toStdString();
        EXPECT_EQ(search->found(), nullptr);
        EXPECT_TRUE(labelsHidden());
        EXPECT_TRUE(enabledTools().empty());
        EXPECT_EQ(ClipboardText(), QStringLiteral("kept"));
    }
}

TEST_F(frmSearchByIDTest, WithoutTheCopyBoxTheClipboardIsNeverTouched)
{
    // The box is ticked when the window opens, so it has to be cleared before the search that
    // would copy.
    search->chkCopy->setChecked(false);
    searchFor(sample::kRevenue);
    EXPECT_EQ(shown(search->txtObjName), QStringLiteral("Revenue"));
    EXPECT_EQ(ClipboardText(), QStringLiteral("before"));
}

TEST_F(frmSearchByIDTest, AllFortyTriesRunAndTheLastOneThatFindsDecides)
{
    const auto sales = modMain::objSession;
    auto fake = std::make_shared<FakeSource>();
    // Three types answer to the same ID, so the name shown at the end reveals which of the
    // successful tries was kept.
    fake->byType[4] = std::make_shared<FakeObject>(QStringLiteral("A metric"), 4, QStringLiteral("\\P\\A metric"));
    fake->byType[13] = std::make_shared<FakeObject>(QStringLiteral("A fact"), 13, QStringLiteral("\\P\\F\\A fact"));
    fake->byType[15] = std::make_shared<FakeObject>(QStringLiteral("A table"), 15, QStringLiteral("\\P\\T\\A table"));
    // Installed only for the search. The real session returns before the checks, so a failing one
    // cannot leave the fake behind.
    modMain::objSession = fake;
    searchFor(QStringLiteral(" X "));
    modMain::objSession = sales;

    // Copied into a QList so that it can be compared with the recorded tries, order and repeats
    // included.
    const QList<int> expected(frmSearchByID::kTryTypes.begin(), frmSearchByID::kTryTypes.end());
    EXPECT_EQ(fake->tries, expected);
    // The thirteenth try asks for type 0. It finds nothing here, yet the search goes on to the
    // end.
    EXPECT_EQ(fake->tries.at(12), 0);
    // Each of the forty tries receives the ID with its blanks, exactly as typed.
    EXPECT_EQ(fake->ids, QStringList(40, QStringLiteral(" X ")));
    // 15 is tried again after 13 (eighteenth try): the table wins.
    EXPECT_EQ(shown(search->txtObjName), QStringLiteral("A table"));
    // Taking the 7 characters of "A table" off the 12 of the full path leaves "\P\T\".
    EXPECT_EQ(shown(search->txtObjPath), QStringLiteral("\\P\\T\\"));
}

TEST_F(frmSearchByIDTest, APathShorterThanTheNameLeavesThePathBoxEmpty)
{
    const auto sales = modMain::objSession;
    auto fake = std::make_shared<FakeSource>();
    // The path has 2 characters and the name 9, so cutting the name's length off would give a
    // negative length. The box must then stay empty.
    fake->byType[4] = std::make_shared<FakeObject>(QStringLiteral("Long name"), 4, QStringLiteral("\\x"));
    modMain::objSession = fake;
    searchFor(QStringLiteral("ID1"));
    modMain::objSession = sales;
    EXPECT_EQ(shown(search->txtObjName), QStringLiteral("Long name"));
    EXPECT_EQ(shown(search->txtObjPath), QString());
}

TEST_F(frmSearchByIDTest, ToolsOpenTheDependencyListUnderTheTypeShown)
{
    searchFor(sample::kRevenue);
    // Tool 2 lists dependents, 1 components and 3 recurring dependents, all in the same frmDep
    // window.
    search->Toolbar1_ButtonClick(2);
    ASSERT_TRUE(frmDep::isLoaded());
    frmDep* dep = frmDep::loadedInstance();
    EXPECT_EQ(dep->windowTitle(), QStringLiteral("Dependents of Metric 'Revenue'"));
    EXPECT_TRUE(modMain::bDependents);
    EXPECT_EQ(modMain::strObjectID, sample::kRevenue);
    // The type is passed on as its numeric code in text form, while the caption uses the readable
    // name.
    EXPECT_EQ(modMain::strObjectType, QStringLiteral("4"));
    EXPECT_FALSE(main->progressBar()->isVisible());

    // With the list open, another request relists it.
    searchFor(sample::kMargin);
    search->Toolbar1_ButtonClick(1);
    // The same window is filled again, so the pointer taken above stays valid for the following
    // checks.
    EXPECT_EQ(frmDep::loadedInstance(), dep);
    EXPECT_EQ(dep->windowTitle(), QStringLiteral("Components of Metric 'Margin'"));
    EXPECT_EQ(dep->statusText(), QStringLiteral("2 items found."));
    search->Toolbar1_ButtonClick(3);
    EXPECT_EQ(dep->windowTitle(), QStringLiteral("Recurring dependents of Metric 'Margin'"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(frmSearchByIDTest, ToolsThatFindNothingNameTheObjectItself)
{
    // Unlike the journal's caption, the dependency message names the shortcut itself, not its
    // target.
    searchFor(sample::kRevenueShortcut);
    search->Toolbar1_ButtonClick(1);
    searchFor(sample::kLonely);
    search->Toolbar1_ButtonClick(2);
    search->Toolbar1_ButtonClick(3);
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("No components found for S Rev"),
                                          QStringLiteral("No dependents found for Lonely"),
                                          QStringLiteral("No recurring dependents found for Lonely")}));
    EXPECT_FALSE(frmDep::isLoaded());
    // A request for dependents that finds nothing must not leave this flag set, as a successful
    // one does.
    EXPECT_FALSE(modMain::bDependents);
    search->Toolbar1_ButtonClick(5);
    EXPECT_EQ(boxes.last().text, QStringLiteral("No journal found for Lonely"));
    EXPECT_FALSE(frmJournal::isLoaded());
}

TEST_F(frmSearchByIDTest, TheJournalOfAFoundShortcutNamesItsTarget)
{
    searchFor(sample::kRevenueShortcut);
    main->setStatusText({});
    search->Toolbar1_ButtonClick(5);
    ASSERT_TRUE(frmJournal::isLoaded());
    // The caption reads Shortcut, the type shown by the search. The same object opened from the
    // main list is captioned Metric Shortcut.
    EXPECT_EQ(frmJournal::loadedInstance()->windowTitle(), QStringLiteral("Change Journal for Shortcut 'Revenue'"));
    // The journal works on the very object the search found. The cast turns the found object's
    // interface pointer into the journal interface, so that the two addresses can be compared.
    EXPECT_EQ(modMain::objJournalSource.get(), dynamic_cast<IJournaledObject*>(search->found().get()));
    EXPECT_FALSE(isWaitCursorShown());

    // Asked again while the journal is open: the new object's journal.
    searchFor(sample::kRevenue);
    search->Toolbar1_ButtonClick(5);
    EXPECT_EQ(frmJournal::loadedInstance()->windowTitle(), QStringLiteral("Change Journal for Metric 'Revenue'"));
    // Five rows are Revenue's alone, so the shortcut's entry was cleared before refilling.
    EXPECT_EQ(frmJournal::loadedInstance()->listView()->listModel()->count(), 5);
}

TEST_F(frmSearchByIDTest, ADependencyToolThatFailsIsReported)
{
    searchFor(sample::kRevenue);
    // The object the search found is gone from the session the tools use.
    const auto sales = modMain::objSession;
    // An empty FakeSource throws on every look-up. The search still holds its found object, so the
    // tools are enabled and the failure arises only when the tool looks the object up again.
    modMain::objSession = std::make_shared<FakeSource>();
    search->Toolbar1_ButtonClick(2);
    modMain::objSession = sales;
    ASSERT_EQ(boxes.count(), 1);
    // The text of the exception reaches the user unchanged.
    EXPECT_EQ(boxes.last().text, QStringLiteral("not found"));
    EXPECT_FALSE(frmDep::isLoaded());
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(frmSearchByIDTest, ClosingMarksItClosedAndGivesTheMainWindowBack)
{
    // Disabled by hand, because the search window never locks the main one; being enabled
    // afterwards can then only come from closing.
    main->setEnabled(false);
    search->close();
    EXPECT_FALSE(modMain::bSearchOpen);
    EXPECT_FALSE(frmSearchByID::isLoaded());
    EXPECT_TRUE(main->isEnabled());
}

} // namespace
