#pragma once
// Moving one packet of the device wire (DeviceWire.h) over a SOCK_SEQPACKET socket, for both
// ends: the device socket provider and the program that serves the device.

#include <cstdint>
#include <span>
#include <sys/types.h>

namespace platform {

// Sends the packet, retrying when interrupted and never raising SIGPIPE; false unless it went
// out whole.
bool sendDevicePacket(int fd, std::span<const std::uint8_t> packet);

enum class PacketWait : std::uint8_t { Wait, DontWait };

// Receives one packet into buffer, retrying when interrupted: its length, 0 when the peer has
// closed, or -1 with errno set (EAGAIN when DontWait finds none waiting; EMSGSIZE for a packet
// the buffer could not hold whole).
ssize_t receiveDevicePacket(int fd, std::span<std::uint8_t> buffer, PacketWait wait);

} // namespace platform
