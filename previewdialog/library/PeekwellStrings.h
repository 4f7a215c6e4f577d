#pragma once
// The library's own string table: the panel's texts (10001-10022) and the texts the dialog
// holds inline, in the library's reserved range.

#include "desktop/Strings.h"

enum : UINT {
    PEEKWELL_TEXT_PREVIEW = platform::PEEKWELL_INLINE_IDS_FIRST, // the check box
    PEEKWELL_TEXT_PATH_TOO_LONG,
};

// English, with a language library's texts once one is loaded.
platform::Strings& PeekwellStrings();
