#pragma once
// A progress bar as the lower layers see it: no widgets here. The main window's and the
// tracker's bars implement it (ui/ProgressBarAdapter).
class IProgress {
public:
    virtual ~IProgress() = default;

    virtual void setMaximum(int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual int value() const = 0;
    virtual int maximum() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Paints the current state at once, without handling other input.
    virtual void refresh() = 0;
};

// The start of a long action: the bar painted afresh, empty, counting to maximum, shown.
inline void startProgress(IProgress& progress, int maximum)
{
    progress.refresh();
    progress.setValue(0);
    progress.setMaximum(maximum);
    progress.setVisible(true);
}
