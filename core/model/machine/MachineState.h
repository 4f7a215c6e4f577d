#pragma once
// The machine's state as a result code, shared by the machine link library and the transfer
// dialogs so that both read a state the same way.

#include "system/types.h"

// The result code of a machine that refused: reply byte 2 (the state type) and byte 3 (its kind).
int MachineStateToStatus(BYTE type, BYTE kind);
