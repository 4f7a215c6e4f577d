/*
 * Moves one whole packet per call, starting again after a signal and treating a cut packet as a
 * failure.
 */
#include "system/DevicePacket.h"

#include <cerrno>
#include <sys/socket.h>

namespace platform {

bool sendDevicePacket(int fd, std::span<const std::uint8_t> packet)
{
    ssize_t sent;
    do {
        sent = ::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == ssize_t(packet.size());
}

ssize_t receiveDevicePacket(int fd, std::span<std::uint8_t> buffer, PacketWait wait)
{
    iovec part{buffer.data(), buffer.size()};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    ssize_t got;
    do {
        got = ::recvmsg(fd, &header, (wait == PacketWait::DontWait ? MSG_DONTWAIT : 0) | MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    // recvmsg reports success even when it drops the end of a packet, and only the flags tell: 10
    // bytes sent into an 8-byte buffer give 8 with MSG_TRUNC.
    if (got > 0 && (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC))) {
        errno = EMSGSIZE;
        return -1;
    }
    return got;
}

} // namespace platform
