#include "tracker/TrackerStatusBar.h"

#include <algorithm>

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

#include "ui/ProgressBarAdapter.h"
#include "ui/Twips.h"

namespace {
// The window system's border is one pixel each way.
constexpr int kBorderPixels = 1;
constexpr int kStatusHeightTwips = 255;
} // namespace

TrackerStatusBar::TrackerStatusBar(QMainWindow& window)
    : m_statusBar(new QStatusBar(&window))
    , m_panel(new QLabel(m_statusBar))
    , m_progressBar(new QProgressBar(&window))
{
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(true);
    m_statusBar->setMinimumHeight(twipsToPixelsY(kStatusHeightTwips));
    m_panel->setObjectName(QStringLiteral("statusText"));
    m_statusBar->addWidget(m_panel, 1);
    window.setStatusBar(m_statusBar);

    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
    m_adapter = std::make_unique<ProgressBarAdapter>(m_progressBar);
}

TrackerStatusBar::~TrackerStatusBar() = default;

void TrackerStatusBar::dock()
{
    const int bx = pixelsToTwipsX(kBorderPixels);
    const int by = pixelsToTwipsY(kBorderPixels);
    if (m_progressBar->parentWidget() != m_statusBar)
        m_progressBar->setParent(m_statusBar); // hides it, as it was
    const QRect panel = m_panel->geometry();
    const int panelLeft = pixelsToTwipsX(panel.left());
    const int panelWidth = pixelsToTwipsX(panel.width());
    const int barHeight = pixelsToTwipsY(m_statusBar->height());
    m_progressBar->setGeometry(twipsToPixelsX(panelLeft + bx), twipsToPixelsY(3 * by),
                               std::max(0, twipsToPixelsX(panelWidth - 2 * bx)),
                               std::max(0, twipsToPixelsY(barHeight - 4 * by)));
    m_progressBar->raise();
}

void TrackerStatusBar::setText(const QString& text)
{
    m_panel->setText(text);
}

QString TrackerStatusBar::text() const
{
    return m_panel->text();
}

IProgress& TrackerStatusBar::progress()
{
    return *m_adapter;
}

int TrackerStatusBar::heightTwips() const
{
    return pixelsToTwipsY(m_statusBar->height());
}
