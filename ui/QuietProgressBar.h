#pragma once
// A progress bar that builds its percentage text only when it shows it: QProgressBar formats
// the text at every step, and the program's bars hide it while lists of 100,000 rows count.
#include <QProgressBar>
#include <QString>

class QuietProgressBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;
    QString text() const override { return isTextVisible() ? QProgressBar::text() : QString(); }
};
