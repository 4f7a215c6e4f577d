/*
 * Carries out sleeps and polls either in real time or on a counter of virtual time, chosen by one
 * process-wide pointer. sleepFor reaches the active clock through currentClock, and ScopedClock
 * swaps the pointer and puts it back. The real clock turns a time limit into a deadline, so
 * interruptions do not lengthen a wait; the virtual one looks at the descriptors once and adds the
 * limit to its counter if none is ready.
 */
#include "system/Clock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <thread>

namespace platform {

namespace {

RealClock g_realClock;
std::atomic<Clock*> g_currentClock{&g_realClock};

// poll(2) with no limit or none at all (-1 or 0), so a signal needs no re-timing.
int pollUntilReady(std::span<pollfd> fds, int timeoutMs)
{
    for (;;) {
        const int r = ::poll(fds.data(), nfds_t(fds.size()), timeoutMs);
        if (r >= 0 || errno != EINTR)
            return r;
    }
}

Milliseconds nonNegative(Milliseconds duration)
{
    return std::max(duration, Milliseconds(0));
}

} // namespace

Clock::TimePoint RealClock::now() const
{
    return std::chrono::steady_clock::now();
}

void RealClock::sleep(Milliseconds duration)
{
    std::this_thread::sleep_for(nonNegative(duration));
}

Clock::TimePoint deadlineAfter(Clock::TimePoint start, Milliseconds timeout)
{
    // Compares with the room left before adding, as start + timeout could overflow for a long
    // limit.
    if (timeout == WAIT_FOREVER || timeout >= std::chrono::duration_cast<Milliseconds>(Clock::TimePoint::max() - start))
        return Clock::TimePoint::max();
    return start + nonNegative(timeout);
}

Milliseconds timeLeft(const Clock& clock, Clock::TimePoint deadline)
{
    if (deadline == Clock::TimePoint::max())
        return WAIT_FOREVER;
    // Rounding up matters to the poll loop: with 0.4 ms left it waits 1 ms, where rounding down
    // would make it spin on a zero timeout.
    return nonNegative(std::chrono::ceil<Milliseconds>(deadline - clock.now()));
}

int RealClock::poll(std::span<pollfd> fds, Milliseconds timeout)
{
    // Fixed once, so a retry after a signal waits only for what is left.
    const TimePoint deadline = deadlineAfter(now(), timeout);
    if (deadline == TimePoint::max())
        return pollUntilReady(fds, -1);
    for (;;) {
        // Limits past INT_MAX ms are waited in slices.
        const int slice = int(std::min<std::int64_t>(timeLeft(*this, deadline).count(), INT_MAX));
        const int r = ::poll(fds.data(), nfds_t(fds.size()), slice);
        if (r < 0 && errno == EINTR)
            continue;
        // A 0 before the deadline means only that one slice ran out, so the loop goes on. Ready
        // descriptors and real failures return at once.
        if (r != 0 || now() >= deadline)
            return r;
    }
}

Clock::TimePoint VirtualClock::now() const
{
    return TimePoint(std::chrono::nanoseconds(m_elapsedNs.load()));
}

void VirtualClock::advance(Milliseconds duration)
{
    // Capped (at some 34 years) so that a limit near the largest duration cannot overflow.
    const Milliseconds capped = std::min(nonNegative(duration), Milliseconds(std::int64_t(1) << 40));
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(capped);
    // The cap keeps one step near 1.1e18 ns, below the 9.2e18 that 64 signed bits hold.
    m_elapsedNs.fetch_add(ns.count());
}

Milliseconds VirtualClock::elapsed() const
{
    return std::chrono::duration_cast<Milliseconds>(std::chrono::nanoseconds(m_elapsedNs.load()));
}

void VirtualClock::sleep(Milliseconds duration)
{
    ++m_sleeps;
    advance(duration);
    // A thread that polls in a loop still lets the thread it waits for run.
    std::this_thread::yield();
}

int VirtualClock::poll(std::span<pollfd> fds, Milliseconds timeout)
{
    ++m_waits;
    if (timeout == WAIT_FOREVER)
        return pollUntilReady(fds, -1);
    const int r = pollUntilReady(fds, 0);
    // Virtual time moves only when nothing was ready; a satisfied wait takes none.
    if (r == 0) {
        advance(timeout);
        std::this_thread::yield();
    }
    return r;
}

Clock& currentClock()
{
    return *g_currentClock.load();
}

void sleepFor(Milliseconds duration)
{
    currentClock().sleep(duration);
}

// The exchange returns the clock that was replaced, so guards can be nested as long as they end in
// reverse order.
ScopedClock::ScopedClock(Clock& clock) : m_previous(g_currentClock.exchange(&clock)) {}

ScopedClock::~ScopedClock()
{
    g_currentClock.store(m_previous);
}

} // namespace platform
