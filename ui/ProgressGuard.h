#pragma once
// Puts a progress bar back when a long action ends, whatever path it takes.
class IProgress;

class ProgressGuard {
public:
    enum class AtEnd {
        Hide,      // empty the bar and hide it (the usual end of a long action)
        EmptyOnly  // empty the bar and leave it visible (the exports on the main window's bar)
    };

    explicit ProgressGuard(IProgress& progress, AtEnd atEnd = AtEnd::Hide);
    ~ProgressGuard();
    ProgressGuard(const ProgressGuard&) = delete;
    ProgressGuard& operator=(const ProgressGuard&) = delete;

private:
    IProgress& m_progress;
    AtEnd m_atEnd;
};
