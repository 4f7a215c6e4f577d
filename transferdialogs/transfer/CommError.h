#pragma once
// The communication error box: the message of a result code of the machine link or of the
// transfer worker, under "Communication Error".

#include "system/types.h"

// The string of the code's message, 0 for the codes that show nothing.
UINT CommErrorStringId(int code);
// Shows the code's message to the parent window; 1 when nothing is shown (codes 0, 4 and 13, or
// a parent that is no window), else the box's answer.
int ShowCommError(HWND parent, int code);
