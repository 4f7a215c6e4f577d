/*
 * Checks how a worker thread starts, merges requests and stops. Events fix the interleaving
 * instead of sleeps: entered shows that Run is executing, a closed gate holds it there, and
 * finishedRun reports its end.
 */
#include "model/workers/ThreadCtrl.h"

#include "system/Clock.h"
#include "system/Event.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using platform::Event;
using platform::WAIT_FOREVER;

namespace {

// Each Run announces itself and then waits for the gate, when one is closed.
class CGatedWorker : public CThreadCtrl {
public:
    // Stops the thread while the events and this override of Run still exist; in the base
    // destructor both would be gone.
    ~CGatedWorker() override { Stop(); }
    using CThreadCtrl::Request;

    std::atomic<int> runs{0};
    std::atomic<bool> inside{false};
    Event entered{Event::Reset::Auto};
    Event finishedRun{Event::Reset::Auto};
    // Open at first, so runs pass straight through until a test resets it. Manual reset lets one
    // set release later runs too.
    Event gate{Event::Reset::Manual, true};

protected:
    void Run() override
    {
        inside = true;
        entered.set();
        gate.wait(WAIT_FOREVER);
        // Counted before finishedRun is set, so a test woken by the event sees this run included.
        ++runs;
        inside = false;
        finishedRun.set();
    }
};

class ThreadCtrlTest : public ::testing::Test {
protected:
    platform::VirtualClock clock;
    platform::ScopedClock current{clock};
};

TEST_F(ThreadCtrlTest, StartsOnceUntilStopped)
{
    CGatedWorker worker;
    worker.Stop(); // never started: nothing to do
    EXPECT_FALSE(worker.IsStarted());
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(worker.Start());
    worker.Stop();
    EXPECT_FALSE(worker.IsStarted());
    ASSERT_TRUE(worker.Start());
    worker.Request();
    ASSERT_TRUE(worker.finishedRun.wait(WAIT_FOREVER));
    worker.Stop();
    EXPECT_EQ(worker.runs, 1);
}

TEST_F(ThreadCtrlTest, StopRightAfterStartRunsNothing)
{
    CGatedWorker worker;
    ASSERT_TRUE(worker.Start());
    worker.Stop();
    // Starting alone does not call Run; that takes a Request.
    EXPECT_EQ(worker.runs, 0);
}

TEST_F(ThreadCtrlTest, RequestsDuringRunLeadToExactlyOneMoreRun)
{
    CGatedWorker worker;
    worker.gate.reset();
    ASSERT_TRUE(worker.Start());
    worker.Request();
    ASSERT_TRUE(worker.entered.wait(WAIT_FOREVER));
    // Both requests arrive while the first run is held at the gate, and they merge: three requests
    // in total give two runs.
    worker.Request();
    worker.Request();
    worker.gate.set();
    // Two runs may set the auto-reset event before it is waited for: count the runs instead.
    while (worker.runs < 2)
        ASSERT_TRUE(worker.finishedRun.wait(WAIT_FOREVER));
    worker.Stop();
    EXPECT_EQ(worker.runs, 2);
}

TEST_F(ThreadCtrlTest, StopWaitsForRunToReturn)
{
    auto worker = std::make_unique<CGatedWorker>();
    worker->gate.reset();
    ASSERT_TRUE(worker->Start());
    worker->Request();
    ASSERT_TRUE(worker->entered.wait(WAIT_FOREVER));
    // Another thread has to open the gate, since Stop blocks this one until Run returns.
    std::thread opener([&] { worker->gate.set(); });
    worker->Stop();
    EXPECT_FALSE(worker->inside);
    EXPECT_EQ(worker->runs, 1);
    opener.join();
}

TEST_F(ThreadCtrlTest, DestroyingAWorkerInsideRunWaitsForIt)
{
    auto worker = std::make_unique<CGatedWorker>();
    worker->gate.reset();
    ASSERT_TRUE(worker->Start());
    worker->Request();
    ASSERT_TRUE(worker->entered.wait(WAIT_FOREVER));
    // Taken beforehand because reset clears the pointer before it deletes the worker, so the
    // lambda could not reach the gate through it.
    Event& gate = worker->gate;
    std::thread opener([&] { gate.set(); });
    worker.reset(); // Run still uses the worker's members until the gate opens
    opener.join();
}

} // namespace
