#pragma once
// The lettering that the letter tools hand to the main frame with WM_INSERT_LETTERING.

#include "system/types.h"

#include <memory>

class CEmbCompData;

// The payload of WM_INSERT_LETTERING: the frame moves the node out of it. A message that is
// never delivered frees the node with its payload.
struct tagInsertLettering {
    std::unique_ptr<CEmbCompData> node;
};

// Posts the node to the frame's window; false when there is no such window (the node is freed).
bool PostInsertLettering(HWND frame, std::unique_ptr<CEmbCompData> node, LPARAM source);
