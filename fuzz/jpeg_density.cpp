// Feeds arbitrary bytes to the JPEG header reader of the design view. A refused header leaves no
// size behind; an accepted one gives sizes that are never negative.

#include "desktop/view/JpegDensity.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int x = -1;
    int y = -1;
    const bool read = ReadJpegDensity(std::span<const std::uint8_t>(data, size), x, y);
    if (!read && (x != 0 || y != 0))
        __builtin_trap();
    if (read && (x < 0 || y < 0))
        __builtin_trap();
    return 0;
}
