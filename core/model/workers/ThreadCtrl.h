#pragma once
// The base of every background worker: one thread that sleeps on a stop and a request event and
// performs the subclass's unit of work once each time it is asked to.

#include "system/Event.h"
#include "system/types.h"

#include <atomic>
#include <functional>
#include <memory>

namespace platform {
class Thread;
}

class CThreadCtrl {
public:
    CThreadCtrl();
    // Stops the worker as a last resort. A subclass whose Run uses its own members stops the
    // worker in its own destructor, before those members go.
    virtual ~CThreadCtrl();
    CThreadCtrl(const CThreadCtrl&) = delete;
    CThreadCtrl& operator=(const CThreadCtrl&) = delete;

    // False when a thread already exists or none can be created.
    bool Start();
    // Ends and joins the worker; a pending request is dropped and a running Run is waited for.
    // The object can be started again afterwards.
    void Stop();
    bool IsStarted() const { return m_thread != nullptr; }

protected:
    // One unit of work, on the worker thread.
    virtual void Run() = 0;
    // Has Run performed once more; a request made while Run works runs it once afterwards.
    void Request();
    // Polls every interval (3 ms unless given) until done() holds, handling meanwhile the sends
    // queued for the windows of the calling thread, so that a worker inside a send to one of
    // them can finish.
    static constexpr platform::Milliseconds STOP_POLL{3};
    static void WaitUntil(const std::function<bool()>& done, platform::Milliseconds interval = STOP_POLL);
    // Stops a worker whose Run may be busy: while working holds, sets interrupt and waits (as
    // WaitUntil does) until it no longer holds; then stops the thread as Stop does.
    void InterruptAndStop(platform::Event& interrupt, const std::atomic<bool>& working);

private:
    DWORD ThreadProc();

    std::unique_ptr<platform::Thread> m_thread;
    platform::Event m_stopEvent{platform::Event::Reset::Manual};
    platform::Event m_requestEvent{platform::Event::Reset::Manual};
    std::atomic<bool> m_waiting{false}; // written by the worker only
};
