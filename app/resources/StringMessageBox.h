#pragma once
// A message box whose text and caption come from the current string table, logged with the
// text's id.

#include "desktop/MessageBoxes.h"
#include "system/types.h"

int ShowStringMessage(HWND owner, UINT textId, UINT captionId, platform::MessageIcon icon,
    platform::MessageButtons buttons = platform::MessageButtons::Ok);
