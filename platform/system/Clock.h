#pragma once
// The clock through which every sleep, poll and timed wait of the system goes.
//
// The real clock is the monotonic clock. The virtual clock is for tests: it never waits for
// time to pass. A sleep or a timed wait that nothing satisfies advances virtual time by its
// length and returns at once; only a wait without a time limit really blocks (something on
// another thread must end it). It counts the sleeps and waits made through it.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <poll.h>
#include <span>

namespace platform {

using Milliseconds = std::chrono::milliseconds;
inline constexpr Milliseconds WAIT_FOREVER = Milliseconds::max();

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    virtual void sleep(Milliseconds duration) = 0;
    // poll(2) on the descriptors for at most timeout (WAIT_FOREVER: no limit), resumed after
    // signals. The number of ready descriptors, 0 when the time ran out, -1 on failure.
    virtual int poll(std::span<pollfd> fds, Milliseconds timeout) = 0;
};

class RealClock final : public Clock {
public:
    TimePoint now() const override;
    void sleep(Milliseconds duration) override;
    int poll(std::span<pollfd> fds, Milliseconds timeout) override;
};

class VirtualClock final : public Clock {
public:
    TimePoint now() const override;
    void sleep(Milliseconds duration) override;
    int poll(std::span<pollfd> fds, Milliseconds timeout) override;

    void advance(Milliseconds duration);
    Milliseconds elapsed() const;
    std::size_t sleepCount() const { return m_sleeps.load(); }
    // Every poll, satisfied or not.
    std::size_t waitCount() const { return m_waits.load(); }

private:
    std::atomic<std::int64_t> m_elapsedNs{0};
    std::atomic<std::size_t> m_sleeps{0};
    std::atomic<std::size_t> m_waits{0};
};

// When a wait of the given length that starts at start ends: TimePoint::max() for WAIT_FOREVER
// and for limits too far off to reach; a negative length is none.
Clock::TimePoint deadlineAfter(Clock::TimePoint start, Milliseconds timeout);
// Time left until a deadline (never negative, rounded up); WAIT_FOREVER for TimePoint::max().
Milliseconds timeLeft(const Clock& clock, Clock::TimePoint deadline);

// The process's current clock: the real one unless a test has put another in its place.
Clock& currentClock();
void sleepFor(Milliseconds duration);

// Makes a clock the current one for its lifetime (tests). The clock must outlive the guard
// and every wait that started under it.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* m_previous;
};

} // namespace platform
