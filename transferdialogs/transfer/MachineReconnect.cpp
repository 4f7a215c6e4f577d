/*
 * Keeps a handle whose machine still answers, and otherwise closes it and asks for the machine of
 * the expected id once more.
 */
#include "transfer/MachineReconnect.h"

#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "resource/FerrydeskStrings.h"
#include "desktop/MessageBoxes.h"
#include "system/DeviceInterface.h"

namespace {

constexpr UINT IDS_UNSUPPORTED_MACHINE = 12502;

} // namespace

HANDLE ReconnectMachine(const tagMachineLinkExports& library, HANDLE device, BYTE machineId, HWND owner)
{
    if (!library.GetConnectedDevice || !library.GetMachineType)
        return device;
    if (device) {
        const int type = library.GetMachineType(device, nullptr);
        if (type == COMM_OK || type == COMM_UNSUPPORTED_MACHINE)
            return device;
        platform::closeDevice(device);
    }
    BYTE info[MACHINE_DEVICE_INFO_SIZE] = {};
    int state = MACHINE_SCAN_NONE;
    // The old handle is closed by now or was 0. INVALID_HANDLE_VALUE is turned into 0 below, so
    // that 0 is the one value for no machine.
    const HANDLE opened = library.GetConnectedDevice(info, MACHINE_LOCK_INFINITE, &state, machineId);
    if (state == MACHINE_SCAN_OTHER)
        platform::showStringMessage(
            owner, IDS_UNSUPPORTED_MACHINE, IDS_CAPTION_CONFIRM, platform::MessageIcon::Information);
    return opened == INVALID_HANDLE_VALUE ? 0 : opened;
}
