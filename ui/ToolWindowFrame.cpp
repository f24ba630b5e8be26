/*
 * Builds the toolbar, export button and central list that tool windows share, and fits the list to
 * the window's outer size. Because that size includes the frame, whose change alone brings no
 * resize event from Qt, addCentralList also installs a follower that sends one.
 */
#include "ui/ToolWindowFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QResizeEvent>
#include <QToolBar>

#include "ui/IconSet.h"
#include "ui/ReportListView.h"
#include "ui/Twips.h"

namespace {
constexpr int kExportImage = 9;

// Sends the window a resize event when its outer size changes with its inner size unchanged.
class FrameFollower : public QObject {
public:
    explicit FrameFollower(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
            // The resize sent below passes through this filter too and updates m_outer, so the
            // next move finds equal sizes and sends nothing.
            m_outer = m_window.frameGeometry().size();
            break;
        case QEvent::Move:
        case QEvent::Show:
            // If 800x600 was recorded before the frame existed and the outer size is now 816x639,
            // one resize goes out with the inner size as both old and new.
            if (m_window.frameGeometry().size() != m_outer) {
                QResizeEvent resize(m_window.size(), m_window.size());
                QCoreApplication::sendEvent(&m_window, &resize);
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_window;
    QSize m_outer;
};
} // namespace

QToolBar* toolwindow::addFixedToolbar(QMainWindow& window)
{
    auto* toolbar = new QToolBar(&window);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    // A right click on a main window's toolbar area offers a menu that hides the toolbar for good.
    window.setContextMenuPolicy(Qt::PreventContextMenu);
    window.addToolBar(Qt::TopToolBarArea, toolbar);
    return toolbar;
}

toolwindow::ExportBar toolwindow::addExportToolbar(QMainWindow& window, std::function<void()> onExport)
{
    ExportBar bar;
    bar.toolbar = addFixedToolbar(window);
    const QString tip = QStringLiteral("Export to Excel");
    bar.exportButton = bar.toolbar->addAction(IconSet::toolbarImage(kExportImage), tip);
    bar.exportButton->setToolTip(tip);
    // With the window as context, the connection ends when the window is destroyed, so the
    // callback cannot run after it.
    QObject::connect(bar.exportButton, &QAction::triggered, &window, std::move(onExport));
    return bar;
}

ReportListView* toolwindow::addCentralList(QMainWindow& window, const QString& accessibleName)
{
    new FrameFollower(window);
    // This widget gets no layout, so the list keeps exactly the geometry that fitList gives it.
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* list = new ReportListView(central);
    list->setObjectName(QStringLiteral("ListView2"));
    list->setAccessibleName(accessibleName);
    return list;
}

void toolwindow::fitList(const QWidget& window, const QWidget& toolbar, QWidget& list, int widthTwips, int heightTwips)
{
    if (window.isMinimized())
        return;
    const QRect outer = window.frameGeometry();
    // At 15 twips per pixel, an outer size of 816x639, a toolbar 26 high and margins of 240 and
    // 600 twips give 12000 by 8595 twips, or 800x573 pixels.
    const int height = pixelsToTwipsY(outer.height()) - pixelsToTwipsY(toolbar.height()) - heightTwips;
    const int width = pixelsToTwipsX(outer.width()) - widthTwips;
    setSizeTwips(&list, width, height);
}
