/*
 * Plays a random user against the running program and stops at the first sign that something
 * broke. Each turn collects the usable windows and what can be done in them, picks a window and
 * then an action by weight, performs it mostly with synthetic input, lets pending events settle
 * and checks the program's invariants. Now and then a turn first damages the repository or the
 * program's folder. Notes of the latest steps form a trail, which a failed check or a dying
 * process prints with the seed. Message box and shell handlers put complaints in m_pending, which
 * the next check reports.
 */
#include "SessionDriver.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "Login.h"
#include "RepositoryDamage.h"
#include "documentation/frmDocumentation.h"
#include "explorer/FrmExplorer_new.h"
#include "explorer/frmAbout.h"
#include "explorer/frmProperties.h"
#include "metadata/frmConnection.h"
#include "metadata/modMain.h"
#include "metadata/service/Metadata.h"
#include "platform/RegistryHive.h"
#include "platform/gui/Shell.h"
#include "tools/frmDep.h"
#include "tools/frmDocumentationJournal.h"
#include "tracker/frmObjectTracker.h"
#include "ui/MsgBoxRecorder.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"

namespace session {

namespace {

// Counts lines, not actions: one action can write several notes, so a report usually reaches back
// fewer than 40 actions.
constexpr std::size_t kTrailLength = 40;
constexpr int kIdPoolLimit = 400;

// The session whose trail a crash prints: a sanitizer report, an abort or a fatal signal ends
// the process before any test assertion could.
SessionDriver* g_running = nullptr;
std::uint64_t g_seed = 0;
// One death can pass through several handlers: std::terminate ends in an abort, which raises
// SIGABRT and leads here again. The flag lets the first one print.
std::atomic<bool> g_printed{false};

void printTrailOnDeath()
{
    // exchange() tests and sets in one step, so two threads dying together still print one report.
    if (g_running == nullptr || g_printed.exchange(true))
        return;
    // The text goes out in one raw write, past the stdio buffers, which an abnormal end would not
    // flush.
    const std::string text = "\n=== the random session died; seed " + std::to_string(g_seed) +
                             " (replay: ORDAVEL_SESSION_SEED=" + std::to_string(g_seed) + ")\n" + g_running->trail() +
                             "===\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text.data(), text.size());
}

void onSanitizerDeath()
{
    printTrailOnDeath();
}

using DeathCallbackSetter = void (*)(void (*)());

// Every sanitizer runtime in the process gets the callback: with GCC, ASan and UBSan are two
// shared libraries, each with its own. None is there in a plain build.
int setDeathCallbacks(void (*callback)())
{
    int runtimes = 0;
    // The default search finds the first copy of the symbol, also one linked into the program
    // itself; the walk below reaches the copies behind it. A runtime met both ways is counted
    // twice, which does not matter because installDeathReports() just asks whether the count is
    // above 0.
    if (auto setter = reinterpret_cast<DeathCallbackSetter>(dlsym(RTLD_DEFAULT, "__sanitizer_set_death_callback"))) {
        setter(callback);
        ++runtimes;
    }
    // dl_iterate_phdr() takes a plain function, so the lambda captures nothing and gets its input
    // through this struct.
    struct Found {
        void (*callback)();
        int* runtimes;
    } found{callback, &runtimes};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const auto* f = static_cast<Found*>(data);
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            // Matches names such as libasan.so.8 and libubsan.so.1. Returning 0 moves the walk on
            // to the next library.
            if (name.find("san.so") == std::string::npos)
                return 0;
            // RTLD_NOLOAD gives a handle for a library already in the process and loads nothing;
            // dlclose() returns the reference taken here.
            if (void* library = dlopen(name.c_str(), RTLD_NOLOAD | RTLD_LAZY)) {
                if (auto setter = reinterpret_cast<DeathCallbackSetter>(dlsym(library, "__sanitizer_set_death_callback"))) {
                    setter(f->callback);
                    ++*f->runtimes;
                }
                dlclose(library);
            }
            return 0;
        },
        &found);
    return runtimes;
}

