#pragma once
// Arrival and removal notices of volumes, posted to registered windows. One watcher per
// process follows the current provider's change signal while any registration exists.

#include "system/Clock.h"
#include "system/DeviceNotifier.h"
#include "system/Volume.h"

#include <vector>

namespace platform {

// The payload of DEVICE_CHANGE_MESSAGE for volumes (wParam DEVICE_ARRIVED or DEVICE_REMOVED);
// device-interface notices carry a DeviceNotice instead.
struct VolumeNotice {
    std::vector<VolumeId> volumes;
};

// How long a change of the mount table settles before the table is read again: one plug-in
// mounts several file systems in a row.
constexpr Milliseconds VOLUME_SETTLE_TIME{250};

// Registers the window for volume notices: the notification handle, or 0 for a null window.
// The watcher follows the provider that was current when the first registration started it,
// from the volumes present then.
HANDLE registerVolumeNotification(HWND window);
// False unless the handle was a registration.
bool unregisterVolumeNotification(HANDLE notification);

} // namespace platform
