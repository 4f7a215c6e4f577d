// Arbitrary text into the Hershey font reader of the font generator: it must end, read only
// what it is given, and give back glyphs whose strokes hold only points of their records.

#include "HersheyFont.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto font = fontgen::ParseHersheyFont(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!font)
        return 0;
    std::size_t points = 0;
    for (const auto& glyph : *font) {
        for (const auto& stroke : glyph.strokes)
            points += stroke.size();
    }
    // Every point takes two characters of the input.
    if (points * 2 > size)
        std::abort();
    return 0;
}
