#include "ui/MainWindowLock.h"

#include <QHash>
#include <QEvent>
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

// Hangs a holder's native window on the main window's whenever it is shown (the native window
// exists only from then on), so a click on the disabled main window never raises it over the
// holder. Owned by the holder.
class TransientWhileShown : public QObject {
public:
    explicit TransientWhileShown(QWidget& holder) : QObject(&holder), m_holder(holder)
    {
        makeDialogType(holder);
        holder.installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    // The X11 backend writes WM_TRANSIENT_FOR only for dialog-type windows, so a plain window
    // (a QMainWindow such as the tracker) would fall behind the main window on a click. The
    // window's buttons stay as they were.
    static void makeDialogType(QWidget& holder)
    {
        const Qt::WindowFlags flags = holder.windowFlags();
        if ((flags & Qt::WindowType_Mask) != Qt::Window)
            return;
        const bool visible = holder.isVisible();
        holder.setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Dialog);
        if (visible)
            holder.show();
    }

    void apply()
    {
        QWidget* main = registered();
        QWindow* own = m_holder.windowHandle();
        if (main && own && main->windowHandle() && own != main->windowHandle())
            own->setTransientParent(main->windowHandle());
    }

    QWidget& m_holder;
};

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
    if (holder && window && holder->isWindow() && holder != window && !holders().contains(holder))
        new TransientWhileShown(*holder);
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
