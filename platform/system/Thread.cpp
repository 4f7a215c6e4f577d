/*
 * Runs a body on its own thread, held at a gate until it may run. The constructor, resume() and
 * the destructor set flags under one lock and the new thread waits on them; the exit code then
 * passes through an atomic flag.
 */
#include "system/Thread.h"

#include <pthread.h>
#include <system_error>

namespace platform {

Thread::Thread(std::string name, Body body, Start start) : m_name(std::move(name)), m_body(std::move(body))
{
    // Set before the thread exists, so no lock is needed.
    m_mayRun = start == Start::Running;
    try {
        m_thread = std::thread(&Thread::main, this);
    } catch (const std::system_error&) {
        // Not started: started() tells the owner.
    }
}

Thread::~Thread()
{
    {
        std::lock_guard lock(m_lock);
        // A thread already allowed to run isn't cancelled; the join waits for its body.
        m_cancelled = !m_mayRun;
    }
    m_resumed.notify_one();
    join();
}

void Thread::resume()
{
    {
        std::lock_guard lock(m_lock);
        m_mayRun = true;
    }
    m_resumed.notify_one();
}

std::optional<DWORD> Thread::exitCode() const
{
    if (!m_finished.load(std::memory_order_acquire))
        return std::nullopt;
    return m_exitCode;
}

void Thread::join()
{
    // A thread joining itself would deadlock.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void Thread::main()
{
    // Linux keeps at most 15 bytes of a thread's name.
    const std::string shortName = m_name.substr(0, 15);
    ::pthread_setname_np(::pthread_self(), shortName.c_str());
    bool run = false;
    {
        std::unique_lock lock(m_lock);
        m_resumed.wait(lock, [this] { return m_mayRun || m_cancelled; });
        run = m_mayRun;
    }
    if (run && m_body)
        m_exitCode = m_body();
    m_finished.store(true, std::memory_order_release);
}

} // namespace platform
