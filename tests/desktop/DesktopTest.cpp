// What only a desktop shows: the real windows on the xcb platform under a window manager
// (tests/desktop/run-under-openbox starts Xvfb and openbox). The window manager's own view is
// read with xprop and the pointer is moved with xdotool, so nothing here trusts Qt's idea of
// the desktop. With ORDAVEL_SHOTS set, every window is also saved there as a picture.
#include <algorithm>
#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

#include "support/TextClipping.h"
#include "tools/SampleProject.h"
#include "ui/Form.h"

namespace {

constexpr int kWaitMs = 10000;

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kWaitMs))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString xprop(const QStringList& arguments)
{
    return run(QStringLiteral("xprop"), arguments);
}

// The window IDs that a property of the given window (0: the root) holds.
QList<WId> windowIds(WId window, const char* property)
{
    QStringList arguments;
    if (window)
        arguments << QStringLiteral("-id") << QString::number(window);
    else
        arguments << QStringLiteral("-root");
    arguments << QString::fromLatin1(property);
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    const QString value = xprop(arguments).section(QLatin1Char('#'), 1);
    for (auto it = hex.globalMatch(value); it.hasNext();)
        ids << it.next().captured().toULongLong(nullptr, 16);
    return ids;
}

// The window manager's frame around a window: left, right, top, bottom.
std::optional<QMargins> frameExtents(WId window)
{
    const QString value = xprop({QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")});
    static const QRegularExpression numbers(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const auto match = numbers.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                    match.captured(4).toInt());
}

// Waits until the window is on the screen in its window manager's frame, and the events that
// the frame brings have been handled.
::testing::AssertionResult framed(QWidget* window)
{
    if (!window)
        return ::testing::AssertionFailure() << "no window";
    if (!QTest::qWaitForWindowExposed(window, kWaitMs))
        return ::testing::AssertionFailure() << "never shown";
    if (!QTest::qWaitFor([window] { return frameExtents(window->winId()).has_value(); }, kWaitMs))
        return ::testing::AssertionFailure() << "never framed";
    QTest::qWait(200);
    return ::testing::AssertionSuccess();
}

// The window, or the window with the one behind it.
void saveShot(const QWidget& window, const QString& name, const QWidget* behind = nullptr)
{
    const QString folder = qEnvironmentVariable("ORDAVEL_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QRect frame = window.frameGeometry();
    if (behind)
        frame |= behind->frameGeometry();
    frame.adjust(-2, -2, 2, 2);
    QScreen* screen = window.screen();
    screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A point of the main window that the other window's frame leaves free, in screen coordinates.
std::optional<QPoint> freePointOf(const QWidget& main, const QWidget& other)
{
    const QRect target = main.geometry();
    const QRect covered = other.frameGeometry().adjusted(-4, -4, 4, 4);
    for (int y = target.top() + 10; y < target.bottom(); y += 20) {
        for (int x = target.left() + 10; x < target.right(); x += 20) {
            if (!covered.contains(x, y))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The caption's text (and a button's indicator) lies inside the widget's box.
::testing::AssertionResult showsWhole(const QWidget& caption)
{
    const std::string cut = testsupport::clippedText(&caption);
    if (cut.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cut off: " << cut;
}

class DesktopTest : public sample::ToolWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under tests/desktop/run-under-openbox";
        ToolWindowTest::SetUp();
        main->SetNodes();
        ASSERT_TRUE(framed(main));
    }

    static QWidget* loaded(const char* objectName)
    {
        for (FormBase* form : FormBase::loadedForms()) {
            if (form->widget()->objectName() == QLatin1String(objectName))
                return form->widget();
        }
        return nullptr;
    }
};

// Each window that locks the main window is transient for it, so that the window manager keeps
// it in front: a click on the disabled main window leaves the locking window above it.
TEST_F(DesktopTest, ALockingWindowStaysInFrontOfTheMainWindow)
{
    struct Case {
        const char* window;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"frmConnection", [this] { main->Toolbar1_ButtonClick(1); }},
        {"frmProperties",
         [this] {
             selectMainRow(sample::kRevenue);
             main->Toolbar1_ButtonClick(5);
         }},
        {"frmAbout", [this] { main->Toolbar3_ButtonClick(); }},
        {"frmObjectTracker", [this] { main->Toolbar4_ButtonClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open();
        QWidget* window = loaded(c.window);
        ASSERT_TRUE(framed(window));
        EXPECT_FALSE(main->isEnabled());
        EXPECT_EQ(windowIds(window->winId(), "WM_TRANSIENT_FOR"), QList<WId>{main->winId()});

        const auto point = freePointOf(*main, *window);
        ASSERT_TRUE(point) << "the window covers the whole main window";
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(point->x()),
                                        QString::number(point->y()), QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(300);
        const QList<WId> stacking = windowIds(0, "_NET_CLIENT_LIST_STACKING"); // bottom first
        ASSERT_TRUE(stacking.contains(main->winId()));
        EXPECT_GT(stacking.indexOf(window->winId()), stacking.indexOf(main->winId())) << "fell behind the main window";
        saveShot(*window, QString::fromLatin1(c.window) + QStringLiteral("-over-main"), main);
        testsupport::unloadToolWindows();
        EXPECT_TRUE(main->isEnabled());
    }
}

// The list windows open at their designed inner size, and their list follows the outer size,
// the window manager's frame included, from the first show on; nothing is cut off.
TEST_F(DesktopTest, AListWindowFitsItsListToTheFramedWindowOnFirstShow)
{
    struct Case {
        const char* window;
        std::function<void()> open;
        QSize innerTwips;
        int widthLessTwips;
        int heightLessTwips;
        bool lessToolbar;
        bool lessStatusBar;
    };
    const Case cases[] = {
        {"frmDep",
         [this] {
             selectMainRow(sample::kMargin);
             main->Toolbar1_ButtonClick(8);
         },
         {10995, 7320}, 200, 400, true, true},
        {"frmJournal",
         [this] {
             selectMainRow(sample::kRevenue);
             main->Toolbar1_ButtonClick(6);
         },
         {12045, 3705}, 100, 500, false, false},
        {"frmDocumentationJournal",
         [this] {
             chooseTreeFolder(sample::kMetricsFolder);
             main->Toolbar1_ButtonClick(14);
         },
         {18870, 7920}, 100, 500, true, false},
    };
    const double twipsX = 1440.0 / main->logicalDpiX();
    const double twipsY = 1440.0 / main->logicalDpiY();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open();
        QWidget* window = loaded(c.window);
        ASSERT_TRUE(framed(window));
        const auto extents = frameExtents(window->winId());
        ASSERT_TRUE(extents);
        ASSERT_GT(extents->top(), 0) << "a window manager frames every window";

        const QSize inner = window->size();
        EXPECT_NEAR(inner.width(), c.innerTwips.width() / twipsX, 1.0);
        EXPECT_NEAR(inner.height(), c.innerTwips.height() / twipsY, 1.0);

        const QSize outer = inner.grownBy(*extents);
        double height = outer.height() - c.heightLessTwips / twipsY;
        if (c.lessToolbar)
            height -= window->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->height();
        if (c.lessStatusBar)
            height -= window->findChild<QStatusBar*>()->height();
        const QWidget* list = window->findChild<QWidget*>(QStringLiteral("ListView2"));
        ASSERT_NE(list, nullptr);
        EXPECT_NEAR(list->height(), height, 1.0);
        EXPECT_NEAR(list->width(), outer.width() - c.widthLessTwips / twipsX, 1.0);
        EXPECT_TRUE(list->parentWidget()->rect().contains(list->geometry())) << "the list is cut off";
        saveShot(*window, QString::fromLatin1(c.window));
        testsupport::unloadToolWindows();
    }
}

// Captions that stand together share one font size, and every caption shows whole.
TEST_F(DesktopTest, ACaptionGroupSharesOneSizeAndShowsWhole)
{
    struct Case {
        const char* window;
        std::function<void()> open;
        QStringList captions;
    };
    const auto tracker = [this] { main->Toolbar4_ButtonClick(); };
    const auto search = [this] { main->Toolbar1_ButtonClick(3); };
    const Case cases[] = {
        {"frmObjectTracker", tracker, {"OptAll", "OptCustom"}},
        {"frmObjectTracker", tracker, {"OptNone", "OptCreation", "OptModified"}},
        {"frmObjectTracker", tracker, {"OptFixed", "OptInterval"}},
        {"frmObjectTracker", tracker, {"OptClassic", "OptDocu"}},
        {"frmObjectTracker", tracker, {"Text1", "Text2"}},
        {"frmSearchByID", search, {"Label6", "chkCopy", "lblCopy"}},
        {"frmSearchByID", search, {"Label4", "Label1", "Label3", "Label8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + ": " + c.captions.join(QLatin1Char(' ')).toStdString());
        if (!loaded(c.window)) {
            testsupport::unloadToolWindows();
            c.open();
        }
        QWidget* window = loaded(c.window);
        ASSERT_TRUE(framed(window));
        std::optional<double> groupSize;
        for (const QString& name : c.captions) {
            SCOPED_TRACE(name.toStdString());
            const QWidget* caption = window->findChild<QWidget*>(name);
            ASSERT_NE(caption, nullptr);
            const double size = caption->font().pointSizeF();
            if (!groupSize)
                groupSize = size;
            EXPECT_DOUBLE_EQ(size, *groupSize) << "a caption of the group has its own size";
            EXPECT_TRUE(showsWhole(*caption));
        }
        saveShot(*window, QString::fromLatin1(c.window));
    }
}

} // namespace