void onFatalSignal(int signal)
{
    printTrailOnDeath();
    // The default action is restored before the signal is raised again, so the process ends by the
    // same signal and its parent sees the true cause. With this handler still in place it would
    // run again and again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::terminate_handler g_previousTerminate = nullptr;

void onTerminate()
{
    printTrailOnDeath();
    // The earlier handler gets its turn to report the exception; abort() covers one that returns.
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

// The offscreen platform warns about every window-manager request it cannot honour.
QtMessageHandler g_previousMessages = nullptr;

void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Drops this one warning and passes the rest to the earlier handler, or to stderr when there
    // was none.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (g_previousMessages)
        g_previousMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Remembers which signals were taken, so that removeDeathReports() resets the same set.
bool g_sanitized = false;

// Keeps the earlier message and terminate handlers for removeDeathReports(), so the two calls must
// come in pairs. A second install without a removal would save quietPlatform and onTerminate as
// the earlier handlers, and they would then call themselves.
void installDeathReports(SessionDriver* driver, std::uint64_t seed)
{
    g_previousMessages = qInstallMessageHandler(quietPlatform);
    g_running = driver;
    g_seed = seed;
    // Armed again for each session, since one process may run several.
    g_printed = false;
    g_previousTerminate = std::set_terminate(onTerminate);
    // Under a sanitizer its runtime owns the fault signals and reports them; an abort is ours.
    g_sanitized = setDeathCallbacks(onSanitizerDeath) > 0;
    if (g_sanitized) {
        std::signal(SIGABRT, onFatalSignal);
    } else {
        for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(signal, onFatalSignal);
    }
}

void removeDeathReports()
{
    qInstallMessageHandler(g_previousMessages);
    g_running = nullptr;
    std::set_terminate(g_previousTerminate);
    if (g_sanitized) {
        // Clears the callback in the runtimes that got it, so a sanitizer report after the session
        // is printed without a trail.
        setDeathCallbacks(nullptr);
        std::signal(SIGABRT, SIG_DFL);
    } else {
        for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(signal, SIG_DFL);
    }
}

// What a user sees happen after a click: posted events handled, closed windows gone.
void settle()
{
    // Outside a running event loop processEvents() leaves deleteLater() requests waiting, so the
    // second call carries them out. The third handles what those deletions posted in turn.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString quoted(const QString& text)
{
    // Cutting comes before escaping, so an escape is never split. A text of 5000 characters shows
    // its first 40, then ...(5000 characters); up to 60 characters are shown whole.
    QString shown = text;
    if (shown.size() > 60)
        shown = shown.left(40) + QStringLiteral("...(%1 characters)").arg(text.size());
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return u'"' + shown + u'"';
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

// Keys go where the window's focus is, as they do for a user.
QWidget* keyTarget(QWidget* window)
{
    // focusWidget() can still name a child that has been hidden or disabled since; the window
    // itself then gets the key.
    QWidget* focus = window->focusWidget();
    return focus && focus->isVisible() && focus->isEnabled() ? focus : window;
}

// Types as a keyboard does; characters outside ASCII come as key events with their text.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // For 0x20 to 0x7e QTest works out the key from the character. Others have no such key, so
        // the event carries Qt::Key_unknown and the text.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A user clicks into a box before typing: focus moves there, and the box left behind finishes
// its editing first (an editable combo box then commits its text).
void typeInto(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    // Select what is there, then type over it (a long text is pasted).
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // With the old text selected one Backspace empties the box; typing an empty text would leave
    // it as it was.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else if (text.size() > 200) {
        // insert() replaces the selection, as pasting does. Sending the long texts of idText(),
        // 2000 characters and more, key by key would take far longer.
        edit->insert(text);
    } else {
        typeText(edit, text);
    }
}

// A check box or an option button is clicked on its indicator.
void clickBox(QAbstractButton* box)
{
    QStyleOptionButton option;
    // The style needs the box's size and state to tell where it draws the indicator.
    option.initFrom(box);
    const bool radio = qobject_cast<QRadioButton*>(box) != nullptr;
    const QRect indicator = box->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                         &option, box);
    const bool before = box->isChecked();
    // When the style gives no valid rectangle, the click goes 6 pixels from the left edge at half
    // height.
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.isValid() ? indicator.center() : QPoint(6, box->height() / 2));
    // An option button already on stays on; anything else that did not toggle missed.
    if (box->isChecked() == before && !(radio && before))
        box->click();
}

bool usable(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled();
}

// A line edit that belongs to a combo box or a spin box is typed into through its owner.
bool ownedEditor(const QWidget* widget)
{
    // Climbs as far as the enclosing window and no further, so a combo box or spin box beyond that
    // window does not count as the owner.
    for (const QObject* p = widget->parent(); p; p = p->parent()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
        if (p->isWidgetType() && static_cast<const QWidget*>(p)->isWindow())
            break;
    }
    return false;
}

// The view counts columns from 1 and the Qt model from 0, so the result is one lower: with column
// 1 hidden and column 2 shown, c is 2 and 1 is returned. With no column shown the result is 0.
int firstShownColumn(const ReportListView* view)
{
    for (int c = 1; c <= view->listModel()->columnTotal(); ++c) {
        if (!view->isColumnHiddenAt(c))
            return c - 1;
    }
    return 0;
}

// The point of a row of a list, scrolled into view first, as a user scrolls to it.
std::optional<QPoint> rowPoint(ReportListView* view, int position)
{
    // position counts from 1, so position 3 is model row 2. The index needs a shown column because
    // the rectangle of a hidden one is empty.
    const QModelIndex index = view->model()->index(position - 1, firstShownColumn(view));
    if (!index.isValid())
        return std::nullopt;
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    // A row that scrolling did not bring into view gives no point, and the caller then leaves out
    // the click, which would land outside the viewport.
    if (rect.isEmpty() || !view->viewport()->rect().contains(rect.center()))
        return std::nullopt;
    return rect.center();
}

std::optional<QPoint> itemPoint(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // scrollToItem() also opens collapsed parents. That changes nothing here, as callers pick from
    // items that are already shown.
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    if (rect.isEmpty() || !tree->viewport()->rect().contains(rect.center()))
        return std::nullopt;
    return rect.center();
}

// Adds the shown descendants in screen order, parent before child. A hidden item takes its whole
// branch with it, and a collapsed one is listed without its children. The item passed in is not
// added; callers do that for the top level.
void visibleItems(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& out)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->isHidden())
            continue;
        out << child;
        if (child->isExpanded())
            visibleItems(child, out);
    }
}

QString itemText(const QTreeWidgetItem* item)
{
    return item->text(0);
}

// The main window's buttons that open a window over it would otherwise take most of a session;
// the object tools get more, since they need a row clicked first.
int mainButtonWeight(bool isMain, const QString& tip)
{
    if (!isMain)
        return 3;
    // The tool tips are the keys here, so a button whose tip is reworded drops to the default
    // weight of 2 without any error.
    if (tip == u"Change connection" || tip == u"About" || tip == u"Object Tracking")
        return 1;
    if (tip == u"Properties" || tip == u"Change Journal" || tip == u"Components" || tip == u"Dependents" ||
        tip == u"Recurring Dependents")
        return 4;
    return 2;
}

// Exports whose end leaves the main window's bar shown, empty, by design.
bool exportsOnMainBar(const QWidget* window)
{
    return qobject_cast<const frmDep*>(window) || qobject_cast<const frmDocumentation*>(window) ||
           qobject_cast<const frmDocumentationJournal*>(window);
}

} // namespace

// Both handlers capture this and answer by chance. They run in the middle of the program's own
// call, so they store a complaint in m_pending for the next check instead of failing there.
SessionDriver::SessionDriver(SessionConfig config)
    : m_config(std::move(config)), m_rng(m_config.seed), m_boxes(std::make_unique<MsgBoxRecorder>())
{
    // Only Yes/No boxes reach the answerer; every box is read from the recorder after the action.
    m_boxes->setAnswerer([this](const MsgBoxCall& call) {
        const MsgResult answer = chance(50) ? MsgResult::Yes : MsgResult::No;
        note(QStringLiteral("  message box ") + quoted(call.title) + QStringLiteral(": ") + quoted(call.text) +
             (answer == MsgResult::Yes ? QStringLiteral(" -> Yes") : QStringLiteral(" -> No")));
        return answer;
    });
    setShellOpenHandler([this](const QString& target) {
        const bool opened = chance(80);
        note(QStringLiteral("  shell open ") + quoted(target) + (opened ? QStringLiteral(" -> opened") : QStringLiteral(" -> failed")));
        // Canonical paths resolve links and dots, so a link that leads out of the folder is judged
        // by where it really points.
        const QString folder = QDir(m_config.programFolder).canonicalPath();
        const bool mail = target.startsWith(QLatin1String("mailto:"));
        const QString canonical = QFileInfo(target).canonicalFilePath();
        // A target that does not exist has an empty canonical path and is reported too, whatever
        // answer was drawn. The added slash keeps neighbours out: with /tmp/app as the folder,
        // /tmp/app2/a.pdf does not match.
        if (!mail && (canonical.isEmpty() || !canonical.startsWith(folder + u'/')))
            m_pending.push_back("the shell was asked to open " + target.toStdString() + ", not a file in the program's folder");
        return opened;
    });
}

