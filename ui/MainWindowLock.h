#pragma once
// The main-window lock: windows that stand in for modal dialogs disable the main window while
// they are loaded (from Form_Load) and enable and show it again (from Form_Unload).
// The lock counts its holders: the main window comes back only when the last one lets go, so
// closing one window never frees the main window under another that still holds it.
#include <QObject>
#include <QPointer>
#include <QWidget>

class MainWindowLock {
public:
    // The main window registers itself once, when it loads; nullptr forgets it.
    static void setMainWindow(QWidget* window);
    static QWidget* mainWindow();

    // Disables the main window for as long as holder holds it (a destroyed holder lets go).
    // The holder, whatever its class, is made a dialog-type window transient for the main window,
    // so a click on the disabled main window never raises it over the window that holds it.
    static void lock(QWidget* holder);
    // Lets go of holder's hold, if it has one; with no hold left, enables and shows the main
    // window. Windows that enable the main window without holding it pass themselves too.
    static void unlock(const QObject* holder);
    static bool isLocked();
    static int holderCount();
};

inline void setMainWindow(QWidget* window) { MainWindowLock::setMainWindow(window); }
inline void lockMainWindow(QWidget* holder) { MainWindowLock::lock(holder); }
inline void unlockMainWindow(const QObject* holder) { MainWindowLock::unlock(holder); }
