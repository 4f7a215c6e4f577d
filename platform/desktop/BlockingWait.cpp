/*
 * Waits on several items in short slices and handles the pending sends before each slice, until an
 * item wakes the thread or the deadline passes.
 */
#include "desktop/BlockingWait.h"

#include "system/MessageWindow.h"

#include <algorithm>

namespace platform {

namespace {

// How often a waiting window thread looks at the sends queued for it.
constexpr Milliseconds SEND_POLL {3};

} // namespace

int waitHandlingSends(std::span<const Waitable> items, Milliseconds timeout)
{
    Clock& clock = currentClock();
    const Clock::TimePoint deadline = deadlineAfter(clock.now(), timeout);
    for (;;) {
        handlePendingSends();
        const Milliseconds left = timeLeft(clock, deadline);
        const int woken = waitAny(items, std::min(left, SEND_POLL));
        // A timeout is final only when the remaining time fitted into one slice. A timeout of 10
        // ms runs as slices of 3, 3, 3 and 1 when nothing else takes time.
        if (woken != WAIT_TIMED_OUT || left <= SEND_POLL)
            return woken;
    }
}

int waitHandlingSends(std::initializer_list<Waitable> items, Milliseconds timeout)
{
    return waitHandlingSends(std::span<const Waitable>(items.begin(), items.size()), timeout);
}

} // namespace platform
