/*
 * Moves bytes over a non-blocking stream socket, calling recv or send first and waiting only when
 * the kernel has no data or no room. Both directions wait in waitReady, which watches the socket
 * and the optional stop event together. The idle timeout starts afresh with each wait, so it
 * bounds silence and not the whole transfer. The object owns its descriptor and closes it when
 * destroyed.
 */
#include "system/PipeConnection.h"

#include "system/Event.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t READ_CHUNK = 64 * 1024;

} // namespace

PipeConnection::PipeConnection(int fd) : m_fd(fd) {}

PipeConnection::~PipeConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int PipeConnection::waitReady(short events, Event* stop, Milliseconds timeout, bool& stopped)
{
    pollfd fds[2] = {{m_fd, events, 0}, {stop ? stop->fd() : -1, POLLIN, 0}};
    if (stop && !stop->valid())
        return -1;
    const std::span<pollfd> items(fds, stop ? 2 : 1);
    Clock& clock = currentClock();
    // Fixed once before the loop, so that repeated polls share one timeout.
    const Clock::TimePoint deadline = deadlineAfter(clock.now(), timeout);
    for (;;) {
        const int ready = clock.poll(items, timeLeft(clock, deadline));
        if (ready < 0)
            return -1;
        if (ready == 0)
            return 0;
        // The stop event is looked at, not consumed: its owner still sees it.
        if (stop && (fds[1].revents & POLLIN)) {
            // The return value 0 also means a time-out, so this flag tells the two apart. Stop
            // wins when the socket is ready too.
            stopped = true;
            return 0;
        }
        if (fds[0].revents & POLLNVAL)
            return -1;
        // Hang-up and error bits count as ready as well; the caller's next recv or send then finds
        // out what happened.
        if (fds[0].revents)
            return 1;
    }
}

// Bytes already in the vector count towards limit. With a limit of 10 and 10 bytes held, one more
// byte gives TooLarge, while a closed stream gives Complete.
PipeReadResult PipeConnection::readToEnd(std::vector<std::uint8_t>& bytes, std::size_t limit, Event* stop,
                                         Milliseconds idleTimeout)
{
    for (;;) {
        ssize_t r = 0;
        int error = 0;
        if (bytes.size() >= limit) {
            // Full: only the end of the stream may follow.
            std::uint8_t probe = 0;
            r = ::recv(m_fd, &probe, 1, 0);
            error = errno;
            if (r > 0)
                return PipeReadResult::TooLarge;
        } else {
            const std::size_t room = std::min(READ_CHUNK, limit - bytes.size());
            const std::size_t before = bytes.size();
            // The vector grows geometrically; only what was read is kept.
            bytes.resize(before + room);
            r = ::recv(m_fd, bytes.data() + before, room, 0);
            // Saved at once, since the resize below could change errno.
            error = errno;
            // A failed recv returns -1, which max turns into 0, so the vector goes back to its
            // earlier size.
            bytes.resize(before + std::size_t(std::max<ssize_t>(r, 0)));
            if (r > 0)
                continue;
        }
        if (r == 0)
            return PipeReadResult::Complete;
        if (error == EINTR)
            continue;
        if (error != EAGAIN && error != EWOULDBLOCK)
            return PipeReadResult::Failed;
        bool stopped = false;
        const int ready = waitReady(POLLIN, stop, idleTimeout, stopped);
        if (ready < 0)
            return PipeReadResult::Failed;
        if (ready == 0)
            return stopped ? PipeReadResult::Stopped : PipeReadResult::TimedOut;
    }
}

bool PipeConnection::writeAll(std::span<const std::uint8_t> bytes, Event* stop, Milliseconds idleTimeout)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // MSG_NOSIGNAL turns a reader that has gone away into an EPIPE error; otherwise SIGPIPE
        // would by default end the process. send may take just part of the bytes, hence the loop.
        const ssize_t r = ::send(m_fd, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (r > 0) {
            written += std::size_t(r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        bool stopped = false;
        // Time-out, stop and failure all end here. Bytes sent before that are not taken back, so
        // false does not mean the reader got nothing.
        if (waitReady(POLLOUT, stop, idleTimeout, stopped) != 1)
            return false;
    }
    return true;
}

void PipeConnection::finish()
{
    ::shutdown(m_fd, SHUT_WR);
}

} // namespace platform
