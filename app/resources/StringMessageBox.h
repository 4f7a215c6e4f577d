#pragma once
// A message box whose text and caption come from the current string table, logged with the
// text's id.

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "system/types.h"

int ShowStringMessage(HWND owner, UINT textId, UINT captionId, platform::MessageIcon icon,
    platform::MessageButtons buttons = platform::MessageButtons::Ok);

// The same with the text's directives filled from the arguments.
int ShowFormattedMessage(HWND owner, UINT textId, std::initializer_list<platform::FormatArgument> arguments,
    UINT captionId, platform::MessageIcon icon);
