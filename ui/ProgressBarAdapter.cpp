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
    if (m_bar)
        m_bar->setValue(std::clamp(value, 0, m_bar->maximum()));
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
