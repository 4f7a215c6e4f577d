#pragma once
// Device interfaces behind a provider: the provider finds the devices of a class by index and
// opens them; an open device takes control requests and bulk transfers. The default provider
// reaches devices over Unix sockets (DeviceSocketProvider); tests put an in-process one in its
// place.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// One open device. Each call runs synchronously on the caller's thread; a connection may be
// used from one thread at a time.
class DeviceConnection {
public:
    virtual ~DeviceConnection() = default;
    // A control request; false when it did not complete. A request without buffers passes two
    // empty spans. The bytes the device returns fill output from its start.
    virtual bool control(std::uint32_t code, std::span<const std::uint8_t> input, std::span<std::uint8_t> output) = 0;
    // A bulk transfer: the bytes moved, which may be fewer than asked; nothing when it failed.
    virtual std::optional<std::size_t> write(std::span<const std::uint8_t> data) = 0;
    virtual std::optional<std::size_t> read(std::span<std::uint8_t> buffer) = 0;
};

class DeviceProvider {
public:
    virtual ~DeviceProvider() = default;
    // The present device at index in the provider's stable order, opened; null when there is
    // none or it cannot be opened.
    virtual std::unique_ptr<DeviceConnection> open(std::string_view classGuid, unsigned index) = 0;
};

// The process's provider: the socket provider unless another has been put in its place.
std::shared_ptr<DeviceProvider> currentDeviceProvider();

// Puts a provider in place for the guard's lifetime (tests).
class ScopedDeviceProvider {
public:
    explicit ScopedDeviceProvider(std::shared_ptr<DeviceProvider> provider);
    ~ScopedDeviceProvider();
    ScopedDeviceProvider(const ScopedDeviceProvider&) = delete;
    ScopedDeviceProvider& operator=(const ScopedDeviceProvider&) = delete;

private:
    std::shared_ptr<DeviceProvider> m_previous;
};

} // namespace platform
