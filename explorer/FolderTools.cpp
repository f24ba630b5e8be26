/*
 * Runs a folder tool for a toolbar position: it prepares the selected folder, then opens the
 * matching tool window or fills the open one again. The windows get no folder argument;
 * FolderSelection::Prepare leaves it in modMain::objFolderItems, so it must succeed before a
 * window is loaded or refilled. Failures end in a message box here and do not reach the toolbar's
 * caller.
 */
#include "explorer/FolderTools.h"

#include <exception>

#include "documentation/frmDocumentation.h"
#include "explorer/FolderSelection.h"
#include "ui/ToolHost.h"
#include "metadata/service/Metadata.h"
#include "tools/JournalRequest.h"
#include "tools/frmAnalyze.h"
#include "tools/frmDocumentationJournal.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"

namespace {

constexpr int kDocumentation = 12;
constexpr int kTypeCount = 13;
constexpr int kFolderJournal = 14;

// The leading space is part of the result, so captions are joined to it without one: "folder" and
// Sales give "folder 'Sales'".
QString quotedName(const QString& name)
{
    return QStringLiteral(" '") + name + QLatin1Char('\'');
}

// The window must be loaded already, because the instance is used without a test for null. Showing
// alone would leave an open window behind others, hence the raise and the activation.
template <class Window>
void showInFront()
{
    Window* window = Window::loadedInstance();
    window->show();
    window->raise();
    window->activateWindow();
}

// Captions a tool window, which loads it and lets it fill itself; one loaded already is handed
// the new folder through `refill`, so its caption and its list always match.
template <class Window, class Refill>
void openToolWindow(const QString& caption, Refill refill)
{
    // Asked before setCaption, which loads the window: asked afterwards it would be true for a new
    // window too, and the list would be filled twice.
    const bool wasLoaded = Window::isLoaded();
    Window::setCaption(caption);
    if (wasLoaded) {
        Window& window = *Window::loadedInstance();
        try {
            refill(window);
        } catch (...) {
            // A window whose list could not be made again closes, as a failed load does.
            window.unloadForm();
            // Passed on so that the tool's own handler shows the message.
            throw;
        }
    }
    showInFront<Window>();
}

void reportFailure(const MetadataError& error)
{
    MsgBox(error.description(), MsgButtons::OK, MsgIcon::Critical);
}

void Documentation(ToolHost& main)
{
    WaitCursor wait;
    try {
        const auto folder = FolderSelection::Prepare(main);
        if (!folder)
            return;
        openToolWindow<frmDocumentation>(QStringLiteral("Documentation for objects in folder") +
                                             quotedName(FolderSelection::Name(*folder)),
                                         [](frmDocumentation& window) { window.FillDocumentation(); });
    } catch (const MetadataError& error) {
        // The wait cursor is put back before the message box opens, since the box waits for the
        // user while this scope is still alive.
        wait.restore();
        reportFailure(error);
    }
}

void TypeCount(ToolHost& main)
{
    WaitCursor wait;
    try {
        if (!FolderSelection::Prepare(main))
            return;
        openToolWindow<frmAnalyze>(QStringLiteral("Object type count"),
                                   [](frmAnalyze& window) { window.CountObjectTypes(); });
    } catch (const MetadataError& error) {
        wait.restore();
        reportFailure(error);
    }
}

void FolderJournal(ToolHost& main)
{
    main.setStatusText(QStringLiteral("Please be patient..."));
    WaitCursor wait;
    Ref<IFolder> folder;
    try {
        // Without progress steps; the status text set above tells the user to wait instead.
        folder = FolderSelection::Prepare(main, false);
    } catch (const MetadataError& error) {
        wait.restore();
        reportFailure(error);
        return;
    }
    if (!folder)
        return;
    // A separate try, because the two stages report differently: a failed look-up shows its own
    // description, while any standard exception from opening or filling the journal window shows
    // the fixed notice that it is not available.
    try {
        openToolWindow<frmDocumentationJournal>(
            QStringLiteral("Change Journal Documentation for objects in ") + QStringLiteral("Folder") +
                quotedName(FolderSelection::Name(*folder)),
            [](frmDocumentationJournal& window) { window.FillJournalDocumentation(); });
    } catch (const std::exception&) {
        wait.restore();
        MsgBox(JournalRequest::kNotAvailable, MsgButtons::OK, MsgIcon::Information);
    }
}

} // namespace

namespace FolderTools {

void ButtonClick(ToolHost& main, int position)
{
    switch (position) {
    case kDocumentation:
        Documentation(main);
        break;
    case kTypeCount:
        TypeCount(main);
        break;
    case kFolderJournal:
        FolderJournal(main);
        break;
    // Positions of other toolbar buttons are ignored.
    default:
        break;
    }
}

} // namespace FolderTools
