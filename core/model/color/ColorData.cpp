/*
 * Converts a record's fixed-size name to UTF-16, bounding its length before the conversion.
 */
#include "model/color/ColorData.h"

#include "system/CodePage.h"

#include <cstring>
#include <string_view>

std::u16string ThreadNameOf(const tagColorData& thread)
{
    return platform::ansiToUtf16(std::string_view(thread.name, strnlen(thread.name, COLOR_NAME_SIZE)));
}
