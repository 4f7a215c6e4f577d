#pragma once
// Device handles: an open device of the current provider, named by a handle of the process's
// handle table.

#include "system/DeviceProvider.h"
#include "system/types.h"

#include <memory>
#include <string_view>

namespace platform {

// Opens the device at index among the present devices of the class; 0 when there is none or it
// cannot be opened. Several handles may be open to one device at once.
HANDLE openDevice(std::string_view classGuid, unsigned index);

// The open device behind a handle; null for a null, closed, stale or foreign handle.
std::shared_ptr<DeviceConnection> lookupDevice(HANDLE device);

// Closes the handle; false unless it was an open device handle.
bool closeDevice(HANDLE device);

} // namespace platform
