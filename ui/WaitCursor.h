#pragma once
// The hourglass for the whole application while a WaitCursor lives. Nested guards stack; every
// guard puts back what it set, on every path out of its scope, exceptions included.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Puts the pointer back now (where a handler restores it before its end); idempotent.
    void restore();

private:
    bool m_active = false;
};

// True while at least one WaitCursor is active.
bool isWaitCursorShown();
