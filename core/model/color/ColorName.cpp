/*
 * Cuts a name to fit a thread record without leaving half of a double-byte character at its end.
 */
#include "model/color/ColorName.h"

#include "system/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

} // namespace

std::size_t WholeCharacterPrefix(std::string_view text, std::size_t maxBytes)
{
    const std::size_t limit = std::min(text.size(), maxBytes);
    if (platform::ansiCodePage() != platform::CODE_PAGE_JAPANESE)
        return limit;
    std::size_t end = 0;
    while (end < limit) {
        const std::size_t length = IsShiftJisLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        // With a limit of 30, a double-byte character starting at byte 29 would end at 31, so the
        // prefix stops at 29.
        if (end + length > limit)
            break;
        end += length;
    }
    return end;
}

void SetColorName(tagColorData& color, std::string_view name)
{
    // Clearing all 32 bytes keeps the name NUL-terminated and stops remains of a longer old name
    // from affecting record comparison.
    std::memset(color.name, 0, COLOR_NAME_SIZE);
    const std::size_t length = WholeCharacterPrefix(name, COLOR_NAME_MAX_BYTES);
    // An empty view may have no bytes behind it at all.
    if (length != 0)
        std::memcpy(color.name, name.data(), length);
}
