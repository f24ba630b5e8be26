#include "ui/ToolWindowFrame.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

#include "ui/IconSet.h"
#include "ui/ReportListView.h"
#include "ui/Twips.h"

namespace {
constexpr int kExportImage = 9;
} // namespace

toolwindow::ExportBar toolwindow::addExportToolbar(QMainWindow& window, std::function<void()> onExport)
{
    ExportBar bar;
    bar.toolbar = new QToolBar(&window);
    bar.toolbar->setObjectName(QStringLiteral("Toolbar1"));
    bar.toolbar->setMovable(false);
    bar.toolbar->setFloatable(false);
    bar.toolbar->setIconSize(QSize(16, 16));
    const QString tip = QStringLiteral("Export to Excel");
    bar.exportButton = bar.toolbar->addAction(IconSet::toolbarImage(kExportImage), tip);
    bar.exportButton->setToolTip(tip);
    QObject::connect(bar.exportButton, &QAction::triggered, &window, std::move(onExport));
    window.addToolBar(Qt::TopToolBarArea, bar.toolbar);
    return bar;
}

ReportListView* toolwindow::addCentralList(QMainWindow& window, const QString& accessibleName)
{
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
    const int height = pixelsToTwipsY(outer.height()) - pixelsToTwipsY(toolbar.height()) - heightTwips;
    const int width = pixelsToTwipsX(outer.width()) - widthTwips;
    setSizeTwips(&list, width, height);
}
