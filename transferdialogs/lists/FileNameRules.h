#pragma once
// The file-name rules of every list of the transfer dialogs: which files a list mode shows,
// the side file beside a design, and the names the machine and the disks accept.

#include "system/types.h"

#include <string>
#include <string_view>

constexpr int LIST_MODE_DESIGNS = 0; // ".svd", ".svd+", ".svp"
constexpr int LIST_MODE_STITCH_PATTERNS = 1; // ".stx"
constexpr int LIST_MODE_ORD = 2; // ".ord+"

// Without the white space at both ends.
std::u16string_view Trimmed(std::u16string_view name);
// From the last full stop to the end, lower-cased; empty without a full stop.
std::u16string GetExtension(std::u16string_view name);
// The name's extension belongs to the list mode.
bool IsListedFile(int listMode, std::u16string_view name);
// The name with its extension replaced by its side file's; empty for a name without one.
std::u16string GetSideFileName(std::u16string_view name);

// None of \ / : * ? " < > |.
bool HasValidChars(std::u16string_view name);
// The stem before the first full stop is no device name (AUX, CON, NUL, PRN, COM1-9, LPT1-9).
bool IsNotReservedName(std::u16string_view name);
// 0, or the string id of the first rule the name breaks.
UINT ValidateName(std::u16string_view name);
