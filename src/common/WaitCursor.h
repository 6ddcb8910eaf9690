#pragma once

// The hourglass pointer for as long as the guard lives, or until release(): every path out of
// a routine restores the normal pointer.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // The normal pointer again, before the guard ends (ahead of a message box, for instance).
    void release();

private:
    bool m_active = true;
};
