// Feeds arbitrary bytes to the bitmap reader; what reads is drawn, written and read again.

#include "bitmap/Dib.h"
#include "testing/RecordingSurface.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDib dib;
    if (!dib.Read(std::span<const std::uint8_t>(data, size))) {
        if (!dib.IsEmpty())
            __builtin_trap();
        return 0;
    }
    // The surface is smaller than the drawing: from (-3, 2) at 60 by 40 it reaches x 57 and y 42,
    // past the left, right and bottom edges.
    testing_support::CountingSurface dc(48, 32);
    dc.setMappingMode(platform::MappingMode::Pixel);
    if (!dib.Draw(dc, -3, 2, 60, 40))
        __builtin_trap();
    std::vector<std::uint8_t> written;
    if (!dib.Write(written))
        __builtin_trap();
    CDib again;
    // Only the dimensions are compared, not the pixels.
    if (!again.Read(written) || again.Width() != dib.Width() || again.Height() != dib.Height())
        __builtin_trap();
    return 0;
}
