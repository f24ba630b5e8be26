/*
 * Sets up the window's status bar with a text panel and a separate progress bar that callers drive
 * through an IProgress adapter. The progress bar starts as a hidden child of the window and moves
 * over the panel only when dock() is called.
 */
#include "tracker/TrackerStatusBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

#include "ui/ProgressBarAdapter.h"
#include "ui/ProgressBarDock.h"
#include "ui/QuietProgressBar.h"
#include "ui/Twips.h"

namespace {
constexpr int kStatusHeightTwips = 255;
} // namespace

TrackerStatusBar::TrackerStatusBar(QMainWindow& window)
    : m_statusBar(new QStatusBar(&window))
    , m_panel(new QLabel(m_statusBar))
    , m_progressBar(new QuietProgressBar(&window))
{
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(true);
    m_statusBar->setMinimumHeight(twipsToPixelsY(kStatusHeightTwips));
    m_panel->setObjectName(QStringLiteral("statusText"));
    // Stretch 1 gives the panel the free width of the bar.
    m_statusBar->addWidget(m_panel, 1);
    window.setStatusBar(m_statusBar);

    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
    m_adapter = std::make_unique<ProgressBarAdapter>(m_progressBar);
}

// Defined here, where ProgressBarAdapter is a complete type, as unique_ptr needs for deleting it.
TrackerStatusBar::~TrackerStatusBar() = default;

void TrackerStatusBar::dock()
{
    // Only the first call sets up the lasting docking; repeats just place the bar again.
    if (!m_docked) {
        keepProgressBarDocked(*m_progressBar, *m_statusBar, *m_panel);
        m_docked = true;
    } else {
        dockProgressBar(*m_progressBar, *m_statusBar, *m_panel);
    }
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
