#pragma once
// The wait cursor while a scope runs. Scopes nest: the cursor goes back only when the
// outermost ends.

namespace platform {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Scopes open on the window thread now.
    static int depth();
};

} // namespace platform
