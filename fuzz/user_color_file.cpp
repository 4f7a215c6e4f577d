// Feeds arbitrary bytes to the user colour file reader.

#include "model/color/UserColorFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<tagColorData> colors;
    const bool read = ParseUserColors({data, size}, colors);
    if (colors.size() > std::size_t(CUSTOM_COLOR_MAX) || (!read && !colors.empty()))
        __builtin_trap();
    return 0;
}
