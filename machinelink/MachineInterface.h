#pragma once
// Finding the machine among the device interfaces of its class.

#include "system/types.h"

#include <cstdint>

// Opens the present device interface of the machine's class with that index; 0 when there is
// none or it cannot be opened.
HANDLE OpenMachineInterface(int memberIndex);

// The scan over the indexes 0..126: the first device that identifies with expectedId (its
// handle belongs to the caller; info, when given, receives its device information). 0 when none
// does; anotherMachine then tells whether some device answered with another id or refused.
HANDLE FindMachine(BYTE expectedId, BYTE* info, bool* anotherMachine);
