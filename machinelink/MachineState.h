#pragma once

#include "system/types.h"

// The result code of a machine that refused: reply byte 2 (the state type) and byte 3 (its kind).
int MachineStateToStatus(BYTE type, BYTE kind);
