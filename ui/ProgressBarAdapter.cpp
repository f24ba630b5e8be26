#include "ui/ProgressBarAdapter.h"

#include <algorithm>

ProgressBarAdapter::ProgressBarAdapter(QProgressBar* bar)
    : m_bar(bar)
{
    if (m_bar)
        m_bar->setMinimum(0);
}

void ProgressBarAdapter::setMaximum(int maximum)
{
    if (!m_bar)
        return;
    const int value = m_bar->value();
    m_bar->setRange(0, std::max(0, maximum));
    // The bar resets a value outside its new range; keep it within instead.
    m_bar->setValue(std::clamp(value, 0, m_bar->maximum()));
}

void ProgressBarAdapter::setValue(int value)
{
    if (!m_bar)
        return;
    const int clamped = std::clamp(value, 0, m_bar->maximum());
    // The bar paints itself at once on every visible step; a long list would spend more time
    // painting than listing. Every value is set, but painted at most every few milliseconds
    // (and always at the ends).
    constexpr qint64 kPaintIntervalMs = 30;
    const bool paintNow = !m_lastPaint.isValid() || m_lastPaint.elapsed() >= kPaintIntervalMs || clamped == 0 ||
                          clamped == m_bar->maximum();
    if (paintNow) {
        m_bar->setValue(clamped);
        m_lastPaint.start();
        return;
    }
    m_bar->setUpdatesEnabled(false);
    m_bar->setValue(clamped);
    m_bar->setUpdatesEnabled(true);
}

int ProgressBarAdapter::value() const
{
    return m_bar ? std::max(0, m_bar->value()) : 0;
}

int ProgressBarAdapter::maximum() const
{
    return m_bar ? m_bar->maximum() : 0;
}

void ProgressBarAdapter::setVisible(bool visible)
{
    if (m_bar)
        m_bar->setVisible(visible);
}

void ProgressBarAdapter::refresh()
{
    if (m_bar && m_bar->isVisible())
        m_bar->repaint();
}
