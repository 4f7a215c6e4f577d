/*
 * Reduces the machine's state type and kind to one status code.
 */
#include "write/ReadyCheck.h"

#include "model/machine/MachineLink.h"
#include "model/machine/MachineState.h"
#include "model/workers/UsbLibrary.h"

namespace {

constexpr BYTE FIRST_UNKNOWN_TYPE = 10;
constexpr BYTE LAST_KNOWN_KIND = 6;

} // namespace

int ReadyStateStatus(BYTE type, BYTE kind)
{
    if (type == 0 && kind == 0)
        return 0;
    // The kind limit holds only with type 0: (0, 7) gives MACHINE_ERROR, while (3, 7) goes on to
    // MachineStateToStatus.
    if (type >= FIRST_UNKNOWN_TYPE || (type == 0 && kind > LAST_KNOWN_KIND))
        return MACHINE_ERROR;
    return MachineStateToStatus(type, kind);
}

std::optional<int> QueryReadyStatus(const tagMachineLinkExports& library, HANDLE device)
{
    if (!library.GetStatus)
        return std::nullopt;
    BYTE type = 0;
    BYTE kind = 0;
    // A failed first query skips the second, and no status is derived from half an answer.
    if (library.GetStatus(device, MACHINE_QUERY_STATE_TYPE, &type) != COMM_OK
        || library.GetStatus(device, MACHINE_QUERY_STATE_KIND, &kind) != COMM_OK)
        return std::nullopt;
    return ReadyStateStatus(type, kind);
}
