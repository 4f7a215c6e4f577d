#pragma once
// The editor's private window messages that its workers send and post.

#include "system/types.h"

// wParam 1 and lParam 1 machine opened / 0 not found (after a connect); wParam 2 a volume came
// or went.
constexpr UINT WM_DEVICES_CHANGED = 0x1421;
// wParam 1 a machine transfer starts, 0 it ended.
constexpr UINT WM_MACHINE_BUSY = 0x1451;
// Sent: the block the machine offers for conversion, valid during the call (wParam the data,
// lParam its length; the payload owns the bytes).
constexpr UINT WM_CONVERT_AND_RETURN = 0x1453;

// From the design list to the edit view. Sent: the list positions to select (lParam their
// count; the payload a std::vector<int> of them, none for a count of 0).
constexpr UINT WM_SELECT_PATTERNS = 0x1501;
// Sent: the selected designs move before the list position in wParam.
constexpr UINT WM_DROP_PATTERN = 0x1502;

// Sent by the custom colour dialog to the window that opened it after each change: the user
// colour file was read or rewritten (lParam the list item to show, or -1).
constexpr UINT WM_CUSTOM_COLORS_CHANGED = 0x1411;