SessionDriver::~SessionDriver()
{
    // The shell handler holds this pointer and has to go before the driver does.
    setShellOpenHandler({});
    // run() takes the reports down itself; the comparison keeps one driver from removing the
    // reports of another.
    if (g_running == this)
        removeDeathReports();
}

void SessionDriver::note(const QString& what)
{
    // m_step is 0 while the program starts and then counts the turns, so the lines of one action,
    // and of a repository change made just before it, share a number.
    std::string line = "#" + std::to_string(m_step) + " " + what.toStdString();
    if (m_config.trace)
        std::fprintf(stderr, "[session %llu] %s\n", static_cast<unsigned long long>(m_config.seed), line.c_str());
    m_trail.push_back(std::move(line));
    while (m_trail.size() > kTrailLength)
        m_trail.pop_front();
}

std::string SessionDriver::trail() const
{
    std::string text;
    for (const std::string& line : m_trail)
        text += "  " + line + "\n";
    return text;
}

QStringList SessionDriver::summary() const
{
    QStringList lines;
    for (const auto& [kind, count] : m_kinds)
        lines << QStringLiteral("%1: %2").arg(QString::fromStdString(kind)).arg(count);
    return lines;
}

// Records a test failure and returns false, so that run() can return the result directly. When an
// action breaks something the printed count includes it, as run() counts before acting, and a
// replay with that count ends on the same action.
bool SessionDriver::fail(const std::string& what)
{
    ADD_FAILURE() << what << "\nseed " << m_config.seed << " (replay: ORDAVEL_SESSION_SEED=" << m_config.seed
                  << " ORDAVEL_SESSION_ACTIONS=" << m_actionsRun << "), after " << m_actionsRun
                  << " actions; the last ones:\n"
                  << trail();
    return false;
}

QString SessionDriver::junkText()
{
    // Letters and digits mixed with quotes, wildcards, brackets, separators and four letters
    // outside ASCII. Each is a single QChar, so at() cannot split one.
    static const QString alphabet =
        QStringLiteral("abcdefXYZ0123456789 -_.,;:'\"%*?/\\()[]{}<>&|#@!~^`$+=\u00e9\u00df\u4e2d\u0416");
    QString text;
    // Gives 1 to 24 characters, never none; methods that want an empty text have a case of their
    // own for it.
    const int length = 1 + below(24);
    for (int i = 0; i < length; ++i)
        text += alphabet.at(below(static_cast<int>(alphabet.size())));
    return text;
}

QString SessionDriver::idText()
{
    const int kind = below(20);
    // Kinds 0 to 10 of 20, or 55 percent, use an ID that harvestIds() has seen. While there are
    // none, they go on to the made-up texts below.
    if (kind < 11 && !m_ids.isEmpty()) {
        const QString id = pickText(m_ids);
        // Draws 3, 4 and 5, half of the total, keep the ID as it is. The others surround it with
        // spaces, change it to lower case or drop its last character; max() keeps an ID of one
        // character from becoming empty.
        switch (below(6)) {
        case 0: return QStringLiteral("  ") + id + QStringLiteral(" ");
        case 1: return id.toLower();
        case 2: return id.left(std::max<qsizetype>(1, id.size() - 1));
        default: return id;
        }
    }
    // Once IDs are known, kinds 11 to 19 arrive here. Kind 14 gives 0, the empty text, 16 gives 2,
    // the very long one, and 12, 13 and 19 give 5 or 6, which are junk.
    switch (kind % 7) {
    case 0: return QString();
    case 1: return QStringLiteral("   ");
    // Makes 2000 to 11999 copies of one capital letter, long enough for typeInto() to paste it.
    case 2: return QString(2000 + below(10000), QLatin1Char('A' + below(26)));
    case 3: return QStringLiteral("' OR 1=1 --");
    case 4: return QStringLiteral("00000000000000000000000000000000");
    default: return junkText();
    }
}

QString SessionDriver::userText()
{
    // Eight draws in ten name one of three fixed users, so log-ins often get past the user name;
    // the other two give an empty name and junk.
    switch (below(10)) {
    case 0: case 1: case 2: case 3: return QStringLiteral("administrator");
    case 4: case 5: case 6: return QStringLiteral("analyst");
    case 7: return QStringLiteral("winuser");
    case 8: return QString();
    default: return junkText();
    }
}

QString SessionDriver::passwordText(const QString& user)
{
    // A user name other than these three falls through to the last line even when this draw
    // succeeds. There one text in five is empty and the others are junk.
    if (chance(80)) {
        if (user == u"administrator")
            return QStringLiteral("Admin#2024");
        if (user == u"analyst")
            return QStringLiteral("Analyst#2024");
        if (user == u"winuser")
            return QString();
    }
    return chance(20) ? QString() : junkText();
}

void SessionDriver::collect(std::vector<WindowChoices>& out)
{
    if (!FrmExplorer_new::isLoaded()) {
        // The program was closed: the user starts it again, with the state of a new process.
        out.push_back({1, {{1, "start the program", [this] {
                                note(QStringLiteral("program: start again"));
                                testsupport::ResetProgramState();
                                modMain::Main();
                            }}}});
        // Starting the program is then the sole choice, even if other forms are still loaded.
        return;
    }
    for (FormBase* form : FormBase::loadedForms()) {
        QWidget* window = form->widget();
        // A user could not click in a disabled window either. Whether it is rightly disabled is
        // for brokenInvariant() to judge.
        if (form->isUnloading() || !usable(window))
            continue;
        // The window first, then what to do in it: a window with many controls gets no more
        // of the user's attention than one with few.
        WindowChoices choices{window == FrmExplorer_new::loadedInstance() ? 2 : 1, {}};
        collectWindow(window, choices.candidates);
        if (!choices.candidates.empty())
            out.push_back(std::move(choices));
    }
}

