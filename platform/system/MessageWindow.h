#pragma once
// Windows as message receivers, addressed by handle, and the post and send that workers use.
//
// A MessageWindow is the receiving end of one window: it opens a window handle and queues what
// other threads post and send to it until its own thread delivers them. Posting or sending to a
// handle that is closed does nothing (the payload is freed). Nothing is delivered while a lock
// of this layer is held, and a message whose generation has passed is dropped on arrival.

#include "system/Event.h"
#include "system/Message.h"

#include <cstddef>
#include <initializer_list>
#include <memory>

namespace platform {

class MessageTarget;
class WindowQueue;

class MessageWindow {
public:
    // Messages for the target are delivered on the calling thread.
    explicit MessageWindow(MessageTarget& target);
    // Closes the handle: sends still queued complete unhandled, posted messages are freed and
    // later ones dropped. Call it on the window's thread.
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    // 0 when the handle table is full.
    HWND handle() const { return m_handle; }
    // Set while messages wait, so that an event loop can watch for them.
    Event& waiting();
    // On the window's thread: delivers the messages queued so far, in order; how many.
    std::size_t deliver();

private:
    std::shared_ptr<WindowQueue> m_queue;
    HWND m_handle = 0;
};

struct SendResult {
    enum class Outcome {
        Handled,
        Dropped, // no such window, or it went away, or the generation had passed
        Abandoned, // an interrupt came while the send was still pending
    };
    Outcome outcome = Outcome::Dropped;
    LRESULT value = 0;

    bool handled() const { return outcome == Outcome::Handled; }
};

// Queues the message for the window's thread; false when there is no such window.
bool postMessage(HWND window, Message message);

// Runs the window's handler and returns its result: directly on the window's own thread, else
// queued for that thread while the caller waits. The wait ends early when one of the interrupt
// events is set and the send is still pending; an interrupting event stays set for the caller.
// Once the handler has started, the caller waits for it to finish.
SendResult sendMessage(HWND window, Message message, std::initializer_list<Event*> interrupts = {});

// Handles the sends queued for the windows of the calling thread (not the posted messages).
// Every blocking wait on a window thread calls it, so that a worker inside a send can finish.
std::size_t handlePendingSends();

} // namespace platform
