/*
 * Lays out a design as an svd file: header, two tables, padded words and, when some layer has a
 * custom thread, an extension with a single thread block. MakeSvdHeader computes the stitch offset
 * before anything is written, so the tables and words must follow the header directly and in that
 * order. WriteSvd tests the design before its first write, which is why a refusal leaves the
 * output untouched.
 */
#include "model/files/SvdWriter.h"

#include "model/files/EnhanceBlock.h"
#include "model/files/FilePadding.h"
#include "model/files/ThreadInfoBlock.h"
#include "model/stitch/EmbData.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr std::int32_t SVD_FLAGS_WRITTEN = 20;

// Takes 64 bits so that the caller can negate the lowest 32-bit value without overflow.
std::int32_t AtLeastZero(std::int64_t value) { return std::int32_t(std::clamp<std::int64_t>(value, 0, INT32_MAX)); }

bool HasCustomThread(const CEmbData& design)
{
    const auto layers = design.Layers();
    return std::any_of(layers.begin(), layers.end(), [](const CLayerInfo& l) { return l.m_custom; });
}

} // namespace

tagSvdHeader MakeSvdHeader(const CEmbData& design, std::int32_t hoopCode, const LocalTimeSource& now)
{
    tagSvdHeader h;
    h.colorCount = design.GetLayerCount();
    h.wordCount = design.GetStitchCount();
    h.stitchOffset = std::uint32_t(SVD_HEADER_SIZE + 8 * std::uint64_t(h.colorCount));
    h.flags = SVD_FLAGS_WRITTEN;
    h.dateStamp = MakeDateStamp(now);
    h.hoopCode = hoopCode;
    const RECT rect = design.GetRect();
    // Left and bottom are negated because they lie on the negative side of the centre. A rectangle
    // with left -500, top 300, right 450 and bottom -280 gives 500, 300, 450, 280; one that starts
    // at left 20 gives 0 for that side.
    h.extents = {AtLeastZero(-std::int64_t(rect.left)), AtLeastZero(rect.top), AtLeastZero(rect.right),
        AtLeastZero(-std::int64_t(rect.bottom))};
    h.margins = MakeSvdMargins(h.extents);
    return h;
}

void WriteSvdTables(platform::ByteWriter& out, const CEmbData& design)
{
    // Two passes, since the file holds one whole table after the other and not pairs per layer.
    for (const CLayerInfo& layer : design.Layers())
        out.writeI32(layer.m_paletteIndex);
    for (const CLayerInfo& layer : design.Layers())
        out.writeI32(layer.m_blockType);
}

void WriteSvdWords(platform::ByteWriter& out, const CEmbData& design)
{
    const auto words = design.Words();
    if constexpr (std::endian::native == std::endian::little) {
        out.writeBytes({reinterpret_cast<const std::uint8_t*>(words.data()), words.size_bytes()});
    } else {
        for (const WORD word : words)
            out.writeU16(word);
    }
    // The words start on a multiple of 4 (of the file, or of a stitch image inside edit data).
    out.writeZeros(PaddingTo4(words.size_bytes()));
}

bool WriteSvd(platform::ByteWriter& out, const CEmbData& design, std::int32_t hoopCode, const LocalTimeSource& now)
{
    if (!design.IsUsable())
        return false;
    const bool custom = HasCustomThread(design);
    // The directory precedes its block and records the block's size, so the size is worked out
    // ahead of the writing.
    const std::uint64_t threads = custom ? ThreadInfoBlockSize(design.Layers()) : 0;
    // The 2 is the most padding the words can need, as they are 2 bytes each.
    out.reserve(out.size() + SVD_HEADER_SIZE + 8 * design.Layers().size() + design.Words().size_bytes() + 2
        + (custom ? ENHANCE_HEAD_SIZE + ENHANCE_ENTRY_SIZE + threads : 0));
    WriteSvdHeader(out, MakeSvdHeader(design, hoopCode, now));
    WriteSvdTables(out, design);
    WriteSvdWords(out, design);
    if (custom) {
        const tagEnhanceEntry entry {ENH_BLOCK_THREADS, std::uint32_t(threads)};
        WriteEnhanceDirectory(out, {&entry, 1});
        WriteThreadInfoBlock(out, design.Layers());
    }
    return true;
}
