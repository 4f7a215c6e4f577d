#pragma once
// The default device provider: the devices of a class are the Unix sockets (SOCK_SEQPACKET) in
// the class folder, enumerated in the order of their names. A socket file that nobody serves
// any more is stale: its index fails to open and the next index is still there. Only a class
// folder private to the user is looked at, and only a server of the same user is talked to.

#include "system/Clock.h"
#include "system/DeviceProvider.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// How long a request waits for its reply before the exchange counts as broken (on the clock).
inline constexpr Milliseconds DEVICE_REPLY_TIMEOUT{30000};

class DeviceSocketProvider final : public DeviceProvider {
public:
    std::unique_ptr<DeviceConnection> open(std::string_view classGuid, unsigned index) override;

    // The device sockets of the class, in enumeration order.
    static std::vector<std::filesystem::path> devices(std::string_view classGuid);
};

// Whether name can name a device socket: 1 to 64 of A-Z a-z 0-9 . _ -, not starting with '.'.
bool isDeviceName(std::string_view name);

// Whether the device socket `name` of the class accepts a connection now (one that is closed
// at once).
bool isServedDevice(std::string_view classGuid, std::string_view name);

// The serving side: a listening socket for the device `name` of the class (close-on-exec), or
// -1. A stale socket file of that name is replaced; a served one is left alone (-1). The
// socket file appears under its name only once it accepts connections.
int listenAsDevice(std::string_view classGuid, std::string_view name);

} // namespace platform
