/*
 * Each guard pushes one cursor onto Qt's override stack and pops it once.
 */
#include "ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int activeGuards = 0;
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_active = true;
    ++activeGuards;
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    // Without this, the destructor after an early restore() would pop an outer guard's cursor.
    if (!m_active)
        return;
    m_active = false;
    --activeGuards;
    QGuiApplication::restoreOverrideCursor();
}

bool isWaitCursorShown()
{
    return activeGuards > 0;
}
