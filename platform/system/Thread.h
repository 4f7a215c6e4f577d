#pragma once
// A named, joinable thread that can be created suspended and resumed later.

#include "system/types.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class Thread {
public:
    enum class Start { Running, Suspended };
    // The body's result is the thread's exit code. It must not throw: an exception never leaves
    // a thread.
    using Body = std::function<DWORD()>;

    // The name is shown by debuggers (cut to 15 bytes). Check started(): creation can fail.
    Thread(std::string name, Body body, Start start = Start::Running);
    // Joins. A thread still suspended ends without running its body.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool started() const { return m_thread.joinable(); }
    const std::string& name() const { return m_name; }

    // Lets a suspended thread run its body; nothing otherwise.
    void resume();
    // The body's result once it has returned; empty while the thread is still active.
    std::optional<DWORD> exitCode() const;
    void join();

private:
    void main();

    const std::string m_name;
    Body m_body;
    std::mutex m_lock;
    std::condition_variable m_resumed;
    bool m_mayRun = false;
    bool m_cancelled = false;
    std::atomic<bool> m_finished{false};
    DWORD m_exitCode = 0; // written before m_finished is set
    std::thread m_thread;
};

} // namespace platform
