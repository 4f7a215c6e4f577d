// Arbitrary bytes as the kernel's mount table. Every decoded field comes from one line of the
// input and escapes only shrink it, so no field can be longer than the input.

#include "system/MountInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = platform::parseMountInfo(text);
    if (entries.size() > size / 12 + 1)
        __builtin_trap();
    for (const platform::MountEntry& entry : entries) {
        if (entry.root.size() + entry.mountPath.size() + entry.fileSystem.size() + entry.source.size() > size)
            __builtin_trap();
    }
    return 0;
}
