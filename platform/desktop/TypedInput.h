#pragma once
// Keys and characters posted to a window, as the on-screen keyboards and the dialogs type: they
// arrive by the keyboard's path (Window::onKey, Window::onChar), in order with other messages.

#include "system/types.h"

namespace platform {

constexpr UINT MESSAGE_KEY_DOWN = 0x0100; // wParam the key code (KeyCodes.h), lParam 0
constexpr UINT MESSAGE_CHAR = 0x0102; // wParam one UTF-16 unit, lParam 0

// False when there is no such window.
bool postKeyDown(HWND window, UINT key);
bool postChar(HWND window, char16_t unit);

} // namespace platform
