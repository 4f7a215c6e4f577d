#pragma once
// Whether the machine may open a written file ready to sew: its state type and kind, read
// before the write.

#include "system/types.h"

#include <optional>

struct tagMachineLinkExports;

// 0 when type 0 with kind 0 (ready); else the code the error box shows. Types of 10 or more and
// kinds above 6 are no state the machine reports, so they give the plain machine error.
int ReadyStateStatus(BYTE type, BYTE kind);
// Asks for the type and then the kind: nothing when either query fails, else ReadyStateStatus.
std::optional<int> QueryReadyStatus(const tagMachineLinkExports& library, HANDLE device);
