#include "system/MessageWindow.h"

#include "system/HandleTable.h"
#include "system/MessageSend.h"
#include "system/MessageTarget.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The queue behind one window handle. Its lock guards the entries and the target pointer only;
// every delivery happens after it is released.
class WindowQueue {
public:
    explicit WindowQueue(MessageTarget& target) : m_target(&target), m_thread(std::this_thread::get_id()) {}

    bool onOwnThread() const { return std::this_thread::get_id() == m_thread; }
    Event& waiting() { return m_waiting; }

    bool post(Message message)
    {
        std::lock_guard lock(m_lock);
        if (!m_target)
            return false;
        m_entries.push_back({std::move(message), nullptr});
        m_waiting.set();
        return true;
    }

    bool queueSend(std::shared_ptr<QueuedSend> send)
    {
        std::lock_guard lock(m_lock);
        if (!m_target)
            return false;
        m_entries.push_back({Message{}, std::move(send)});
        m_waiting.set();
        return true;
    }

    // A send from the window's own thread.
    SendResult call(const Message& message)
    {
        MessageTarget* target = nullptr;
        {
            std::lock_guard lock(m_lock);
            target = m_target;
        }
        if (!target || !message.generation.isCurrent())
            return {};
        return {SendResult::Outcome::Handled, target->handleMessage(message)};
    }

    std::size_t deliver(bool sendsOnly)
    {
        if (!onOwnThread())
            return 0;
        std::size_t delivered = 0;
        // Only what is queued now: a handler that posts to its own window cannot keep us here.
        std::size_t budget = queued();
        for (; budget > 0; --budget) {
            Entry entry;
            MessageTarget* target = nullptr;
            if (!take(sendsOnly, entry, target))
                break;
            if (entry.send)
                entry.send->deliver(*target);
            else if (entry.posted.generation.isCurrent())
                target->handleMessage(entry.posted);
            ++delivered;
        }
        return delivered;
    }

    // Ends the queue; what was queued is completed or freed outside the lock.
    void close()
    {
        std::deque<Entry> left;
        {
            std::lock_guard lock(m_lock);
            m_target = nullptr;
            left.swap(m_entries);
            m_waiting.reset();
        }
        for (Entry& entry : left) {
            if (entry.send)
                entry.send->drop();
        }
    }

private:
    struct Entry {
        Message posted;
        std::shared_ptr<QueuedSend> send;
    };

    std::size_t queued()
    {
        std::lock_guard lock(m_lock);
        return m_entries.size();
    }

    bool take(bool sendsOnly, Entry& entry, MessageTarget*& target)
    {
        std::lock_guard lock(m_lock);
        if (!m_target)
            return false;
        auto it = sendsOnly ? std::find_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.send != nullptr; })
                            : m_entries.begin();
        if (it == m_entries.end())
            return false;
        entry = std::move(*it);
        m_entries.erase(it);
        if (m_entries.empty())
            m_waiting.reset();
        target = m_target;
        return true;
    }

    std::mutex m_lock;
    MessageTarget* m_target;
    const std::thread::id m_thread;
    std::deque<Entry> m_entries;
    Event m_waiting{Event::Reset::Manual};
};

namespace {

// The queues of the windows that live on this thread, for handlePendingSends.
thread_local std::vector<std::weak_ptr<WindowQueue>> t_windowQueues;

std::shared_ptr<WindowQueue> findQueue(HWND window)
{
    return handles().lookup<WindowQueue>(window, HandleType::Window);
}

} // namespace

MessageWindow::MessageWindow(MessageTarget& target) : m_queue(std::make_shared<WindowQueue>(target))
{
    m_handle = handles().open(m_queue, HandleType::Window);
    std::erase_if(t_windowQueues, [](const std::weak_ptr<WindowQueue>& q) { return q.expired(); });
    t_windowQueues.push_back(m_queue);
}

MessageWindow::~MessageWindow()
{
    if (m_handle)
        handles().close(m_handle, HandleType::Window);
    m_queue->close();
}

Event& MessageWindow::waiting()
{
    return m_queue->waiting();
}

std::size_t MessageWindow::deliver()
{
    return m_queue->deliver(false);
}

bool postMessage(HWND window, Message message)
{
    const auto queue = findQueue(window);
    return queue && queue->post(std::move(message));
}

SendResult sendMessage(HWND window, Message message, std::initializer_list<Event*> interrupts)
{
    const auto queue = findQueue(window);
    if (!queue)
        return {};
    if (queue->onOwnThread())
        return queue->call(message);

    const auto send = std::make_shared<QueuedSend>(std::move(message));
    if (!queue->queueSend(send))
        return {};

    std::vector<Waitable> items;
    items.reserve(interrupts.size() + 1);
    items.emplace_back(send->done());
    for (Event* interrupt : interrupts)
        items.emplace_back(*interrupt);
    const int woken = waitAny(items, WAIT_FOREVER);
    if (woken > 0) {
        Event* interrupt = items[std::size_t(woken)].event;
        if (interrupt->resetMode() == Event::Reset::Auto)
            interrupt->set(); // the wait took it; the caller must still see it
    }
    if (woken != 0 && send->abandon())
        return {SendResult::Outcome::Abandoned, 0};
    // Taken by the window's thread: its handler runs to the end.
    while (!send->done().wait(WAIT_FOREVER)) {
        if (!send->done().valid()) {
            // No descriptor for the event: watch the state instead.
            while (send->state() != QueuedSend::State::Done)
                sleepFor(Milliseconds(1));
            break;
        }
    }
    if (!send->handled())
        return {};
    return {SendResult::Outcome::Handled, send->result()};
}

std::size_t handlePendingSends()
{
    std::size_t handled = 0;
    // A handler may open or close windows of this thread: walk a copy.
    const auto queues = t_windowQueues;
    for (const auto& weak : queues) {
        if (const auto queue = weak.lock())
            handled += queue->deliver(true);
    }
    return handled;
}

} // namespace platform