void SessionDriver::collectWindow(QWidget* window, std::vector<Candidate>& out)
{
    const QString where = nameOf(window);
    const bool isMain = window == FrmExplorer_new::loadedInstance();
    // Closing or clicking may delete the widget an action belongs to, so the actions hold guarded
    // pointers and copies of names.
    QPointer<QWidget> w(window);

    // Once the main window is closed the next turn has to start the program again, so closing it
    // weighs less than closing another window.
    out.push_back({isMain ? 1 : 3, "close a window", [this, w, where] {
                       note(where + QStringLiteral(": close"));
                       w->close();
                   }});
    for (const auto& [key, keyName] : {std::pair{Qt::Key_Escape, "Escape"}, std::pair{Qt::Key_Return, "Enter"}}) {
        out.push_back({2, std::string("key ") + keyName, [this, w, where, key = key, keyName = keyName] {
                           // The target is looked up when the action runs, and its name is noted
                           // before the key is sent, as the key may close the window.
                           QWidget* target = keyTarget(w);
                           note(where + QStringLiteral(": ") + QString::fromLatin1(keyName) + QStringLiteral(" in ") +
                                nameOf(target));
                           QTest::keyClick(target, key);
                       }});
    }
    // A complete log-in weighs far more than a single control, because random clicks and texts
    // would rarely add up to a valid one.
    if (qobject_cast<frmConnection*>(window))
        out.push_back({30, "log in", [this, w] { logIn(w); }});

    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!usable(bar))
            continue;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
                continue;
            const QString tip = action->toolTip();
            // Both must hold: one of the windows that export on the main window's bar, and a
            // button whose tip speaks of an export.
            const bool onMainBar = exportsOnMainBar(window) && tip.contains(QLatin1String("Export"));
            QPointer<QAction> a(action);
            out.push_back({mainButtonWeight(isMain, tip), "toolbar button", [this, a, where, tip, onMainBar] {
                               note(where + QStringLiteral(": toolbar button ") + quoted(tip));
                               // Set before the trigger, so the allowance is already there when
                               // the export ends. brokenInvariant() withdraws it once it sees the
                               // bar hidden.
                               if (onMainBar)
                                   m_mainBarMayStayShown = true;
                               a->trigger();
                           }});
        }
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!usable(button))
            continue;
        QPointer<QPushButton> b(button);
        const QString label = nameOf(button) + (button->text().isEmpty() ? QString() : QStringLiteral(" ") + quoted(button->text()));
        out.push_back({5, "push button", [this, b, where, label] {
                           note(where + QStringLiteral(": click ") + label);
                           QTest::mouseClick(b, Qt::LeftButton);
                       }});
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Push buttons are QAbstractButtons as well and had their turn above, so this loop takes
        // check boxes and option buttons alone.
        if (!usable(button) || !(qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)))
            continue;
        QPointer<QAbstractButton> b(button);
        out.push_back({qobject_cast<QCheckBox*>(button) ? 2 : 1, "check or option box", [this, b, where] {
                           note(where + QStringLiteral(": click ") + nameOf(b) + QStringLiteral(" (was ") +
                                (b->isChecked() ? QStringLiteral("on)") : QStringLiteral("off)")));
                           clickBox(b);
                       }});
    }
    collectLists(window, where, out);
    collectTree(window, where, out);
    collectInputs(window, where, out);
}

void SessionDriver::collectLists(QWidget* window, const QString& where, std::vector<Candidate>& out)
{
    for (ReportListView* view : window->findChildren<ReportListView*>()) {
        if (!usable(view))
            continue;
        QPointer<ReportListView> v(view);
        const QString list = where + QStringLiteral(": ") + nameOf(view);
        // This count decides what is offered. The click actions ask for the count again when they
        // run and draw the row from that.
        const int rows = view->listModel()->count();
        if (rows > 0) {
            for (const bool twice : {false, true}) {
                out.push_back({twice ? 4 : 10, twice ? "double-click a row" : "click a row", [this, v, list, twice] {
                                   const int position = 1 + below(v->listModel()->count());
                                   note(list + (twice ? QStringLiteral(" double-click row ") : QStringLiteral(" click row ")) +
                                        QString::number(position) + QStringLiteral(" ") +
                                        quoted(v->listModel()->text(position, 1 + firstShownColumn(v))));
                                   // When the row has no point the note still stands in the trail,
                                   // though no click follows it.
                                   if (const auto point = rowPoint(v, position)) {
                                       if (twice)
                                           QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, *point);
                                       else
                                           QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, *point);
                                   }
                               }});
            }
            out.push_back({1, "arrow key in a list", [this, v, list] {
                               const bool down = chance(50);
                               note(list + (down ? QStringLiteral(" key Down") : QStringLiteral(" key Up")));
                               QTest::keyClick(v, down ? Qt::Key_Down : Qt::Key_Up);
                           }});
        }
        out.push_back({1, "click a list's empty part", [this, v, list] {
                           const int count = v->listModel()->count();
                           QRect last;
                           if (count > 0) {
                               const QModelIndex index = v->model()->index(count - 1, firstShownColumn(v));
                               v->scrollTo(index);
                               last = v->visualRect(index);
                           }
                           // Lies 4 pixels under the last row, or near the top left corner of an
                           // empty list. When the rows fill the view the point falls outside the
                           // viewport and no click is made.
                           const QPoint point(5, count > 0 ? last.bottom() + 4 : 5);
                           note(list + QStringLiteral(" click below the rows"));
                           if (v->viewport()->rect().contains(point))
                               QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, point);
                       }});
    }
    for (QListWidget* list : window->findChildren<QListWidget*>()) {
        if (!usable(list) || list->count() == 0)
            continue;
        QPointer<QListWidget> l(list);
        out.push_back({3, "click a list box item", [this, l, where] {
                           QListWidgetItem* item = l->item(below(l->count()));
                           note(where + QStringLiteral(": ") + nameOf(l) + QStringLiteral(" click ") + quoted(item->text()) +
                                (item->isSelected() ? QStringLiteral(" (selected)") : QString()));
                           l->scrollToItem(item);
                           const QRect rect = l->visualItemRect(item);
                           // A hidden item has an empty rectangle and gets no click.
                           if (!rect.isEmpty())
                               QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rect.center());
                       }});
    }
}

