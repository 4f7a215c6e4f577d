/*
 * Lays out a whole svd+ file: both offsets are computed from the part sizes first, then the parts
 * are written in the order that ReadSvdPlus expects. The offsets count from the file's start, so
 * the writer has to be empty on entry, and a change to a part's size must also go into the sums.
 */
#include "model/files/SvdPlusWriter.h"

#include "model/files/EditDataWriter.h"
#include "model/files/EmbFile.h"
#include "model/files/FilePadding.h"
#include "model/files/SorvelSignature.h"
#include "model/files/SvdPlusReader.h"
#include "model/files/SvdWriter.h"
#include "model/files/ThreadInfoBlock.h"
#include "model/stitch/EmbData.h"

namespace {

constexpr std::int32_t SVD_PLUS_FLAGS = 1;
constexpr std::uint32_t SVD_PLUS_VERSION = 1;

} // namespace

bool WriteSvdPlus(platform::ByteWriter& out, CEmbFile& file, const CEmbData& design,
    std::span<const CEmbNode* const> nodes)
{
    if (!design.IsUsable())
        return false;
    // The fixed part already includes the 4 bytes of an empty thread-info block, hence the - 4.
    // Two layers without custom threads give 140 + 16 + 4 - 4 = 156.
    const std::uint64_t stitchOffset = SVD_PLUS_FIXED_PART + 8 * std::uint64_t(design.Layers().size())
        + ThreadInfoBlockSize(design.Layers()) - 4;
    const std::uint64_t words = design.Words().size_bytes();
    // Five words take 10 bytes and 2 of padding, so the edit data starts 12 bytes after the stitch
    // offset.
    const std::uint64_t editOffset = stitchOffset + words + PaddingTo4(words);
    if (editOffset > UINT32_MAX)
        return false;
    tagSvdHeader header = MakeSvdHeader(design, file.GetHoopCode(), file.GetLocalTimeSource());
    header.stitchOffset = std::uint32_t(stitchOffset);
    header.flags = SVD_PLUS_FLAGS;
    out.reserve(std::size_t(editOffset));
    WriteSvdHeader(out, header);
    WriteSvdTables(out, design);
    WriteThreadInfoBlock(out, design.Layers());
    out.writeU32(0);
    out.writeBytes(SORVEL_SIGNATURE);
    out.writeU32(SVD_PLUS_VERSION);
    out.writeU32(std::uint32_t(editOffset));
    WriteSvdWords(out, design);
    // A false from here comes after the main part was written, unlike the two earlier ones, which
    // leave the writer untouched.
    return WriteEditDataBlock(out, file, nodes);
}
