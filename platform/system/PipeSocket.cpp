/*
 * Builds a Unix socket address from a path, and compares the user id the kernel holds for a
 * connected peer with this process's own.
 */
#include "system/PipeSocket_p.h"

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

std::optional<sockaddr_un> pipeSocketAddress(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // The terminating NUL must fit too, so the longest path is one byte shorter than sun_path.
    if (text.empty() || text.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

bool pipePeerIsOwnUser(int fd)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer)
        return false;
    return peer.uid == ::getuid();
}

} // namespace platform
