#pragma once
// A QProgressBar seen as IProgress. Refresh repaints the bar at once; it never runs the event
// loop, so no other input is handled while a tool runs.
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>

#include "platform/IProgress.h"
#include "ui/ProgressGuard.h"

class ProgressBarAdapter : public IProgress {
public:
    explicit ProgressBarAdapter(QProgressBar* bar);

    // A maximum below 0 is taken as 0; a value is kept within 0..maximum.
    void setMaximum(int maximum) override;
    void setValue(int value) override;
    int value() const override;
    int maximum() const override;
    void setVisible(bool visible) override;
    void refresh() override;

    QProgressBar* bar() const { return m_bar; }

private:
    QPointer<QProgressBar> m_bar; // a deleted bar makes every call a no-op
    QElapsedTimer m_lastPaint;
};
