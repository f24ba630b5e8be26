// The About window: the main-window lock, the manual beside the program and the mail links.
#include <QDir>
#include <QAction>
#include <QFile>
#include <QRegularExpression>

#include <QTest>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTest.h"
#include "explorer/frmAbout.h"
#include "platform/ProgramFolder.h"

namespace {

// The tests drive the window through frmAbout's static instance() and loadedInstance(), with
// `main` as the window that gets locked. Whatever the About window asks the shell to open is read
// back from `opened`.
class frmAboutTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        recordShellOpens(false); // nothing registered: the window must not care
    }
};

TEST_F(frmAboutTest, OpeningLocksTheMainWindowAndClosingFreesIt)
{
    main->Toolbar3_ButtonClick();
    // Fatal on failure, because the next lines dereference loadedInstance().
    ASSERT_TRUE(frmAbout::isLoaded());
    EXPECT_EQ(frmAbout::loadedInstance()->windowTitle(), QStringLiteral("About Ordavel v3.01"));
    EXPECT_FALSE(main->isEnabled());
    frmAbout::loadedInstance()->close();
    // No event loop runs between close() and these checks, so the window must be unloaded and the
    // main window freed by the time close() returns.
    EXPECT_FALSE(frmAbout::isLoaded());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(frmAboutTest, TheManualIsOpenedFromTheProgramsFolderWhateverTheCurrentDirectory)
{
    const QString before = QDir::currentPath();
    // Moved away so that a path built from the current directory would differ from the expected
    // one. It is put back before the first check, so the tests that follow run where they started.
    QDir::setCurrent(QDir::tempPath());
    frmAbout::instance()->btnManual_Click();
    QDir::setCurrent(before);
    EXPECT_EQ(opened, QStringList{ProgramFolder() + QStringLiteral("/manual.pdf")});
    // The build lays the manual beside the test program, as beside the application.
    QFile manual(ProgramFolder() + QStringLiteral("/manual.pdf"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    // The five bytes are the PDF signature. A shorter or empty file yields fewer bytes and fails
    // here too.
    EXPECT_TRUE(manual.read(5).startsWith("%PDF-"));
}

// The manual's two tool lists name exactly the main window's object and folder tools, by their
// tooltips.
TEST_F(frmAboutTest, TheManualListsTheToolsOfEachGroup)
{
    QFile file(testsupport::sourceDir() + QStringLiteral("/data/manual/manual.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // simplified() turns each run of white space, line breaks included, into one space. The
    // pattern below relies on that: it expects a single space between heading and list, and its
    // dot does not match a line break.
    const QString manual = QString::fromUtf8(file.readAll()).simplified();
    // Takes the text up to the first closing list tag after the heading, then the bold start of
    // each item. An unknown heading gives an empty list, which fails the comparison instead of
    // passing unnoticed.
    const auto listed = [&manual](const QString& heading) {
        const QRegularExpression list(QStringLiteral("<h3>%1</h3> <ul>(.*?)</ul>").arg(heading));
        const QString items = list.match(manual).captured(1);
        QStringList names;
        for (const auto& item : QRegularExpression(QStringLiteral("<li><b>(.*?)</b>")).globalMatch(items))
            names << item.captured(1);
        return names;
    };
    // Keeps the order of the positions given, so the manual must list the tools in toolbar order
    // as well as by the right names.
    const auto tooltips = [this](std::initializer_list<int> positions) {
        QStringList names;
        for (int position : positions)
            names << main->toolButton(position)->toolTip();
        return names;
    };
    EXPECT_EQ(listed(QStringLiteral("Object tools")), tooltips({5, 6, 8, 9, 10}));
    EXPECT_EQ(listed(QStringLiteral("Folder tools")), tooltips({12, 13, 14, 16}));
}

TEST_F(frmAboutTest, EachNameOpensAMailToItsAddress)
{
    frmAbout* about = frmAbout::instance();
    about->show();
    // Labels are found by object name. The addresses come from the window's own constants, so the
    // test checks which label leads to which address, not how an address is spelt.
    const struct {
        const char* label;
        QString address;
    } cases[] = {
        {"Label5", frmAbout::kFirstAuthorMail},
        {"Label2", frmAbout::kSecondAuthorMail},
        {"Label8", frmAbout::kContactMail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget* label = about->findChild<QWidget*>(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->toolTip(), c.address);
        // Clicked as a user clicks, so the label's wiring is what is tested.
        opened.clear();
        QTest::mouseClick(label, Qt::LeftButton);
        // Comparing the whole list also catches a click that opens something twice.
        EXPECT_EQ(opened, QStringList{QStringLiteral("mailto:") + c.address});
    }
}

TEST_F(frmAboutTest, TheCommasStandRightBesideTheNames)
{
    frmAbout* about = frmAbout::instance();
    about->show();
    // ASSERT_NE cannot be used here, since it returns without a value and this lambda must return
    // a pointer. It only reports a missing label; the callers' ASSERT_TRUE stops the test before a
    // null is used.
    const auto widget = [about](const char* name) {
        QWidget* w = about->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    };
    // Each pair: a name and the comma label that follows it.
    for (const auto& [name, comma] : {std::pair{"Label5", "Label9"}, std::pair{"Label8", "Label6"}}) {
        const QWidget* left = widget(name);
        const QWidget* right = widget(comma);
        ASSERT_TRUE(left && right);
        // QRect::right() is the last column inside the box: a label at x 10 with width 40 ends at
        // 49, so the comma must start at 50.
        EXPECT_EQ(right->x(), left->geometry().right() + 1) << comma;
        EXPECT_EQ(right->y(), left->y()) << comma;
        // The name's box is as wide as its text, so no gap hides inside it.
        EXPECT_LE(left->width(), left->sizeHint().width()) << name;
    }
    // Closes the chain begun by the first pair: Label5, Label9 and Label2 must follow one another
    // without a gap.
    const QWidget* comma = widget("Label9");
    const QWidget* second = widget("Label2");
    ASSERT_TRUE(comma && second);
    EXPECT_EQ(second->x(), comma->geometry().right() + 1);
    EXPECT_LE(comma->width(), comma->sizeHint().width());
}

TEST_F(frmAboutTest, TheDisclaimerListsTheFeatures)
{
    const QString text = frmAbout::instance()->disclaimer();
    EXPECT_TRUE(text.contains(QLatin1String("Its features include:")));
    // Each item is looked for on its own, so the order of the features is not checked; a failure
    // names the missing one.
    for (const char* item : {"* Navigation through a project", "* Search by ID", "* Documentation tool",
                             "* Object type count tool", "* Change Journal tools", "* Deployment List",
                             "* Object Tracking", "* Admin mode (for access to hidden system objects)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(item))) << item;
}

} // namespace
