/*
 * Runs a worker thread that alternates between waiting for an event and one call of Run. Start
 * returns once the thread has reached its first wait, Request wakes it, and Stop sets the stop
 * event and polls until the thread has exited. The polling keeps handling sends, because a worker
 * blocked in a send to the stopping thread could otherwise never end.
 */
#include "model/workers/ThreadCtrl.h"

#include "system/Clock.h"
#include "system/MessageWindow.h"
#include "system/Thread.h"

namespace {

constexpr platform::Milliseconds START_POLL{5};

} // namespace

CThreadCtrl::CThreadCtrl() = default;

CThreadCtrl::~CThreadCtrl()
{
    Stop();
}

bool CThreadCtrl::Start()
{
    if (m_thread || !m_stopEvent.valid() || !m_requestEvent.valid())
        return false;
    m_waiting = false;
    // Created suspended so that m_thread is already set when the worker runs its first line.
    auto thread = std::make_unique<platform::Thread>("worker", [this] { return ThreadProc(); },
                                                     platform::Thread::Start::Suspended);
    if (!thread->started())
        return false;
    m_thread = std::move(thread);
    m_thread->resume();
    // Ready once the worker waits for its first request.
    while (!m_waiting)
        platform::sleepFor(START_POLL);
    return true;
}

void CThreadCtrl::Stop()
{
    if (!m_thread)
        return;
    // A request not yet taken is dropped first, so that it does not start another Run.
    m_requestEvent.reset();
    m_stopEvent.set();
    WaitUntil([this] { return m_thread->exitCode().has_value(); });
    platform::sleepFor(STOP_POLL);
    m_thread.reset();
    // The stop event is manual-reset; left set, it would end the next thread at its first wait.
    m_stopEvent.reset();
}

void CThreadCtrl::InterruptAndStop(platform::Event& interrupt, const std::atomic<bool>& working)
{
    if (!m_thread)
        return;
    if (working) {
        interrupt.set();
        WaitUntil([&working] { return !working; });
    }
    platform::sleepFor(STOP_POLL);
    Stop();
}

void CThreadCtrl::Request()
{
    m_requestEvent.set();
}

void CThreadCtrl::WaitUntil(const std::function<bool()>& done, platform::Milliseconds interval)
{
    while (!done()) {
        platform::handlePendingSends();
        platform::sleepFor(interval);
    }
}

DWORD CThreadCtrl::ThreadProc()
{
    for (;;) {
        m_waiting = true;
        const int woken = platform::waitAny({m_stopEvent, m_requestEvent}, platform::WAIT_FOREVER);
        m_waiting = false;
        if (woken != 1)
            break; // the stop event, or a wait that cannot work at all
        // Reset first: a request that comes while Run works runs it once more.
        m_requestEvent.reset();
        Run();
    }
    return 0;
}
