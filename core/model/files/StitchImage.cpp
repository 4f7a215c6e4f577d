/*
 * Packs one design into a self-contained image and decodes it again. The two styles differ in
 * their head alone; the tables, thread-info block and words behind it are shared. The stitch
 * offset, counted from the image's start, ties both directions together: the writer computes it
 * from the part sizes before writing, and the reader uses it to find the words. Reading checks the
 * counts and bounds first and then fills the target in file order.
 */
#include "model/files/StitchImage.h"

#include "model/files/EmbFile.h"
#include "model/files/FilePadding.h"
#include "model/files/SvdHeader.h"
#include "model/files/SvdReader.h"
#include "model/files/SvdWriter.h"
#include "model/files/ThreadInfoBlock.h"
#include "model/stitch/EmbData.h"
#include "system/ByteReader.h"

#include <cstdint>

namespace {

constexpr std::int32_t IMAGE_FLAGS = 21;
// Where the counts and the tables lie in each style.
constexpr std::uint64_t SVD_COUNTS_AT = 24;
// The compact head is eight 4-byte values: offset, zero, two counts and four extents. The counts
// thus start at 8 and the tables at 32.
constexpr std::uint64_t COMPACT_COUNTS_AT = 8;
constexpr std::uint64_t COMPACT_HEAD_SIZE = 32;

std::uint64_t TablesAt(StitchImageStyle style) { return style == StitchImageStyle::Svd ? SVD_HEADER_SIZE : COMPACT_HEAD_SIZE; }

} // namespace

bool WriteStitchImage(platform::ByteWriter& out, const CEmbData& design, StitchImageStyle style,
    std::int32_t hoopCode, const LocalTimeSource& now)
{
    if (!design.IsUsable())
        return false;
    const std::uint64_t threads = ThreadInfoBlockSize(design.Layers());
    // Each layer takes 8 bytes in the tables: a compact image of 3 layers has its words at 32 + 24
    // plus the thread-info size. The writes below must keep to this sum.
    const std::uint64_t stitchOffset = TablesAt(style) + 8 * std::uint64_t(design.Layers().size()) + threads;
    const std::uint64_t words = design.Words().size_bytes();
    // Tested before the first write, so a refusal leaves the writer as it was.
    if (stitchOffset + words + PaddingTo4(words) > UINT32_MAX)
        return false;
    const RECT own = design.CalcExtents(0, FALSE, FALSE, 100);
    const tagSvdQuad extents = {own.left, own.top, own.right, own.bottom};
    if (style == StitchImageStyle::Svd) {
        // MakeSvdHeader supplies the counts, stamp and hoop code; the fields assigned next are
        // specific to an image. The margins are derived from the extents and must change together
        // with them.
        tagSvdHeader h = MakeSvdHeader(design, hoopCode, now);
        h.stitchOffset = std::uint32_t(stitchOffset);
        h.flags = IMAGE_FLAGS;
        h.extents = extents;
        h.margins = MakeSvdMargins(extents);
        WriteSvdHeader(out, h);
    } else {
        out.writeU32(std::uint32_t(stitchOffset));
        out.writeU32(0);
        out.writeI32(design.GetLayerCount());
        out.writeI32(design.GetStitchCount());
        for (const std::int32_t v : extents)
            out.writeI32(v);
    }
    WriteSvdTables(out, design);
    WriteThreadInfoBlock(out, design.Layers());
    WriteSvdWords(out, design);
    return true;
}

bool ReadStitchImage(std::span<const std::uint8_t> raw, StitchImageStyle style, const tagReaderProfile& profile,
    CEmbData& target)
{
    platform::ByteReader in(raw);
    const std::uint64_t countsAt = style == StitchImageStyle::Svd ? SVD_COUNTS_AT : COMPACT_COUNTS_AT;
    tagSvdHeader h;
    h.stitchOffset = in.readU32At(0);
    h.colorCount = in.readI32At(countsAt);
    h.wordCount = in.readI32At(countsAt + 4);
    if (!in.ok() || h.colorCount < 1 || h.wordCount < 1)
        return false;
    // The counts are untrusted: the tables and the words must lie in the image before anything
    // is allocated for them.
    const std::uint64_t tablesEnd = TablesAt(style) + 8 * std::uint64_t(h.colorCount);
    // Both counts are at least 1 here, so widening them to 64 bits cannot turn a negative into a
    // huge value, and the sums cannot wrap. A word is 2 bytes: 100 words at offset 300 need an
    // image of at least 500.
    if (tablesEnd > raw.size() || std::uint64_t(h.stitchOffset) + 2 * std::uint64_t(h.wordCount) > raw.size())
        return false;
    try {
        in.seek(TablesAt(style));
        ReadSvdTables(in, h, target);
        // A false result does not end the reading, unlike in ReadSvdPlus, because the words are
        // found by their offset and not by where this block ends.
        ReadThreadInfoBlock(in, target.Layers(), profile);
        ReadSvdWords(in, h, target);
    } catch (CEmbFile::FileErrorInfo) {
        // The target may already be partly filled at this point, so a caller must not use it after
        // false.
        return false;
    }
    return true;
}
