#include "ui/MainWindowLock.h"

namespace {
QPointer<QWidget>& registered()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void MainWindowLock::setMainWindow(QWidget* window)
{
    registered() = window;
}

QWidget* MainWindowLock::mainWindow()
{
    return registered();
}

void MainWindowLock::lock()
{
    if (QWidget* window = registered())
        window->setEnabled(false);
}

void MainWindowLock::unlock()
{
    if (QWidget* window = registered()) {
        window->setEnabled(true);
        window->show();
        window->raise();
        window->activateWindow();
    }
}

bool MainWindowLock::isLocked()
{
    const QWidget* window = registered();
    return window && !window->isEnabled();
}
