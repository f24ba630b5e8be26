#pragma once
// The main-window lock: windows that stand in for modal dialogs disable the main window while
// they are loaded (from Form_Load) and enable and show it again (from Form_Unload).
#include <QPointer>
#include <QWidget>

class MainWindowLock {
public:
    // The main window registers itself once, when it loads; nullptr forgets it.
    static void setMainWindow(QWidget* window);
    static QWidget* mainWindow();

    // Disables the main window (nothing when none is registered).
    static void lock();
    // Enables the main window and shows it (nothing when none is registered).
    static void unlock();
    static bool isLocked();
};

inline void setMainWindow(QWidget* window) { MainWindowLock::setMainWindow(window); }
inline void lockMainWindow() { MainWindowLock::lock(); }
inline void unlockMainWindow() { MainWindowLock::unlock(); }
