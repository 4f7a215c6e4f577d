#pragma once
// The class library's data exchange for integer fields of dialogs: the text of an edit read as
// an integer under a range check. A text that is not an integer, or an integer outside the
// range, is refused with the standard message (warning icon) and the old value stays, so that
// the dialog stays open on that field.

#include "system/types.h"

#include <optional>
#include <string_view>

namespace platform {

// String ids, in the current string table, of the standard messages.
struct RangeCheckTexts {
    UINT notInteger = 0; // "Please enter an integer."
    UINT outOfRange = 0; // "Please enter an integer between %d and %d."
    UINT caption = 0;
};

// The integer the text holds: an optional sign and decimal digits, blanks around them allowed;
// none for any other text and for a number beyond 32 bits.
std::optional<int> parseInteger(std::u16string_view text);

// True, with value set, when the text is an integer in minimum..maximum. Otherwise the standard
// message is shown over the owner, value keeps what it held, and the result is false.
bool exchangeInteger(HWND owner, std::u16string_view text, int minimum, int maximum, int& value,
    const RangeCheckTexts& texts);

} // namespace platform
