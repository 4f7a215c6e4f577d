/*
 * Checks starting, suspending, joining and naming of threads, with events to hold a body at a
 * known point.
 */
#include "system/Event.h"
#include "system/Thread.h"

#include <atomic>
#include <gtest/gtest.h>
#include <pthread.h>

using namespace std::chrono_literals;
using platform::Event;
using platform::Thread;

TEST(Thread, SuspendedThreadRunsOnlyAfterResume)
{
    // Both events are declared before the thread and so outlive it, as its body uses them by
    // reference.
    Event ran(Event::Reset::Manual);
    Event release(Event::Reset::Manual);
    Thread t("worker", [&]() -> DWORD {
        ran.set();
        // Keeps the body running until the test has seen that a live thread has no exit code.
        release.wait(platform::WAIT_FOREVER);
        return 7;
    }, Thread::Start::Suspended);
    ASSERT_TRUE(t.started());
    EXPECT_FALSE(ran.isSet());
    EXPECT_FALSE(t.exitCode());
    t.resume();
    EXPECT_TRUE(ran.wait(10000ms));
    EXPECT_FALSE(t.exitCode()); // still active
    release.set();
    t.join();
    EXPECT_EQ(t.exitCode(), 7u);
}

TEST(Thread, DestroyingASuspendedThreadSkipsItsBody)
{
    std::atomic<bool> ran{false};
    {
        Thread t("never", [&]() -> DWORD {
            ran = true;
            return 0;
        }, Thread::Start::Suspended);
    }
    EXPECT_FALSE(ran.load());
}

TEST(Thread, CarriesItsNameCutToTheSystemLimit)
{
    char name[32] = {};
    Thread t("a-rather-long-thread-name", [&]() -> DWORD {
        ::pthread_getname_np(::pthread_self(), name, sizeof name);
        return 0;
    });
    // The join must come before the check, because the thread writes the buffer. Linux keeps 15
    // characters and a zero, while name() keeps the full text.
    t.join();
    EXPECT_STREQ(name, "a-rather-long-t");
    EXPECT_EQ(t.name(), "a-rather-long-thread-name");
}
