#pragma once
// A progress bar docked in a status bar's panel: a child of the status bar over the panel,
// inset by the window border (left + one border width, top three border heights, width less
// two border widths, height the status bar's less four border heights).
class QProgressBar;
class QStatusBar;
class QWidget;

// Places the bar over the panel as the panel stands now.
void dockProgressBar(QProgressBar& bar, QStatusBar& statusBar, const QWidget& panel);

// Docks the bar now and again whenever the panel is resized or moved: the panel gets its real
// size only when the status bar is laid out, after the window shows or resizes.
void keepProgressBarDocked(QProgressBar& bar, QStatusBar& statusBar, QWidget& panel);
