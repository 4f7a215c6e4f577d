/*
 * Wraps a key code or a UTF-16 unit in a message that Window::handleMessage() passes to onKey() or
 * offerChar().
 */
#include "desktop/TypedInput.h"

#include "system/MessageWindow.h"

namespace platform {

bool postKeyDown(HWND window, UINT key) { return postMessage(window, Message(MESSAGE_KEY_DOWN, key, 0)); }

bool postChar(HWND window, char16_t unit) { return postMessage(window, Message(MESSAGE_CHAR, unit, 0)); }

} // namespace platform
