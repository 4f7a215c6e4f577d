/*
 * Checks that a window takes messages from other threads and hands them to its owner on the thread
 * that runs deliver. Posts queue a message and return, while sends wait for the handler's result
 * and end as handled, dropped or abandoned. Recorder plays the owner and notes the ids it sees,
 * and ServeUntil runs the window thread's loop while a worker sends. The waiting event links both
 * sides: it is set while messages are queued, and tests also use it to know that a send has
 * arrived.
 */
#include "system/MessageWindow.h"

#include "system/MessageSend.h"
#include "system/MessageTarget.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace platform;

namespace {

class Recorder : public MessageTarget {
public:
    LRESULT handleMessage(const Message& message) override
    {
        ids.push_back(message.id);
        // Without a callback the result is twice wParam, so a sender can tell that its own message
        // was handled: 10 gives 20.
        return onMessage ? onMessage(message) : LRESULT(message.wParam * 2);
    }
    std::vector<UINT> ids;
    std::function<LRESULT(const Message&)> onMessage;
};

// Counts its living instances in a counter outside itself, so a test can see when a payload is
// freed.
struct Counted {
    explicit Counted(std::atomic<int>& live) : m_live(live) { ++m_live; }
    ~Counted() { --m_live; }
    std::atomic<int>& m_live;
};

// Runs the owner's loop on this thread until the worker is done.
void ServeUntil(MessageWindow& window, std::thread& worker, Event& finished)
{
    // waitAny returns the index of the event that ended the wait: 1 is the window's queue, 0 is
    // finished and ends the loop. The worker must set finished after its last send, or this thread
    // would stop serving too early.
    while (waitAny({finished, window.waiting()}, WAIT_FOREVER) == 1)
        window.deliver();
    worker.join();
}

TEST(MessageWindow, PostedMessagesArriveInOrderOnTheWindowThread)
{
    Recorder owner;
    MessageWindow window(owner);
    ASSERT_NE(window.handle(), 0u);
    std::thread worker([&] {
        for (UINT id = 1; id <= 3; ++id)
            EXPECT_TRUE(postMessage(window.handle(), {id}));
    });
    // Joining first proves that posting does not need the window thread: all three posts return
    // while nothing is delivered.
    worker.join();
    EXPECT_TRUE(owner.ids.empty());
    EXPECT_TRUE(window.waiting().isSet());
    EXPECT_EQ(window.deliver(), 3u);
    EXPECT_EQ(owner.ids, (std::vector<UINT>{1, 2, 3}));
    EXPECT_FALSE(window.waiting().isSet());
}

TEST(MessageWindow, PayloadIsFreedWhetherDeliveredOrNot)
{
    std::atomic<int> live{0};
    HWND closed = 0;
    {
        Recorder owner;
        // Declared after the owner, so it is destroyed first and never outlives the object it
        // refers to.
        MessageWindow window(owner);
        closed = window.handle();
        EXPECT_TRUE(postMessage(window.handle(), {7, 0, 0, MessagePayload::make<Counted>(live)}));
        EXPECT_TRUE(postMessage(window.handle(), {8, 0, 0, MessagePayload::make<Counted>(live)}));
        EXPECT_EQ(live, 2);
        owner.onMessage = [&](const Message& m) {
            EXPECT_NE(m.payload.get<Counted>(), nullptr);
            // Asking for a type other than the stored one gives null, not a reinterpreted pointer.
            EXPECT_EQ(m.payload.get<int>(), nullptr);
            return 0;
        };
        ASSERT_EQ(window.deliver(), 2u);
        EXPECT_EQ(live, 0);
        EXPECT_TRUE(postMessage(window.handle(), {9, 0, 0, MessagePayload::make<Counted>(live)}));
        EXPECT_EQ(live, 1);
    } // never delivered
    EXPECT_EQ(live, 0);
    // The window is gone and its old handle is refused, yet the payload built for the call must
    // still be freed.
    EXPECT_FALSE(postMessage(closed, {9, 0, 0, MessagePayload::make<Counted>(live)}));
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(postMessage(0, {9}));
}

TEST(MessageWindow, SendFromAWorkerRunsOnTheWindowThread)
{
    Recorder owner;
    MessageWindow window(owner);
    const auto windowThread = std::this_thread::get_id();
    owner.onMessage = [&](const Message& m) {
        EXPECT_EQ(std::this_thread::get_id(), windowThread);
        return LRESULT(m.wParam + 1);
    };
    // The worker writes result before it sets this event, and the test reads result after the
    // join, so the two threads never touch it together.
    Event finished(Event::Reset::Manual);
    SendResult result;
    std::thread worker([&] {
        result = sendMessage(window.handle(), {5, 41});
        finished.set();
    });
    ServeUntil(window, worker, finished);
    EXPECT_TRUE(result.handled());
    EXPECT_EQ(result.value, 42);
}

TEST(MessageWindow, SendToTheOwnThreadIsADirectCall)
{
    Recorder owner;
    MessageWindow window(owner);
    // This thread would have to deliver the message itself, so queueing it and waiting would never
    // end. The handler runs inside the call, and the waiting event stays clear.
    const SendResult result = sendMessage(window.handle(), {5, 10});
    EXPECT_TRUE(result.handled());
    EXPECT_EQ(result.value, 20);
    EXPECT_FALSE(window.waiting().isSet());
    EXPECT_EQ(sendMessage(HWND(12345), {5}).outcome, SendResult::Outcome::Dropped);
}

TEST(MessageWindow, InterruptAbandonsAPendingSendAndStaysSet)
{
    Recorder owner;
    MessageWindow window(owner);
    // An auto-reset event is normally cleared by the wait it ends. The send must leave it set, so
    // that the caller's own loop still sees the request.
    Event cancel(Event::Reset::Auto);
    SendResult result;
    std::thread worker([&] { result = sendMessage(window.handle(), {5, 1}, {&cancel}); });
    // Wait until the send is queued, then interrupt without handling it.
    ASSERT_TRUE(window.waiting().wait(WAIT_FOREVER));
    cancel.set();
    worker.join();
    EXPECT_EQ(result.outcome, SendResult::Outcome::Abandoned);
    EXPECT_TRUE(cancel.isSet());
    // The abandoned send may still be in the queue, but its handler must not run for a sender that
    // has left.
    window.deliver();
    EXPECT_TRUE(owner.ids.empty());
}

TEST(MessageWindow, AStartedHandlerIsNeverAbandoned)
{
    Recorder owner;
    MessageWindow window(owner);
    Event stop(Event::Reset::Manual);
    // The stop comes while the handler is already running, so the sender has to wait for the 99
    // and not report Abandoned.
    owner.onMessage = [&](const Message&) {
        stop.set(); // the worker wakes while the handler runs
        return LRESULT(99);
    };
    Event finished(Event::Reset::Manual);
    SendResult result;
    std::thread worker([&] {
        result = sendMessage(window.handle(), {5}, {&stop});
        finished.set();
    });
    ServeUntil(window, worker, finished);
    EXPECT_TRUE(result.handled());
    EXPECT_EQ(result.value, 99);

    // The same rule on a single queued send, without threads. During delivery it is Running and
    // abandon is refused; one abandoned beforehand skips the handler, so probe sees id 6 but not
    // 7.
    QueuedSend send(Message{6});
    Recorder probe;
    probe.onMessage = [&](const Message&) {
        EXPECT_EQ(send.state(), QueuedSend::State::Running);
        EXPECT_FALSE(send.abandon());
        return 0;
    };
    send.deliver(probe);
    EXPECT_EQ(send.state(), QueuedSend::State::Done);
    EXPECT_TRUE(send.handled());
    QueuedSend abandoned(Message{7});
    EXPECT_TRUE(abandoned.abandon());
    abandoned.deliver(probe);
    EXPECT_EQ(abandoned.state(), QueuedSend::State::Abandoned);
    EXPECT_EQ(probe.ids, std::vector<UINT>{6});
}

TEST(MessageWindow, MessagesOfAPastGenerationAreDropped)
{
    Recorder owner;
    MessageWindow window(owner);
    MessageGeneration generation;
    // The post itself succeeds, because its stamp is still current. The stamp is compared again on
    // delivery, after advance has made it old.
    EXPECT_TRUE(postMessage(window.handle(), {1, 0, 0, {}, generation.stamp()}));
    generation.advance();
    EXPECT_TRUE(postMessage(window.handle(), {2, 0, 0, {}, generation.stamp()}));
    window.deliver();
    EXPECT_EQ(owner.ids, std::vector<UINT>{2});

    Event finished(Event::Reset::Manual);
    SendResult result;
    const GenerationStamp old = generation.stamp();
    std::thread worker([&] {
        result = sendMessage(window.handle(), {3, 0, 0, {}, old});
        finished.set();
    });
    // The send has to be queued before the generation advances, or the test would not cover a
    // stamp that expires in the queue.
    ASSERT_TRUE(window.waiting().wait(WAIT_FOREVER));
    generation.advance(); // the owner turned notification off while the send was queued
    ServeUntil(window, worker, finished);
    EXPECT_EQ(result.outcome, SendResult::Outcome::Dropped);
    EXPECT_EQ(owner.ids, std::vector<UINT>{2});
}

TEST(MessageWindow, ClosingAWindowReleasesItsWaitingSenders)
{
    auto owner = std::make_unique<Recorder>();
    auto window = std::make_unique<MessageWindow>(*owner);
    const HWND handle = window->handle();
    // Starts as Handled, so a Dropped outcome must have come from sendMessage.
    SendResult result{SendResult::Outcome::Handled, 1};
    std::thread worker([&] { result = sendMessage(handle, {5}); });
    ASSERT_TRUE(window->waiting().wait(WAIT_FOREVER));
    // The worker is blocked in its send here. Destroying the window has to wake it, or the join
    // below would hang.
    window.reset();
    owner.reset();
    worker.join();
    EXPECT_EQ(result.outcome, SendResult::Outcome::Dropped);
    EXPECT_EQ(sendMessage(handle, {5}).outcome, SendResult::Outcome::Dropped);
}

TEST(MessageWindow, BlockingWaitsHandleSendsButNotPosts)
{
    Recorder owner;
    MessageWindow window(owner);
    // Posted before the send, yet expected to be handled after it: the ids end up as 2, 1.
    EXPECT_TRUE(postMessage(window.handle(), {1}));
    Event finished(Event::Reset::Manual);
    SendResult result;
    std::thread worker([&] {
        result = sendMessage(window.handle(), {2, 4});
        finished.set();
    });
    // A wait on this thread, such as stopping a worker, keeps handling sends.
    while (!finished.isSet())
        handlePendingSends();
    worker.join();
    EXPECT_EQ(result.value, 8);
    EXPECT_EQ(owner.ids, std::vector<UINT>{2});
    // The post was left in the queue, so the event must still announce it.
    EXPECT_TRUE(window.waiting().isSet());
    window.deliver();
    EXPECT_EQ(owner.ids, (std::vector<UINT>{2, 1}));
}

} // namespace