void SessionDriver::collectTree(QWidget* window, const QString& where, std::vector<Candidate>& out)
{
    for (QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
        if (!usable(tree))
            continue;
        // These items serve to decide what to offer. The actions gather them again through
        // shown(), because pointers kept from here would dangle if the tree were filled anew.
        QList<QTreeWidgetItem*> items;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree->topLevelItem(i);
            if (top->isHidden())
                continue;
            items << top;
            if (top->isExpanded())
                visibleItems(top, items);
        }
        if (items.isEmpty())
            continue;
        QPointer<QTreeWidget> t(tree);
        const QString name = where + QStringLiteral(": ") + nameOf(tree);
        // Items are chosen when the action runs, by their place among the shown ones.
        auto shown = [t] {
            QList<QTreeWidgetItem*> now;
            for (int i = 0; i < t->topLevelItemCount(); ++i) {
                QTreeWidgetItem* top = t->topLevelItem(i);
                if (top->isHidden())
                    continue;
                now << top;
                if (top->isExpanded())
                    visibleItems(top, now);
            }
            return now;
        };
        // Single clicks weigh four times as much as double-clicks, 12 against 3.
        for (const bool twice : {false, true}) {
            out.push_back({twice ? 3 : 12, twice ? "double-click a node" : "click a node", [this, t, name, shown, twice] {
                               const auto now = shown();
                               if (now.isEmpty())
                                   return;
                               QTreeWidgetItem* item = now.at(below(static_cast<int>(now.size())));
                               note(name + (twice ? QStringLiteral(" double-click ") : QStringLiteral(" click ")) +
                                    quoted(itemText(item)));
                               if (const auto point = itemPoint(t, item)) {
                                   if (twice)
                                       QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, *point);
                                   else
                                       QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, *point);
                               }
                           }});
        }
        // Expanding is offered if some shown node has closed children, and collapsing if some node
        // is open, so that a turn is not spent on something that cannot happen.
        const bool anyCollapsed = std::any_of(items.cbegin(), items.cend(),
                                              [](const QTreeWidgetItem* i) { return !i->isExpanded() && i->childCount() > 0; });
        const bool anyExpanded = std::any_of(items.cbegin(), items.cend(), [](const QTreeWidgetItem* i) { return i->isExpanded(); });
        for (const bool expand : {true, false}) {
            if (expand ? !anyCollapsed : !anyExpanded)
                continue;
            out.push_back({expand ? 5 : 2, expand ? "expand a node" : "collapse a node", [this, name, shown, expand] {
                               QList<QTreeWidgetItem*> choices;
                               for (QTreeWidgetItem* item : shown()) {
                                   // The same test as for the offer, made again on the items shown
                                   // now; the draw is then among nodes that will really change.
                                   if (expand ? (!item->isExpanded() && item->childCount() > 0) : item->isExpanded())
                                       choices << item;
                               }
                               if (choices.isEmpty())
                                   return;
                               QTreeWidgetItem* item = choices.at(below(static_cast<int>(choices.size())));
                               note(name + (expand ? QStringLiteral(" expand ") : QStringLiteral(" collapse ")) + quoted(itemText(item)));
                               // What the branch arrow does.
                               item->setExpanded(expand);
                           }});
        }
    }
}

void SessionDriver::collectInputs(QWidget* window, const QString& where, std::vector<Candidate>& out)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        // The editors inside combo boxes and spin boxes are QLineEdits too and turn up in this
        // search; their owners take the input instead.
        if (!usable(edit) || ownedEditor(edit))
            continue;
        QPointer<QLineEdit> e(edit);
        const QString box = where + QStringLiteral(": ") + nameOf(edit);
        out.push_back({1, "copy from a box", [this, e, box] {
                           note(box + QStringLiteral(" Ctrl+C"));
                           QTest::mouseClick(e, Qt::LeftButton);
                           QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
                       }});
        // The box that draws on harvested IDs gets by far the largest share, since a known ID
        // typed there leads to a real object.
        const int weight = edit->objectName() == u"txtObjID" ? 8 : edit->objectName().startsWith(u"txt") ? 2 : 1;
        out.push_back({weight, "type into a box", [this, e, box] {
                           QString text;
                           // The box's name decides which kind of text it gets. A box that is
                           // renamed gets junk from then on, without any error.
                           const QString name = e->objectName();
                           if (name == u"txtObjID")
                               text = idText();
                           else if (name == u"txtUID")
                               text = userText();
                           else if (name == u"txtPWD")
                               text = passwordText(chance(50) ? QStringLiteral("administrator") : QStringLiteral("analyst"));
                           else
                               text = junkText();
                           note(box + QStringLiteral(" type ") + quoted(text));
                           typeInto(e, text);
                       }});
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!usable(combo))
            continue;
        QPointer<QComboBox> c(combo);
        const QString box = where + QStringLiteral(": ") + nameOf(combo);
        if (combo->count() > 0) {
            out.push_back({3, "pick from a combo box", [this, c, box] {
                               const int index = below(c->count());
                               note(box + QStringLiteral(" pick ") + quoted(c->itemText(index)));
                               c->setFocus(Qt::MouseFocusReason);
                               c->setCurrentIndex(index);
                               // Qt keeps activated and textActivated for choices made by the
                               // user, and setCurrentIndex() emits neither. Both are sent by hand,
                               // also when the entry drawn is the current one, as a user can pick
                               // that again.
                               emit c->activated(index);
                               emit c->textActivated(c->itemText(index));
                           }});
        }
        if (combo->isEditable()) {
            out.push_back({1, "type into a combo box", [this, c, box] {
                               const QString text = chance(50) ? QStringLiteral("Ordavel Demo") : junkText();
                               note(box + QStringLiteral(" type ") + quoted(text));
                               // Focus moves in first, so the box left behind finishes its
                               // editing, and this one does the same when focus leaves it later.
                               c->setFocus(Qt::MouseFocusReason);
                               c->setEditText(text);
                           }});
        }
    }
    for (QDateEdit* picker : window->findChildren<QDateEdit*>()) {
        if (!usable(picker))
            continue;
        QPointer<QDateEdit> p(picker);
        out.push_back({2, "set a date", [this, p, where] {
                           QDate date;
                           switch (below(4)) {
                           case 0: date = QDate::currentDate(); break;
                           // Stays near the lower limit: from the earliest date allowed to 39 days
                           // after it.
                           case 1: date = p->minimumDate().addDays(below(40)); break;
                           // Takes two of the four draws: 0 to 2189 days after 1 January 2019,
                           // which reaches 29 December 2024.
                           default: date = QDate(2019, 1, 1).addDays(below(6 * 365)); break;
                           }
                           note(where + QStringLiteral(": ") + nameOf(p) + QStringLiteral(" set ") + date.toString(Qt::ISODate));
                           p->setFocus(Qt::MouseFocusReason);
                           p->setDate(date);
                       }});
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!usable(label) || !label->text().contains(QLatin1String("href")))
            continue;
        QPointer<QLabel> l(label);
        out.push_back({1, "click a link", [this, l, where] {
                           note(where + QStringLiteral(": click the link of ") + nameOf(l));
                           emit l->linkActivated(l->text());
                       }});
    }
}

