#pragma once
// Numbers laid out by the colour dialogs' printf patterns ("%02d", "%3d", "   %2d / %2d  ").

#include <string>

// format holds one or two "%d" directives of printf, filled from first and second.
std::u16string NumberText(const char* format, int first, int second = 0);
