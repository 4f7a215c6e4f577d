/*
 * Prints the numbers into a 64-byte buffer, cutting longer text; a printf error gives an empty
 * string.
 */
#include "colors/NumberText.h"

#include "system/Utf16.h"

#include <cstdio>

std::u16string NumberText(const char* format, int first, int second)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, first, second);
    if (length < 0)
        return {};
    return platform::utf8ToUtf16(text);
}