// Fills in the whole log-in dialog as one action, connects and, if the dialog then lets a project
// be chosen, opens one. The dialog is handled through a guarded pointer because connecting may
// close it.
void SessionDriver::logIn(QWidget* window)
{
    QPointer<frmConnection> dialog(qobject_cast<frmConnection*>(window));
    const int sources = dialog->cbProjectList->count();
    // The demo's two sources with projects come first in the list; they are picked most often.
    QString source;
    // Nine draws in ten take a listed source, and three quarters of those come from the first two.
    // min() keeps the index in range when just one source is listed.
    if (sources > 0 && chance(90))
        source = dialog->cbProjectList->itemText(chance(75) ? below(std::min(sources, 2)) : below(sources));
    else
        source = chance(50) ? QStringLiteral("Nowhere") : junkText();
    const QString user = userText();
    const QString password = passwordText(user);
    QAbstractButton* auth = dialog->OptStandard;
    // winuser mostly goes with OptNT. The 6 percent branch picks another method for the other
    // users, and for winuser when the first draw fails.
    if (user == u"winuser" && chance(80))
        auth = dialog->OptNT;
    else if (chance(6))
        auth = chance(50) ? static_cast<QAbstractButton*>(dialog->OptLDAP) : dialog->OptNT;
    const bool god = chance(40);
    note(QStringLiteral("frmConnection: log in to ") + quoted(source) + QStringLiteral(" as ") + quoted(user) +
         QStringLiteral(" password ") + quoted(password) + QStringLiteral(" ") + nameOf(auth) +
         (god ? QStringLiteral(" God Mode") : QString()));
    if (QLineEdit* sourceBox = dialog->cbProjectList->lineEdit())
        QTest::mouseClick(sourceBox, Qt::LeftButton);
    dialog->cbProjectList->setEditText(source);
    settle();
    clickBox(auth);
    typeInto(dialog->txtUID, user);
    typeInto(dialog->txtPWD, password);
    // A click toggles the box, so it is made just when the state differs from the one wanted.
    if (dialog->chkGod->isChecked() != god)
        clickBox(dialog->chkGod);
    // Notes what the boxes really hold at the click, which can differ from what was typed if the
    // dialog changed it.
    note(QStringLiteral("frmConnection: click btnConnect (source ") + quoted(dialog->cbProjectList->currentText()) +
         QStringLiteral(", user ") + quoted(dialog->txtUID->text()) + QStringLiteral(", password ") +
         quoted(dialog->txtPWD->text()) + u')');
    QTest::mouseClick(dialog->btnConnect, Qt::LeftButton);
    settle();
    // Reads the message boxes of the connection attempt now, so that they stand in the trail ahead
    // of the project steps.
    readBoxes();
    // The pointer is tested first, as it is null if the dialog was deleted while events settled. A
    // hidden dialog or a disabled button means there is no project to choose, and the action ends.
    if (!dialog || !dialog->isVisible() || !dialog->btnSelectProject->isEnabled())
        return;
    if (dialog->cbProjects->count() > 0) {
        const int index = below(dialog->cbProjects->count());
        note(QStringLiteral("frmConnection: pick project ") + quoted(dialog->cbProjects->itemText(index)));
        dialog->cbProjects->setCurrentIndex(index);
    }
    note(QStringLiteral("frmConnection: click btnSelectProject"));
    QTest::mouseClick(dialog->btnSelectProject, Qt::LeftButton);
}

// Changes Template.doc while the program is running. One draw in four damages it, one removes it
// and two put it back, so the program meets all three states over a session.
void SessionDriver::changeProgramFolder()
{
    const QDir folder(m_config.programFolder);
    const QString templateFile = folder.filePath(QStringLiteral("Template.doc"));
    switch (below(4)) {
    case 0: {
        note(QStringLiteral("program folder: Template.doc is damaged"));
        QFile file(templateFile);
        if (file.open(QIODevice::ReadWrite)) {
            const qint64 size = file.size();
            // Cuts the file to a random shorter length: of 50000 bytes, 0 to 49999 remain. The
            // limit of 1 << 20 keeps the value within int. Opening with ReadWrite creates a
            // missing file, which then stays empty.
            file.resize(size > 1 ? below(static_cast<int>(std::min<qint64>(size, 1 << 20))) : 0);
        }
        break;
    }
    case 1:
        note(QStringLiteral("program folder: Template.doc is removed"));
        QFile::remove(templateFile);
        break;
    default:
        note(QStringLiteral("program folder: Template.doc is put back"));
        // QFile::copy() does not overwrite, so the old file has to go first.
        QFile::remove(templateFile);
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Template.doc"), templateFile);
        break;
    }
}

