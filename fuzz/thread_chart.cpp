// Feeds arbitrary bytes to the thread chart reader.

#include "model/color/ThreadChart.h"
#include "model/color/ThreadMakerTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Traps if a parsed thread has a maker id past the table, or a name that could run beyond 30
// characters because bytes 30 and 31 are not zero.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto threads = ParseThreadChart({reinterpret_cast<const char*>(data), size});
    for (const tagColorData& thread : threads) {
        if (thread.makerId >= THREAD_MAKER_COUNT || thread.name[30] != 0 || thread.name[31] != 0)
            __builtin_trap();
    }
    return 0;
}
