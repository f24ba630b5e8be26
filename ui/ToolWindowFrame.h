#pragma once
// The handlers that the list tool windows share: loading with the tool-window frame, handing
// the main window's tools back when they close, and fitting their list to the window.
#include <functional>

#include <QString>
#include <QWidget>

#include "ui/ToolHost.h"

class QAction;
class QMainWindow;
class QToolBar;
class ReportListView;

namespace toolwindow {

// A toolbar across the top of the window whose buttons are always there: it cannot be moved,
// floated or hidden, and the window offers no menu that would hide it.
QToolBar* addFixedToolbar(QMainWindow& window);

// The one-button toolbar "Export to Excel" of the list windows.
struct ExportBar {
    QToolBar* toolbar = nullptr;
    QAction* exportButton = nullptr;
};
ExportBar addExportToolbar(QMainWindow& window, std::function<void()> onExport);

// The window's list, the whole of its central area ("ListView2"). The window's own resize
// handler, which fits the list to the outer size, runs again whenever the window manager's
// frame changes that size: the frame arrives only after the first show.
ReportListView* addCentralList(QMainWindow& window, const QString& accessibleName);

// The close half of the tool-window frame (nothing when the main window is gone).
inline void handBackTools()
{
    if (ToolHost* main = ToolHost::loadedHost())
        main->toolWindowFrameClose();
}

// Runs a window's fill at its load; a window whose load fails gets no unload, so a failed fill
// hands the tools back before the failure passes on.
template <class Fill>
void loadWith(Fill fill)
{
    try {
        fill();
    } catch (...) {
        handBackTools();
        throw;
    }
}

// The list follows the outer size: its width less widthTwips, its height less the toolbar's and
// heightTwips; a minimized window keeps its layout.
void fitList(const QWidget& window, const QWidget& toolbar, QWidget& list, int widthTwips, int heightTwips);

} // namespace toolwindow
