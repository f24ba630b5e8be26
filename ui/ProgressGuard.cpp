/*
 * Empties a progress bar at scope exit, exception unwinding included, and hides it if asked.
 */
#include "ui/ProgressGuard.h"

#include "platform/IProgress.h"

ProgressGuard::ProgressGuard(IProgress& progress, AtEnd atEnd)
    : m_progress(progress)
    , m_atEnd(atEnd)
{
}

ProgressGuard::~ProgressGuard()
{
    m_progress.setValue(0);
    if (m_atEnd == AtEnd::Hide)
        m_progress.setVisible(false);
}
