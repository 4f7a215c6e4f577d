#pragma once
// A lock named across threads and processes of the user: a lock file in the runtime folder,
// locked with an open-file-description lock on a description opened for each acquisition, so
// threads of one process exclude each other as processes do. The kernel drops the lock when its
// holder dies, and the next waiter simply acquires it. Not recursive: a thread that already
// holds the lock and acquires it again waits for itself.

#include "system/Clock.h"

#include <optional>
#include <string>

namespace platform {

class NamedLock {
public:
    // Holding the lock; destroying the hold releases it.
    class Hold {
    public:
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        friend class NamedLock;
        explicit Hold(int fd) : m_fd(fd) {}
        int m_fd = -1;
    };

    // name is a plain file name: no '/', not "." or "..".
    explicit NamedLock(std::string name);

    const std::string& name() const { return m_name; }

    enum class Failure {
        Busy, // another holder kept it for the whole time
        Unusable, // a bad name, no runtime folder, or the lock file cannot be opened or locked
    };

    // Waits at most timeout, polling through the current clock; WAIT_FOREVER blocks until the
    // lock is free. Nothing when the time ran out or the lock file cannot be used; failure
    // tells which.
    std::optional<Hold> acquire(Milliseconds timeout, Failure* failure = nullptr) const;

private:
    std::string m_name;
};

} // namespace platform
