#pragma once
// The wait cursor. A scope shows it while it runs; begin and end show it across messages (a
// transfer, a chain of posted steps). Both count on one depth: the cursor goes back only when
// the last one ends.

namespace platform {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // One more, or one fewer, holder of the cursor on the window thread. An end without a begin
    // does nothing.
    static void begin();
    static void end();
    // Holders now: open scopes and begins not yet ended.
    static int depth();
};

} // namespace platform