// Changes rows that the program's windows may be showing, without telling the program. It does
// nothing unless the program is connected and has a project, and it returns quietly when a lookup
// finds nothing.
void SessionDriver::changeRepository()
{
    if (chance(10)) {
        changeProgramFolder();
        return;
    }
    if (!modMain::bConnected || !modMain::objDataSources || !modMain::objProject)
        return;
    QString source, project;
    // The program's own objects are asked for the names, and they can fail on a repository that
    // earlier turns have damaged; the change is then left out.
    try {
        source = modMain::objDataSources->Item(modMain::iSourceIndex)->Name();
        project = modMain::objProject->ProjectName();
    } catch (const MetadataError&) {
        return;
    }
    // The machine hive under the prefix maps the source's name to its database file. filePath()
    // puts a relative location under the prefix and leaves an absolute one as it is.
    const auto location = machineHive(m_config.prefix)
                              .value(QStringLiteral("SOFTWARE\\BIPlatform\\Data Sources\\") + source, QStringLiteral("Location"));
    if (!location)
        return;
    // The connection lasts for this call alone. If the file cannot be opened the constructor
    // throws, and run() reports that as a failure.
    RepositoryDamage repository(QDir(m_config.prefix).filePath(location->text));
    const qint64 projectId = repository.projectId(project);
    if (projectId == 0)
        return;
    ++m_repositoryChanges;
    // Of 40 draws, 0 to 19 delete one object, 20 to 26 delete a folder with its contents, 27 to 36
    // give an object a new ID, and 37, 38 and 39 each damage the root in a different way.
    const int kind = below(40);
    if (kind < 37) {
        const bool folder = kind >= 20 && kind < 27;
        const auto objects = repository.objects(projectId, folder);
        if (objects.empty())
            return;
        const qint64 object = objects.at(below(static_cast<int>(objects.size())));
        // Described before the change, because a deleted row has no name left for the trail.
        const QString what = repository.describe(object);
        if (kind < 27) {
            note(QStringLiteral("repository of ") + quoted(project) + QStringLiteral(": delete ") + what +
                 (folder ? QStringLiteral(" with its contents") : QString()));
            repository.deleteObject(object, folder);
        } else {
            // Two numbers, each padded with zeros to 16 hexadecimal digits, make an ID of 32
            // characters.
            const QString guid = QStringLiteral("%1%2").arg(next(), 16, 16, QLatin1Char('0')).arg(next(), 16, 16, QLatin1Char('0')).toUpper();
            note(QStringLiteral("repository of ") + quoted(project) + QStringLiteral(": ") + what +
                 QStringLiteral(" gets the ID ") + guid);
            repository.giveNewId(object, guid);
        }
        return;
    }
    // The root goes once per project: after that the project has nothing more to lose.
    const QString rootKey = source + u'/' + project;
    if (m_rootsDamaged.contains(rootKey))
        return;
    m_rootsDamaged.insert(rootKey);
    switch (kind) {
    case 37:
        note(QStringLiteral("repository of ") + quoted(project) + QStringLiteral(": the root folder's row is gone"));
        repository.dropRootRow(projectId);
        break;
    case 38:
        note(QStringLiteral("repository of ") + quoted(project) + QStringLiteral(": the project names a root that does not exist"));
        repository.pointRootNowhere(projectId);
        break;
    default:
        note(QStringLiteral("repository of ") + quoted(project) + QStringLiteral(": rights 0 on the root for analyst"));
        repository.denyRoot(projectId, QStringLiteral("analyst"));
        break;
    }
}

// Moves the recorder's calls into the trail and clears them, so no box is read twice. The answerer
// has already noted the Yes/No boxes as they came up; those with just an OK button are noted here,
// after the action. An empty text becomes a complaint in m_pending.
void SessionDriver::readBoxes()
{
    for (const MsgBoxCall& call : m_boxes->calls()) {
        if (call.buttons == MsgButtons::OK)
            note(QStringLiteral("  message box ") + quoted(call.title) + QStringLiteral(": ") + quoted(call.text) +
                 QStringLiteral(" -> OK"));
        if (call.text.trimmed().isEmpty())
            m_pending.push_back("a message box with an empty text (title \"" + call.title.toStdString() + "\")");
        ++m_boxCount;
    }
    m_boxes->clear();
}

// Collects IDs shown in the program's lists, so that idText() can type ones that name real
// objects. m_ids is the list to draw from, m_idSet keeps duplicates out of it, and the pool stops
// growing at 400.
void SessionDriver::harvestIds()
{
    if (m_ids.size() >= kIdPoolLimit)
        return;
    for (FormBase* form : FormBase::loadedForms()) {
        for (ReportListView* view : form->widget()->findChildren<ReportListView*>()) {
            const ReportListModel* model = view->listModel();
            // indexOf() gives -1 when the list has no such column, and adding 1 makes that 0,
            // which the next line skips. An ID heading at index 2 is column 3.
            const int column = static_cast<int>(model->columns().indexOf(QStringLiteral("ID"))) + 1;
            if (column == 0)
                continue;
            // Reading at most 200 rows keeps one long list from filling the pool in a single pass.
            for (int position = 1; position <= std::min(model->count(), 200); ++position) {
                const QString id = model->text(position, column);
                if (!id.isEmpty() && !m_idSet.contains(id) && m_ids.size() < kIdPoolLimit) {
                    m_idSet.insert(id);
                    m_ids << id;
                }
            }
        }
    }
}

