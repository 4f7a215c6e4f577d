/*
 * Opens the class's devices by index and asks each to identify itself over a short-lived channel
 * until one matches. Rejected devices are closed within the scan, so at most one handle leaves it
 * open.
 */
#include "machinelink/MachineInterface.h"

#include "machinelink/MachineChannel.h"
#include "model/machine/MachineLink.h"
#include "system/DeviceInterface.h"

namespace {

constexpr int SCANNED_INDEXES = 127;

} // namespace

HANDLE OpenMachineInterface(int memberIndex)
{
    // A negative index would become a very large unsigned number, so it is answered here.
    if (memberIndex < 0)
        return 0;
    return platform::openDevice(GUID_DEVINTERFACE_SEWING_MACHINE, unsigned(memberIndex));
}

HANDLE FindMachine(BYTE expectedId, BYTE* info, bool* anotherMachine)
{
    *anotherMachine = false;
    // A gap (a device gone, a stale socket) does not end the scan.
    for (int index = 0; index < SCANNED_INDEXES; ++index) {
        const HANDLE device = OpenMachineInterface(index);
        if (!device)
            continue;
        CMachineChannel channel;
        channel.Attach(device);
        if (channel.Identify(expectedId, info))
            return device;
        if (channel.Status() == COMM_UNSUPPORTED_MACHINE)
            *anotherMachine = true;
        platform::closeDevice(device);
    }
    return 0;
}
