/*
 * Writes an svp file in one forward pass, reusing the svd header values, tables and words.
 * Optional parts are appended after the words, and their offsets are patched into fields written
 * earlier as 0, so a part that is left out reads as absent. Sizes of the output serve as file
 * offsets, which holds only when it starts empty.
 */
#include "model/files/SvpWriter.h"

#include "model/files/EditDataWriter.h"
#include "model/files/EmbFile.h"
#include "model/files/FilePadding.h"
#include "model/files/PictureBlock.h"
#include "model/files/SorvelSignature.h"
#include "model/files/SvdWriter.h"
#include "model/files/SvpExtension.h"
#include "model/files/SvpHeader.h"
#include "model/files/ThreadInfoBlock.h"
#include "model/stitch/EmbData.h"

namespace {

constexpr std::uint32_t SVP_EDIT_VERSION = 1;

tagSvpHeader MakeSvpHeader(const CEmbData& design, const CEmbFile& file, std::uint64_t stitchOffset)
{
    // The counts, the date stamp and the extents (clamped at 0) are those of svd.
    const tagSvdHeader svd = MakeSvdHeader(design, file.GetHoopCode(), file.GetLocalTimeSource());
    tagSvpHeader h;
    // The cast loses nothing, because WriteSvp has already checked the total against 32 bits.
    h.stitchOffset = std::uint32_t(stitchOffset);
    h.dateStamp = svd.dateStamp;
    // A mark replaces bytes 14 and 15 of the stamp; with mark 0 the stamp stays as svd makes it.
    if (design.GetDesignMark() != 0) {
        h.dateStamp[SVP_MARK_SIGN_AT] = SVP_MARK_SIGN;
        h.dateStamp[SVP_MARK_AT] = std::uint8_t(design.GetDesignMark());
    }
    h.colorCount = svd.colorCount;
    h.wordCount = svd.wordCount;
    h.hoopCode = svd.hoopCode;
    h.extents = svd.extents;
    return h;
}

} // namespace

bool WriteSvp(platform::ByteWriter& out, CEmbFile& file, const CEmbData& design,
    std::span<const CEmbNode* const> nodes)
{
    if (!design.IsUsable())
        return false;
    const std::uint64_t tablesEnd = SVP_HEADER_SIZE + 8 * std::uint64_t(design.Layers().size());
    // With 3 layers, one of them custom, the tables end at 84, the thread block takes 48 bytes and
    // the signature 8, so the version lies at 140 and the words start at 148.
    const std::uint64_t versionAt = tablesEnd + ThreadInfoBlockSize(design.Layers()) + SORVEL_SIGNATURE_SIZE;
    const std::uint64_t stitchOffset = versionAt + 8;
    const std::span<const std::uint8_t> picture = file.PictureBytes();
    // Every offset the header records must fit its 32 bits.
    const std::uint64_t words = design.Words().size_bytes();
    // The extension and the picture head are counted even when they will not be written, so the
    // sum errs on the high side.
    if (stitchOffset + words + PaddingTo4(words) + SVP_EXTENSION_SIZE + PICTURE_HEAD_SIZE + picture.size() > UINT32_MAX)
        return false;
    WriteSvpHeader(out, MakeSvpHeader(design, file, stitchOffset));
    WriteSvdTables(out, design);
    WriteThreadInfoBlock(out, design.Layers());
    out.writeBytes(SORVEL_SIGNATURE);
    // Placeholders for the version and the edit-data offset; they also fill the 8 bytes that
    // stitchOffset counts on.
    out.writeU32(0);
    out.writeU32(0);
    WriteSvdWords(out, design);
    if (design.GetDesignMark() == DESIGN_MARK_PICTURE_PARAMETERS) {
        out.patchU32(SVP_EXTENSION_OFFSET_AT, std::uint32_t(out.size()));
        WriteSvpExtension(out, file.GetPictureParameters());
    }
    if (!picture.empty()) {
        out.patchU32(SVP_PICTURE_OFFSET_AT, std::uint32_t(out.size()));
        WritePictureBlock(out, picture, file.PictureValueA(), file.PictureValueB());
    }
    const std::uint32_t editOffset = std::uint32_t(out.size());
    // Patching waits for success, so the reader is not sent to edit data that could not be
    // written.
    if (!nodes.empty() && WriteEditDataBlock(out, file, nodes)) {
        out.patchU32(std::size_t(versionAt), SVP_EDIT_VERSION);
        out.patchU32(std::size_t(versionAt) + 4, editOffset);
    }
    return true;
}
