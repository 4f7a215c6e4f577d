#pragma once
// The system's key codes for Qt's keys.

#include "system/types.h"

namespace platform {

constexpr UINT KEY_BACK = 8;
constexpr UINT KEY_TAB = 9;
constexpr UINT KEY_RETURN = 13;
constexpr UINT KEY_SHIFT = 16;
constexpr UINT KEY_CONTROL = 17;
constexpr UINT KEY_ESCAPE = 27;
constexpr UINT KEY_SPACE = 32;
constexpr UINT KEY_PRIOR = 33;
constexpr UINT KEY_NEXT = 34;
constexpr UINT KEY_END = 35;
constexpr UINT KEY_HOME = 36;
constexpr UINT KEY_LEFT = 37;
constexpr UINT KEY_UP = 38;
constexpr UINT KEY_RIGHT = 39;
constexpr UINT KEY_DOWN = 40;
constexpr UINT KEY_INSERT = 45;
constexpr UINT KEY_DELETE = 46;
constexpr UINT KEY_F1 = 112;

// The code of a Qt key (Qt::Key), or 0 for a key without one.
UINT keyCodeOf(int qtKey);

} // namespace platform
