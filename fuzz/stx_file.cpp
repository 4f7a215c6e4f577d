// Feeds arbitrary bytes to the stitch-pattern reader and draws what it reads at both scales.

#include "stx/StxFile.h"
#include "testing/RecordingSurface.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CStxFile stx;
    if (!stx.ReadFromMemory(data, UINT(size))) {
        if (!stx.Points().empty())
            __builtin_trap();
        return 0;
    }
    if (stx.Points().empty() || stx.GetWidth() < 1 || stx.GetLength() < 1)
        __builtin_trap();
    for (const POINT& p : stx.Points()) {
        if (p.y > (1 << 30) || p.y < -(1 << 30))
            __builtin_trap();
    }
    testing_support::CountingSurface dc;
    stx.Draw(dc, 0, 100, 50);
    stx.m_scalePercent = STX_PREVIEW_SCALE;
    stx.Draw(dc, 0, 100, 50);
    return 0;
}
