#pragma once
// The messages between a device socket's client (DeviceSocketProvider) and the program that
// serves the device. Each message is one packet of a SOCK_SEQPACKET Unix socket; every integer
// is little-endian.
//
//   request: u8 kind, then
//     control: u32 code, u8 input size, u8 output size, the input bytes
//     write:   the bytes to write
//     read:    u32 bytes wanted
//   reply: u8 1 (done) or 0 (failed), then when done
//     control: exactly the output size in bytes
//     write:   u32 bytes moved, at most those written
//     read:    the bytes read, at most those wanted
//
// Both sides decode what they receive as untrusted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

constexpr std::size_t DEVICE_WIRE_MAX_CONTROL = 64; // input or output bytes of a control request
constexpr std::size_t DEVICE_WIRE_MAX_TRANSFER = 4096; // bytes of one bulk transfer
constexpr std::size_t DEVICE_WIRE_MAX_MESSAGE = 16 + DEVICE_WIRE_MAX_TRANSFER;

struct DeviceRequest {
    enum class Kind : std::uint8_t { Control = 1, Write = 2, Read = 3 };

    Kind kind = Kind::Control;
    std::uint32_t code = 0; // control
    std::uint32_t size = 0; // control: output bytes wanted; read: bytes wanted
    std::vector<std::uint8_t> data; // control input, or the bytes to write
};

// Nothing for a request past the limits.
std::optional<std::vector<std::uint8_t>> encodeDeviceRequest(const DeviceRequest& request);
std::optional<DeviceRequest> decodeDeviceRequest(std::span<const std::uint8_t> message);

struct DeviceReply {
    bool done = false;
    std::vector<std::uint8_t> data; // control output or bytes read
    std::uint32_t moved = 0; // write
};

std::vector<std::uint8_t> encodeDeviceReply(const DeviceRequest& request, const DeviceReply& reply);
// Nothing when the message does not answer this request.
std::optional<DeviceReply> decodeDeviceReply(const DeviceRequest& request, std::span<const std::uint8_t> message);

} // namespace platform
