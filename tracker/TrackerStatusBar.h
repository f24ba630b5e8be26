#pragma once
// The tracker's status bar: one text panel, with the tracker's own progress bar docked in it.
#include <memory>

#include <QString>

#include "platform/IProgress.h"

class QLabel;
class QMainWindow;
class QProgressBar;
class QStatusBar;
class ProgressBarAdapter;

class TrackerStatusBar {
public:
    // Creates the bar on the window (the window owns the widgets).
    explicit TrackerStatusBar(QMainWindow& window);
    ~TrackerStatusBar();
    TrackerStatusBar(const TrackerStatusBar&) = delete;
    TrackerStatusBar& operator=(const TrackerStatusBar&) = delete;

    // Makes the progress bar a child of the status bar over its first panel, inset by the
    // window border (ui/ProgressBarDock.h); from the first call on it follows the panel's size.
    void dock();

    void setText(const QString& text);
    QString text() const;
    IProgress& progress();

    QStatusBar* statusBar() const { return m_statusBar; }
    QProgressBar* progressBar() const { return m_progressBar; }
    // The status bar's height in twips.
    int heightTwips() const;

private:
    QStatusBar* m_statusBar;
    QLabel* m_panel;
    QProgressBar* m_progressBar;
    bool m_docked = false;
    std::unique_ptr<ProgressBarAdapter> m_adapter;
};
