/*
 * Turns a pipe name into a socket path below the runtime folder and connects to it, once or
 * repeatedly until a deadline. A connection is handed out only after peerIsOwnUser has accepted
 * the peer. The retry loop and the presence test are both built on the single attempt.
 */
#include "system/PipeClient.h"

#include "system/Event.h"
#include "system/Paths.h"
#include "system/PipeConnection.h"
#include "system/SocketPeer_p.h"
#include "system/SocketAddress_p.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr Milliseconds RETRY_INTERVAL{100};

} // namespace

std::optional<std::filesystem::path> pipePath(std::string_view name)
{
    // The name must stay one path component inside the pipes folder. An embedded NUL would cut the
    // path short once it is used as a C string.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos
        || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path path = processPaths().runtime / "pipes" / std::string(name);
    if (!unixSocketAddress(path))
        return std::nullopt;
    return path;
}

std::unique_ptr<PipeConnection> connectToPipe(std::string_view name, PipeConnectError* error)
{
    PipeConnectError ignored;
    PipeConnectError& result = error ? *error : ignored;
    // Set before the name is checked, so an unusable name also reports Missing.
    result = PipeConnectError::Missing;
    const auto path = pipePath(name);
    if (!path)
        return nullptr;
    const auto address = unixSocketAddress(*path);
    // The connection owns the descriptor from the start, so each early return below closes it.
    auto connection = std::make_unique<PipeConnection>(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (connection->fd() < 0) {
        result = PipeConnectError::Refused;
        return nullptr;
    }
    int r = 0;
    do {
        r = ::connect(connection->fd(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    } while (r != 0 && errno == EINTR);
    // On a non-blocking Unix socket a full backlog fails with EAGAIN, which becomes Refused: a
    // server does exist.
    if (r != 0) {
        // No socket file, or one that nobody listens on (left by a server that died).
        result = (errno == ENOENT || errno == ECONNREFUSED) ? PipeConnectError::Missing : PipeConnectError::Refused;
        return nullptr;
    }
    if (!peerIsOwnUser(connection->fd())) {
        result = PipeConnectError::Refused;
        return nullptr;
    }
    result = PipeConnectError::None;
    return connection;
}

std::unique_ptr<PipeConnection> connectToPipeWithin(std::string_view name, Milliseconds timeout, Event* stop,
                                                    PipeConnectError* error)
{
    Clock& clock = currentClock();
    const Clock::TimePoint deadline = deadlineAfter(clock.now(), timeout);
    for (;;) {
        // The attempt comes before the look at the time, so even a zero timeout tries once.
        if (auto connection = connectToPipe(name, error))
            return connection;
        const Milliseconds left = timeLeft(clock, deadline);
        if (left <= Milliseconds(0))
            return nullptr;
        // The last pause is cut to what is left: with 250 ms and instant attempts the pauses are
        // 100, 100 and 50, followed by one final attempt.
        const Milliseconds pause = std::min(left, RETRY_INTERVAL);
        if (stop) {
            // A look at the stop event that leaves it set.
            pollfd p{stop->fd(), POLLIN, 0};
            const int ready = clock.poll({&p, 1}, pause);
            // Either the stop event is set or the poll failed; zero means the pause passed and the
            // next attempt is due.
            if (ready != 0)
                return nullptr;
        } else {
            clock.sleep(pause);
        }
    }
}

bool isPipePresent(std::string_view name)
{
    return connectToPipe(name) != nullptr;
}

} // namespace platform
