#pragma once
// A message sent from another thread: a call queued for the receiving window's thread, and the
// state that the sender and the receiver share. Pending until the receiver takes it, running
// while its handler works, then done; the sender may abandon it only while it is still pending,
// never once the handler has started.

#include "system/Event.h"
#include "system/Message.h"

#include <atomic>

namespace platform {

class MessageTarget;

class QueuedSend {
public:
    enum class State { Pending, Running, Done, Abandoned };

    explicit QueuedSend(Message message) : m_message(std::move(message)) {}
    QueuedSend(const QueuedSend&) = delete;
    QueuedSend& operator=(const QueuedSend&) = delete;

    State state() const { return m_state.load(std::memory_order_acquire); }
    const Message& message() const { return m_message; }

    // The receiver's thread: runs the handler unless the send was abandoned or its generation
    // has passed, and completes it.
    void deliver(MessageTarget& target);
    // Completes a pending send without handling it (its window is going away).
    void drop();
    // The sender: takes back a send that is still pending. False once it has been taken.
    bool abandon();

    // Set once the send is done (handled or dropped); never for an abandoned one.
    Event& done() { return m_done; }
    // Valid once done.
    bool handled() const { return m_handled; }
    LRESULT result() const { return m_result; }

private:
    void complete(bool handled, LRESULT result);

    const Message m_message;
    std::atomic<State> m_state{State::Pending};
    bool m_handled = false; // written before the state becomes done
    LRESULT m_result = 0;
    Event m_done{Event::Reset::Manual};
};

} // namespace platform
