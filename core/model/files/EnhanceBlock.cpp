/*
 * Converts the head and directory of the extension block between bytes and entries. The blocks
 * themselves are left to the callers: after a successful read the reader stands at the first
 * block's bytes.
 */
#include "model/files/EnhanceBlock.h"

#include <algorithm>

namespace {

constexpr std::uint8_t SIGNATURE[7] = {'E', 'N', 'H', 'A', 'N', 'C', 'E'};

} // namespace

bool ReadEnhanceDirectory(platform::ByteReader& in, std::vector<tagEnhanceEntry>& entries)
{
    entries.clear();
    const auto signature = in.readBytes(sizeof SIGNATURE);
    const std::uint8_t count = in.readU8();
    if (!in.ok() || !std::equal(signature.begin(), signature.end(), SIGNATURE) || count == 0)
        return false;
    // A count of 3 needs 24 more bytes. Checking that first means the entry reads below cannot run
    // short.
    if (in.remaining() < std::size_t(count) * ENHANCE_ENTRY_SIZE)
        return false;
    entries.resize(count);
    for (tagEnhanceEntry& entry : entries) {
        entry.kind = in.readU32();
        entry.size = in.readU32();
    }
    return true;
}

void WriteEnhanceDirectory(platform::ByteWriter& out, std::span<const tagEnhanceEntry> entries)
{
    out.writeBytes(SIGNATURE);
    // The count takes one byte, so callers must pass 1 to 255 entries; a stored 0 is refused on
    // reading.
    out.writeU8(std::uint8_t(entries.size()));
    for (const tagEnhanceEntry& entry : entries) {
        out.writeU32(entry.kind);
        out.writeU32(entry.size);
    }
}
