#pragma once
// Arrival and removal notices of the devices of a class, posted to registered windows.
// One inotify instance per process watches the class folders while any registration exists.

#include "system/types.h"

#include <string>
#include <string_view>

namespace platform {

enum class DeviceChange { Arrived, Removed };

struct DeviceNotice {
    DeviceChange change = DeviceChange::Arrived;
    std::string classGuid;
    std::string device; // the device's name in its class folder
};

// The message posted to a registered window for each notice: wParam DEVICE_ARRIVED or
// DEVICE_REMOVED, the DeviceNotice as its payload. Posted from the notifier's thread.
constexpr UINT DEVICE_CHANGE_MESSAGE = 0x0219;
constexpr WPARAM DEVICE_ARRIVED = 0x8000;
constexpr WPARAM DEVICE_REMOVED = 0x8004;

// Registers the window for the class's notices: the notification handle, or 0 for a null
// window, a malformed class or a watch that cannot be set up.
HANDLE registerDeviceNotification(HWND window, std::string_view classGuid);
// False unless the handle was a registration.
bool unregisterDeviceNotification(HANDLE notification);

} // namespace platform