// Checks what must hold while the program is at rest and returns the first thing that does not, or
// nothing. It belongs after settle(): in the middle of a task an hourglass or a progress bar would
// be right.
std::optional<std::string> SessionDriver::brokenInvariant()
{
    readBoxes();
    // Complaints gathered during the action come before the state of the windows, joined into one
    // text. They are cleared so that a later check does not repeat them.
    if (!m_pending.empty()) {
        std::string text;
        for (const std::string& item : m_pending)
            text += (text.empty() ? "" : "; ") + item;
        m_pending.clear();
        return text;
    }
    if (QApplication::overrideCursor() != nullptr)
        return std::string("the pointer is still the hourglass");

    FrmExplorer_new* main = FrmExplorer_new::loadedInstance();
    const QProgressBar* mainBar = main ? main->progressBar() : nullptr;
    // The allowance for an export ends as soon as the bar has been seen hidden; if it stays shown
    // after a later task, that counts as a failure again.
    if (mainBar && !mainBar->isVisible())
        m_mainBarMayStayShown = false;
    for (QWidget* widget : QApplication::allWidgets()) {
        const auto* bar = qobject_cast<const QProgressBar*>(widget);
        if (!bar || !bar->isVisible())
            continue;
        // After an export on it the main window's bar stays shown, empty, until a task hides it.
        if (bar == mainBar && m_mainBarMayStayShown && bar->value() <= bar->minimum())
            continue;
        return "a progress bar stays shown: " + nameOf(bar->window()).toStdString() + " value " +
               std::to_string(bar->value()) + " of " + std::to_string(bar->maximum());
    }

    // While one of these four is loaded the main window may be disabled. Another window that holds
    // the main window has to be added here, or its normal use will be reported as a failure.
    const bool held = frmConnection::isLoaded() || frmProperties::isLoaded() || frmAbout::isLoaded() ||
                      frmObjectTracker::isLoaded();
    if (main && !held && !main->isEnabled())
        return std::string("the main window stays disabled though no window holds it");
    const frmDep* dep = frmDep::loadedInstance();
    if (dep && !frmProperties::isLoaded() && !dep->isEnabled())
        return std::string("the dependency list stays disabled though the properties window is closed");
    bool anyUsable = false;
    for (FormBase* form : FormBase::loadedForms()) {
        QWidget* window = form->widget();
        // The main window and the dependency list were judged above, where being disabled can be
        // right. Other loaded windows have no such excuse.
        if (window != main && window != dep && !window->isEnabled())
            return "the window " + nameOf(window).toStdString() + " is disabled";
        anyUsable = anyUsable || usable(window);
    }
    if (main && !anyUsable)
        return std::string("no window is left that the user can use");
    // During a session message boxes go to the recorder. A visible QMessageBox has got past it and
    // would wait for an answer that no action gives.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(top) && top->isVisible())
            return std::string("a real message box is shown");
    }

    // Files are written whole or not at all: nothing but finished files stays in the folder.
    for (const QString& name : QDir(m_config.programFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // The listing includes hidden files, so a temporary file left by a broken write is found
        // as well. A new kind of export needs its name pattern added here.
        if (name != u"Template.doc" && name != u"manual.pdf" && !name.endsWith(QLatin1String(".xlsx")) &&
            !(name.startsWith(QLatin1String("Deployment notes for '")) && name.endsWith(QLatin1String("'.docx"))))
            return "the program's folder holds an unexpected file: " + name.toStdString();
    }

    // What the windows say matches what they show.
    if (const frmProperties* properties = frmProperties::loadedInstance()) {
        const QString name = properties->txtName->text();
        // For an object named Sales the caption has to end with a space and 'Sales'. With an empty
        // name box there is nothing to compare.
        if (!name.isEmpty() && !properties->windowTitle().endsWith(QStringLiteral(" '") + name + u'\''))
            return "the properties window is captioned \"" + properties->windowTitle().toStdString() +
                   "\" but shows the object \"" + name.toStdString() + "\"";
    }
    static const QRegularExpression found(QStringLiteral("^(\\d+) items? found\\.$"));
    // A status of another form passes, so the count is compared for texts such as 1 item found.
    // and 12 items found. alone; the second needs exactly 12 rows.
    const auto countMatches = [](const QString& status, const ReportListView* list) {
        const auto match = found.match(status);
        return !match.hasMatch() || match.captured(1).toInt() == list->listModel()->count();
    };
    if (main && !countMatches(main->statusText(), main->listView()))
        return "the main window says \"" + main->statusText().toStdString() + "\" over " +
               std::to_string(main->listView()->listModel()->count()) + " rows";
    if (dep && !countMatches(dep->statusText(), dep->listView()))
        return "the dependency list says \"" + dep->statusText().toStdString() + "\" over " +
               std::to_string(dep->listView()->listModel()->count()) + " rows";
    // Compares two truth values, so a God Mode caption that is missing fails just like one left
    // over. Without a connection the caption is not judged.
    if (main && modMain::bConnected &&
        (main->windowTitle() == FrmExplorer_new::kGodModeCaption) != modMain::bGodMode)
        return "the main window is captioned \"" + main->windowTitle().toStdString() + "\" with God Mode " +
               (modMain::bGodMode ? "on" : "off");
    return std::nullopt;
}

// Returns true once the configured number of actions has run, and false at the first failure. It
// does not go on after one, as later steps would act on a state that is already broken.
bool SessionDriver::run()
{
    installDeathReports(this, m_config.seed);
    // Takes the death reports down on each way out of run(), early returns included, while the
    // driver they point to is still alive.
    struct Remove {
        ~Remove() { removeDeathReports(); }
    } remove;

    note(QStringLiteral("program: start"));
    modMain::Main();
    settle();
    if (auto broken = brokenInvariant())
        return fail(*broken);

    std::vector<WindowChoices> windows;
    while (m_actionsRun < m_config.actions) {
        ++m_step;
        try {
            // The change is settled and checked by itself, so a failure it causes is not blamed on
            // the action that follows. The windows are collected after it and so offer what the
            // changed program shows.
            if (m_config.changeRepository && chance(3)) {
                try {
                    changeRepository();
                } catch (const std::runtime_error& error) {
                    // Caught here because the trouble lies with the driver's own database access;
                    // the outer handler would report it as an exception escaping from the program.
                    return fail(std::string("the repository could not be changed: ") + error.what());
                }
                settle();
                if (auto broken = brokenInvariant())
                    return fail(*broken);
            }
            windows.clear();
            collect(windows);
            // collect() offers to start the program when the main window is not loaded, so an
            // empty list means the main window exists and none of the open windows takes input.
            if (windows.empty())
                return fail("nothing is left that a user could do");
            const auto& candidates = pickWeighted(windows).candidates;
            // The pointer leads into windows, which is not touched again until the next turn
            // clears it, so the action outlives its own run.
            const auto it = &pickWeighted(candidates);
            ++m_actionsRun;
            // Keeps one counter for each kind of action, in the order of first use, for summary().
            // It is raised before the action runs, so one that fails is counted too.
            auto kind = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const auto& k) { return k.first == it->kind; });
            if (kind == m_kinds.end())
                m_kinds.emplace_back(it->kind, 1);
            else
                ++kind->second;
            it->act();
            // Inside the try block on purpose: an exception thrown by a delayed event or a
            // destructor is reported like one from the action itself.
            settle();
        } catch (const std::exception& error) {
            return fail(std::string("an exception escaped: ") + error.what());
        } catch (...) {
            return fail("an exception of an unknown type escaped");
        }
        // Runs after events have settled, so rows the action brought into a list are there, and
        // the next turn can already type their IDs.
        harvestIds();
        if (auto broken = brokenInvariant())
            return fail(*broken);
    }
    return true;
}

} // namespace session
