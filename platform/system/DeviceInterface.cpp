/*
 * Ties the current provider to the process's handle table: the provider opens the device, the
 * table owns it under HandleType::Device, and lookup and close ask for that same type.
 */
#include "system/DeviceInterface.h"

#include "system/HandleTable.h"

namespace platform {

HANDLE openDevice(std::string_view classGuid, unsigned index)
{
    const auto provider = currentDeviceProvider();
    std::shared_ptr<DeviceConnection> device = provider ? provider->open(classGuid, index) : nullptr;
    if (!device)
        return 0;
    return handles().open(std::move(device), HandleType::Device);
}

std::shared_ptr<DeviceConnection> lookupDevice(HANDLE device)
{
    return handles().lookup<DeviceConnection>(device, HandleType::Device);
}

bool closeDevice(HANDLE device)
{
    return handles().close(device, HandleType::Device);
}

} // namespace platform
