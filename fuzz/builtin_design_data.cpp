// Arbitrary bytes as a data file of built-in designs. Every record read must lie inside the
// bytes, and its design must be the header, the tables and words its counts name, and one byte.

#include "model/files/BuiltInDesignData.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::ByteReader in(std::span<const std::uint8_t>(data, size));
    std::uint8_t version = 0;
    if (!ReadBuiltInDataVersion(in, version))
        return 0;
    tagBuiltInDesign design;
    while (!in.atEnd() && ReadBuiltInDesignRecord(in, design)) {
        const std::uint64_t expected = SVD_HEADER_SIZE + 8 * std::uint64_t(design.header.colorCount)
            + 2 * std::uint64_t(design.header.wordCount) + 1;
        if (design.header.colorCount < 1 || design.header.wordCount < 1 || design.design.size() != expected
            || design.design.size() > size)
            __builtin_trap();
    }
    return 0;
}
