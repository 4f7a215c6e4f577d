/*
 * Cuts the text at its first NUL, converts it into a temporary string and copies that into an
 * array the caller owns.
 */
#include "model/text/AnsiToWideNew.h"

#include "system/CodePage.h"

#include <algorithm>
#include <string_view>

std::unique_ptr<char16_t[]> AnsiToWideNew(std::span<const char> text)
{
    const auto end = std::find(text.begin(), text.end(), '\0');
    const std::string_view bytes(text.data(), std::size_t(end - text.begin()));
    const auto wide = platform::toUtf16(platform::ansiCodePage(), bytes, platform::Conversion::Lossy);
    // Only a failed conversion gives null; empty text gives a buffer holding just the terminator.
    if (!wide)
        return nullptr;
    auto buffer = std::make_unique<char16_t[]>(wide->size() + 1); // zero-filled: terminated
    std::copy(wide->begin(), wide->end(), buffer.get());
    return buffer;
}

std::unique_ptr<char16_t[]> AnsiToWideNew(std::span<const std::uint8_t> text)
{
    return AnsiToWideNew(std::span<const char>(reinterpret_cast<const char*>(text.data()), text.size()));
}
