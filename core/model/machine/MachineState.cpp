#include "model/machine/MachineState.h"

#include "model/machine/MachineLink.h"

#include <iterator>

namespace {

// State types 1 to 9 decide by themselves.
constexpr int BY_TYPE[] = {
    0, MACHINE_BUSY, MACHINE_FAULT, MACHINE_BUSY, MACHINE_SEWING, MACHINE_BUSY, MACHINE_BUSY, MACHINE_OCCUPIED,
    MACHINE_WINDING, MACHINE_BUSY,
};

// For type 0 and 10 and above the kind decides; kinds 5 and 6 are not in the codes' order.
constexpr int BY_KIND[] = {
    MACHINE_ERROR, MACHINE_LOCKED, MACHINE_MESSAGE_SHOWN, MACHINE_HELP_OPEN, MACHINE_SETTINGS_OPEN,
    MACHINE_FILE_BUSY, MACHINE_DIALOG_OPEN,
};

} // namespace

int MachineStateToStatus(BYTE type, BYTE kind)
{
    if (type >= 1 && type < std::size(BY_TYPE))
        return BY_TYPE[type];
    return kind < std::size(BY_KIND) ? BY_KIND[kind] : MACHINE_ERROR;
}
