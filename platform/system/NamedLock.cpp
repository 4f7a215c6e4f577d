/*
 * Provides an exclusive lock between processes, built on one file per name in the runtime folder.
 * Each acquire opens the file anew, and the lock belongs to that open description, so two holds
 * within one process exclude each other too. The Hold owns the descriptor and with it the lock;
 * the file itself stays in place.
 */
#include "system/NamedLock.h"

#include "system/Paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// How often a timed wait tries again.
constexpr Milliseconds RETRY_INTERVAL{5};

// The name becomes part of one file name: a slash would lead into another folder, and a NUL would
// cut the path short.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name.size() <= 200 && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

// F_OFD_SETLK (no wait) or F_OFD_SETLKW on the whole file.
bool lockWhole(int fd, int command)
{
    // Zeroed start and length cover the file from its first byte to its end, however long; open
    // file description locks also require l_pid to be 0.
    struct flock region {};
    region.l_type = F_WRLCK;
    region.l_whence = SEEK_SET;
    int r;
    do {
        r = ::fcntl(fd, command, &region);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

} // namespace

NamedLock::Hold::Hold(Hold&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

NamedLock::Hold& NamedLock::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        // The source is left with -1, so its destructor does not close the descriptor taken here.
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

// Closing the only descriptor of the description releases its lock.
NamedLock::Hold::~Hold()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

NamedLock::NamedLock(std::string name) : m_name(std::move(name)) {}

std::optional<NamedLock::Hold> NamedLock::acquire(Milliseconds timeout, Failure* failure) const
{
    Failure ignored;
    Failure& why = failure ? *failure : ignored;
    // Stands for every early return below; only a passed deadline changes it to Busy.
    why = Failure::Unusable;
    const auto& runtime = processPaths().runtime;
    if (!isPlainName(m_name) || runtime.empty())
        return std::nullopt;
    const auto path = runtime / (m_name + ".lock");
    Hold hold(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (hold.m_fd < 0)
        return std::nullopt;

    if (timeout == WAIT_FOREVER) {
        if (!lockWhole(hold.m_fd, F_OFD_SETLKW))
            return std::nullopt;
        return hold;
    }
    Clock& clock = currentClock();
    const Clock::TimePoint deadline = deadlineAfter(clock.now(), timeout);
    for (;;) {
        if (lockWhole(hold.m_fd, F_OFD_SETLK))
            return hold;
        // These two mean that another holder has the lock; any other error would not go away by
        // waiting.
        if (errno != EAGAIN && errno != EACCES)
            return std::nullopt;
        const Milliseconds left = timeLeft(clock, deadline);
        // Checked after a try, so a zero timeout still makes one attempt.
        if (left <= Milliseconds::zero()) {
            why = Failure::Busy;
            return std::nullopt;
        }
        // With 2 ms left it sleeps 2, not 5, and then tries a last time.
        clock.sleep(std::min(left, RETRY_INTERVAL));
    }
}

} // namespace platform
