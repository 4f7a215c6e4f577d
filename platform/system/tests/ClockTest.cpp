/*
 * Checks the replaceable process clock and the deadline arithmetic built on it. With a
 * VirtualClock in scope a sleep only moves the clock's own time, so exact durations can be
 * compared. The last test uses a RealClock and a socket pair to see that poll really waits.
 */
#include "system/Clock.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace platform;

TEST(Clock, VirtualSleepsAdvanceTimeAndAreCounted)
{
    VirtualClock clock;
    ScopedClock current(clock);
    const auto start = currentClock().now();
    for (int i = 0; i < 10; ++i)
        sleepFor(3ms);
    EXPECT_EQ(clock.sleepCount(), 10u);
    EXPECT_EQ(clock.elapsed(), 30ms);
    EXPECT_EQ(currentClock().now() - start, 30ms);
    // A negative sleep must not turn the time back.
    sleepFor(-5ms);
    EXPECT_EQ(clock.elapsed(), 30ms);
}

TEST(Clock, ScopedClockRestoresThePreviousOne)
{
    Clock* const real = &currentClock();
    VirtualClock outer, inner;
    {
        ScopedClock a(outer);
        {
            ScopedClock b(inner);
            EXPECT_EQ(&currentClock(), &inner);
        }
        EXPECT_EQ(&currentClock(), &outer);
    }
    EXPECT_EQ(&currentClock(), real);
}

TEST(Clock, DeadlinesNeverOverflow)
{
    VirtualClock clock;
    clock.advance(1000ms);
    // Time is now past the clock's start, so adding a nearly endless wait to it would overflow;
    // the result must stop at max().
    const auto now = clock.now();
    EXPECT_EQ(deadlineAfter(now, WAIT_FOREVER), Clock::TimePoint::max());
    EXPECT_EQ(deadlineAfter(now, WAIT_FOREVER - 1ms), Clock::TimePoint::max());
    EXPECT_EQ(deadlineAfter(now, -3ms), now);
    EXPECT_EQ(timeLeft(clock, Clock::TimePoint::max()), WAIT_FOREVER);
    EXPECT_EQ(timeLeft(clock, deadlineAfter(now, 25ms)), 25ms);
    clock.advance(30ms);
    // The deadline passed 5 ms ago, yet the time left is 0 and not -5.
    EXPECT_EQ(timeLeft(clock, deadlineAfter(now, 25ms)), 0ms);
}

TEST(Clock, RealPollWaitsOutItsTimeAndReturnsWhatIsReady)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    RealClock clock;
    pollfd p{pair[0], POLLIN, 0};
    const auto start = clock.now();
    // Nothing has been written to the other end, so the poll can end only by its limit.
    EXPECT_EQ(clock.poll({&p, 1}, 20ms), 0);
    EXPECT_GE(clock.now() - start, 20ms);

    ASSERT_EQ(::write(pair[1], "x", 1), 1);
    // A limit just short of forever is not cut short by an overflowing deadline.
    EXPECT_EQ(clock.poll({&p, 1}, WAIT_FOREVER - 1ms), 1);
    ::close(pair[0]);
    ::close(pair[1]);
}
