/*
 * Reparents a progress bar into a status bar and sizes it over a panel, doing the inset arithmetic
 * in twips and converting to pixels at the end. A watcher object repeats the same placement
 * whenever the panel or the status bar moves or resizes, so all the geometry sits in one function.
 */
#include "ui/ProgressBarDock.h"

#include <algorithm>

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

#include "ui/Twips.h"

namespace {
// The window system's border is one pixel each way.
constexpr int kBorderPixels = 1;

class PanelWatcher : public QObject {
public:
    PanelWatcher(QProgressBar& bar, QStatusBar& statusBar, QWidget& panel)
        : QObject(&panel), m_bar(&bar), m_statusBar(&statusBar), m_panel(&panel)
    {
        panel.installEventFilter(this);
        statusBar.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A QPointer turns null once its widget is destroyed, so an event that arrives during
        // teardown skips the docking.
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && m_bar && m_statusBar && m_panel)
            dockProgressBar(*m_bar, *m_statusBar, *m_panel);
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QProgressBar> m_bar;
    QPointer<QStatusBar> m_statusBar;
    QPointer<QWidget> m_panel;
};
} // namespace

void dockProgressBar(QProgressBar& bar, QStatusBar& statusBar, const QWidget& panel)
{
    const int bx = pixelsToTwipsX(kBorderPixels);
    const int by = pixelsToTwipsY(kBorderPixels);
    // Reparenting hides a widget, so doing it on every call would make the bar vanish at each
    // resize.
    if (bar.parentWidget() != &statusBar)
        bar.setParent(&statusBar); // hides it, as it was
    // The panel's geometry is relative to its own parent but is used as status bar coordinates, so
    // the panel must be a direct child of the status bar.
    const QRect geometry = panel.geometry();
    const int panelLeft = pixelsToTwipsX(geometry.left());
    const int panelWidth = pixelsToTwipsX(geometry.width());
    const int barHeight = pixelsToTwipsY(statusBar.height());
    // At 15 twips per pixel, a panel at left 100 and 200 wide in a status bar 22 high gives a bar
    // at (101, 3), 198 wide and 18 high.
    bar.setGeometry(twipsToPixelsX(panelLeft + bx), twipsToPixelsY(3 * by),
                    std::max(0, twipsToPixelsX(panelWidth - 2 * bx)),
                    std::max(0, twipsToPixelsY(barHeight - 4 * by)));
    bar.raise();
}

void keepProgressBarDocked(QProgressBar& bar, QStatusBar& statusBar, QWidget& panel)
{
    new PanelWatcher(bar, statusBar, panel); // owned by the panel
    dockProgressBar(bar, statusBar, panel);
}
