/*
 * Compares the user id the kernel reports for a connected socket's peer with this process's real
 * one.
 */
#include "system/SocketPeer_p.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

bool peerIsOwnUser(int fd)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer)
        return false;
    return peer.uid == ::getuid();
}

} // namespace platform
