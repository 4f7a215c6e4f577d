#pragma once
// What the transfer dialogs do with the machine on a device-interface notice.

#include "system/types.h"

struct tagMachineLinkExports;

// The machine that answers on the open handle stays (one that names another machine id is
// still the one opened for the expected id); otherwise the handle is closed and the machine of
// the id opened again, a machine of another id shown as not supported to the owner. The handle
// to use from now on, 0 for none.
HANDLE ReconnectMachine(const tagMachineLinkExports& library, HANDLE device, BYTE machineId, HWND owner);
