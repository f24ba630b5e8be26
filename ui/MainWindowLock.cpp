#include "ui/MainWindowLock.h"

#include <QHash>
#include <QMetaObject>
#include <QWindow>

namespace {
QPointer<QWidget>& registered()
{
    static QPointer<QWidget> window;
    return window;
}

// Each holder with the connection that lets go when it is destroyed.
QHash<const QObject*, QMetaObject::Connection>& holders()
{
    static QHash<const QObject*, QMetaObject::Connection> held;
    return held;
}

void enableAndShow()
{
    if (QWidget* window = registered()) {
        window->setEnabled(true);
        window->show();
        window->raise();
        window->activateWindow();
    }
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

void MainWindowLock::lock(QWidget* holder)
{
    QWidget* window = registered();
    if (holder && window && holder->isWindow() && holder != window) {
        // Both native windows are made now, so the holder can hang on the main window's.
        holder->winId();
        window->winId();
        if (QWindow* own = holder->windowHandle())
            own->setTransientParent(window->windowHandle());
    }
    if (holder && !holders().contains(holder)) {
        holders().insert(holder, QObject::connect(holder, &QObject::destroyed, [holder] {
            if (holders().remove(holder) && holders().isEmpty())
                enableAndShow();
        }));
    }
    if (window)
        window->setEnabled(false);
}

void MainWindowLock::unlock(const QObject* holder)
{
    const auto held = holders().find(holder);
    if (held != holders().end()) {
        QObject::disconnect(held.value());
        holders().erase(held);
    }
    if (holders().isEmpty())
        enableAndShow();
}

bool MainWindowLock::isLocked()
{
    const QWidget* window = registered();
    return window && !window->isEnabled();
}

int MainWindowLock::holderCount()
{
    return static_cast<int>(holders().size());
}
