#pragma once
// The colours of the desktop's look that the system's controls draw with.

#include "system/types.h"

namespace platform {

enum class SystemColor { Window, WindowText, Highlight, HighlightText, ButtonFace, Shadow };

COLORREF systemColor(SystemColor color);

} // namespace platform
