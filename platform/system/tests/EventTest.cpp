/*
 * Exercises waiting on events and readable descriptors, alone or together, and checks which index
 * ends the wait and what happens to the signal. The fixture tests install a virtual clock, so a
 * timeout advances simulated time and elapsed time can be compared exactly. The last two tests run
 * without that fixture and use real threads to end waits. Sockets supply descriptors that become
 * readable, hang up or go stale.
 */
#include "system/Event.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using namespace platform;

namespace {

class SocketPair {
public:
    SocketPair() { ok = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0; }
    ~SocketPair()
    {
        closeEnd(0);
        closeEnd(1);
    }
    // Storing -1 makes a second call harmless. Without it the destructor would close the same
    // number again, which might by then belong to another descriptor.
    void closeEnd(int end)
    {
        if (fds[end] >= 0)
            ::close(fds[end]);
        fds[end] = -1;
    }
    bool ok = false;
    int fds[2] = {-1, -1};
};

// Every test runs under a virtual clock unless it makes its own.
class EventTest : public ::testing::Test {
protected:
    // Must stay declared before current, which is built from it; members are destroyed in reverse
    // order, so the clock outlives the scope that uses it.
    VirtualClock clock;
    ScopedClock current{clock};
};

} // namespace

TEST_F(EventTest, TimedWaitOnNothingTimesOutAtOnceInVirtualTime)
{
    Event manual(Event::Reset::Manual), automatic(Event::Reset::Auto);
    EXPECT_EQ(waitAny({manual, automatic}, 5000ms), WAIT_TIMED_OUT);
    EXPECT_EQ(clock.elapsed(), 5000ms);
    EXPECT_FALSE(manual.wait(10ms));
    EXPECT_EQ(clock.elapsed(), 5010ms);
    EXPECT_EQ(clock.waitCount(), 2u);
}

TEST_F(EventTest, SignalledEventReturnsWithoutTimePassing)
{
    Event e(Event::Reset::Manual, true);
    EXPECT_TRUE(e.wait(1000ms));
    EXPECT_TRUE(e.wait(0ms));
    EXPECT_EQ(clock.elapsed(), 0ms);
    e.reset();
    EXPECT_FALSE(e.isSet());
    e.set();
    e.set();
    e.reset(); // however often it was set
    EXPECT_FALSE(e.wait(0ms));
}

TEST_F(EventTest, LowestSignalledIndexWins)
{
    Event a(Event::Reset::Manual), b(Event::Reset::Manual), c(Event::Reset::Manual);
    SocketPair socket;
    ASSERT_TRUE(socket.ok);
    ASSERT_EQ(::write(socket.fds[1], "x", 1), 1);
    c.set();
    // The socket at index 2 and the event at index 3 are both ready, so 2 wins. The byte is never
    // read, so the socket is still ready in the next wait, where b at index 1 beats it.
    EXPECT_EQ(waitAny({a, b, Waitable::readable(socket.fds[0]), c}, 100ms), 2);
    b.set();
    EXPECT_EQ(waitAny({a, b, Waitable::readable(socket.fds[0]), c}, 100ms), 1);
    EXPECT_EQ(clock.elapsed(), 0ms);
}

TEST_F(EventTest, AutoResetIsConsumedOnlyByTheWinner)
{
    Event first(Event::Reset::Auto), second(Event::Reset::Auto);
    Event manual(Event::Reset::Manual, true);
    first.set();
    second.set();
    EXPECT_EQ(waitAny({first, second}, 100ms), 0);
    EXPECT_FALSE(first.isSet());
    EXPECT_TRUE(second.isSet());
    // A manual event that wins is left set; the auto event behind it is not touched.
    EXPECT_EQ(waitAny({manual, second}, 100ms), 0);
    EXPECT_TRUE(manual.isSet());
    EXPECT_TRUE(second.isSet());
    // This successful wait consumes the signal, which is why the same call right after it fails.
    EXPECT_TRUE(second.wait(0ms));
    EXPECT_FALSE(second.wait(0ms));
}

TEST_F(EventTest, ReadableSocketWakesAWaitWithoutLimit)
{
    Event stop(Event::Reset::Manual);
    SocketPair socket;
    ASSERT_TRUE(socket.ok);
    // The byte may arrive before or during the wait. It stays in the socket buffer, so the result
    // is 1 in either order.
    std::thread writer([&] { EXPECT_EQ(::write(socket.fds[1], "x", 1), 1); });
    EXPECT_EQ(waitAny({stop, Waitable::readable(socket.fds[0])}, WAIT_FOREVER), 1);
    writer.join();
}

TEST_F(EventTest, HungUpSocketCountsAsReadable)
{
    SocketPair socket;
    ASSERT_TRUE(socket.ok);
    socket.closeEnd(1);
    EXPECT_EQ(waitAny({Waitable::readable(socket.fds[0])}, 100ms), 0);
}

TEST_F(EventTest, BadItemsFailTheWait)
{
    EXPECT_EQ(waitAny(std::span<const Waitable>(), WAIT_FOREVER), WAIT_FAILED);
    EXPECT_EQ(waitAny({Waitable::readable(-1)}, WAIT_FOREVER), WAIT_FAILED);
    SocketPair socket;
    ASSERT_TRUE(socket.ok);
    // The number is saved because closeEnd overwrites the field with -1, which would repeat the
    // previous check instead of testing a closed descriptor.
    const int stale = socket.fds[0];
    socket.closeEnd(0);
    EXPECT_EQ(waitAny({Waitable::readable(stale)}, 100ms), WAIT_FAILED);
}

TEST(Event, RealClockWaitIsEndedFromAnotherThread)
{
    Event e(Event::Reset::Auto);
    std::thread setter([&] { e.set(); });
    EXPECT_TRUE(e.wait(10000ms));
    setter.join();
    EXPECT_FALSE(e.isSet());

    const auto start = currentClock().now();
    EXPECT_FALSE(e.wait(20ms));
    EXPECT_GE(currentClock().now() - start, 20ms);
}

TEST(Event, EachAutoResetSignalWakesOneWaiter)
{
    Event work(Event::Reset::Auto), stop(Event::Reset::Manual);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            // The stop event comes first, so once it is set the wait returns 0 and the loop ends,
            // even if work is signalled too.
            while (waitAny({stop, work}, WAIT_FOREVER) == 1)
                ++woken;
        });
    }
    constexpr int SIGNALS = 50;
    for (int i = 1; i <= SIGNALS; ++i) {
        work.set();
        // Each signal must be consumed before the next set. Setting an auto-reset event that is
        // already set does not queue a second signal, so without this pause fewer than 50 wakeups
        // could be counted.
        while (woken.load() < i)
            std::this_thread::yield();
    }
    // Being manual-reset, this stays set and releases all three waiters.
    stop.set();
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(woken.load(), SIGNALS);
    EXPECT_FALSE(work.isSet());
}
