/*
 * Turns the bytes of an svd file into a design in the target and container settings in the file
 * object. ReadSvd runs the steps in an order they depend on: the checked header gives the counts,
 * the tables allocate the layers, the words are loaded and validated, and the optional extension
 * then adds custom threads to those same layers. Faults in the header, tables or words are thrown
 * as FileErrorInfo. Trouble in the extension leaves the design that was already read in place.
 */
#include "model/files/SvdReader.h"

#include "model/color/BuiltinPalette.h"
#include "model/files/EnhanceBlock.h"
#include "model/files/FilePadding.h"
#include "model/files/ThreadInfoBlock.h"
#include "model/stitch/EmbData.h"

#include <bit>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Embedded designs sit this far above and below the hoop centre.
constexpr std::int32_t EMBEDDED_DESIGN_OFFSET = 400;

[[noreturn]] void Fail(CEmbFile::FileErrorInfo error) { throw error; }

// The edit count doubles as the index of the next free slot, so kept designs fill the entries from
// the front. An early return leaves the reader where it was, and the seek in ReadExtension then
// deals with the block.
void ReadEmbeddedDesign(platform::ByteReader& in, const tagEnhanceEntry& entry, CEmbFile& file)
{
    const int slot = file.GetEditCount();
    if (slot < 0 || std::size_t(slot) >= file.EditEntries().size() || entry.size > in.remaining())
        return;
    CEmbEditData& edit = file.EditEntries()[std::size_t(slot)];
    edit = CEmbEditData {};
    edit.m_kind = EDIT_KIND_STITCH;
    edit.m_rawSize = entry.size;
    edit.m_y = entry.kind == ENH_BLOCK_DESIGN_UPPER ? EMBEDDED_DESIGN_OFFSET : -EMBEDDED_DESIGN_OFFSET;
    edit.m_positionFlag = entry.kind == ENH_BLOCK_DESIGN_LOWER ? 1 : 0;
    const auto raw = in.readBytes(entry.size);
    edit.m_raw.assign(raw.begin(), raw.end());
    // The count grows after the entry is filled, so it does not cover an entry whose copy ran out
    // of memory.
    file.SetEditCount(slot + 1);
}

// Best effort: whatever is wrong here ends the extension, never the read.
void ReadExtension(platform::ByteReader& in, CEmbFile& file, CEmbData& target)
{
    std::vector<tagEnhanceEntry> directory;
    if (!ReadEnhanceDirectory(in, directory))
        return;
    // The hoop code here is that of the file being read, because ReadSvd stores it before it
    // starts the extension.
    if (file.GetHoopCode() == SVD_HOOP_EMBEDDED_DESIGNS) {
        int designs = 0;
        // Each matching entry adds 1: a directory of upper, threads and lower gives 2.
        for (const tagEnhanceEntry& entry : directory)
            designs += entry.kind == ENH_BLOCK_DESIGN_UPPER || entry.kind == ENH_BLOCK_DESIGN_LOWER;
        // ReadEmbeddedDesign takes the count as its next slot, so it has to restart at 0 before
        // the blocks are walked.
        file.SetEditCount(0);
        if (!file.AllocEditData(designs))
            file.AllocEditData(0);
    }
    for (const tagEnhanceEntry& entry : directory) {
        // The end comes from the directory's size and not from what a block reader consumed, so a
        // thread block that stops early does not shift the blocks after it. The sum is made in 64
        // bits because a size near 4 GB would wrap in 32.
        const std::uint64_t end = std::uint64_t(in.position()) + entry.size;
        switch (entry.kind) {
        case ENH_BLOCK_THREADS:
            ReadThreadInfoBlock(in, target.Layers(), file.GetProfile());
            break;
        case ENH_BLOCK_DESIGN_UPPER:
        case ENH_BLOCK_DESIGN_LOWER:
            ReadEmbeddedDesign(in, entry, file);
            break;
        default:
            break;
        }
        // Blocks of other kinds are passed over by this seek.
        if (in.position() != end && !in.seek(end))
            return;
    }
}

} // namespace

tagSvdHeader ReadSvdHeaderChecked(platform::ByteReader& in, std::uint64_t fixedPart)
{
    const tagSvdHeader h = ReadSvdHeader(in);
    if (!in.ok())
        Fail(CEmbFile::FILE_ERR_HEADER);
    // An offset equal to the file size passes here; ReadSvdWords then finds too few bytes for the
    // words.
    if (h.stitchOffset < SVD_HEADER_SIZE || h.stitchOffset > in.size())
        Fail(CEmbFile::FILE_ERR_HEADER);
    // Zero and negative counts both stop here, so the casts to unsigned below keep their values.
    if (h.colorCount < 1)
        Fail(CEmbFile::FILE_ERR_NO_COLORS);
    if (h.wordCount < 1)
        Fail(CEmbFile::FILE_ERR_NO_STITCHES);
    // In 64 bits: 8K and 2K overflow 32 bits for a large K.
    const std::uint64_t k = std::uint64_t(h.colorCount);
    // With K = 3 and the 116 bytes of svd, the words may start at 140 at the earliest and there
    // must be at least 6 of them.
    if (h.stitchOffset < fixedPart + 8 * k || std::uint64_t(h.wordCount) < 2 * k)
        Fail(CEmbFile::FILE_ERR_HEADER);
    return h;
}

void ReadSvdTables(platform::ByteReader& in, const tagSvdHeader& header, CEmbData& target)
{
    if (!target.AllocLayers(header.colorCount))
        Fail(CEmbFile::FILE_ERR_MEMORY);
    const std::span<CLayerInfo> layers = target.Layers();
    const std::uint64_t tableSize = 4 * std::uint64_t(layers.size());
    // Each table is checked just before it is read, so that a file cut short reports which of the
    // two is missing.
    if (in.remaining() < tableSize)
        Fail(CEmbFile::FILE_ERR_COLOR_TABLE);
    for (CLayerInfo& layer : layers) {
        const std::int32_t index = in.readI32();
        // An index outside the palette does not fail the file; the block falls back to
        // PALETTE_ANY.
        layer.m_paletteIndex = index >= 0 && index < PALETTE_ROW_COUNT ? index : PALETTE_ANY;
    }
    if (in.remaining() < tableSize)
        Fail(CEmbFile::FILE_ERR_BLOCK_TABLE);
    for (CLayerInfo& layer : layers)
        layer.m_blockType = in.readI32();
}

void ReadSvdWords(platform::ByteReader& in, const tagSvdHeader& header, CEmbData& target)
{
    // The words must lie in the file before they are allocated: a small file never asks for
    // the gigabytes its header may claim.
    const std::uint64_t byteCount = 2 * std::uint64_t(header.wordCount);
    // Seeking, and not reading on, lets other formats keep further parts between the tables and
    // the words.
    if (!in.seek(header.stitchOffset) || in.remaining() < byteCount)
        Fail(CEmbFile::FILE_ERR_STITCH_DATA);
    if (!target.AllocStitchesToFill(header.wordCount))
        Fail(CEmbFile::FILE_ERR_MEMORY);
    const auto bytes = in.readBytes(byteCount);
    const std::span<WORD> words = target.Words();
    if constexpr (std::endian::native == std::endian::little) {
        // The file stores words low byte first, so on a little-endian machine the bytes are
        // already in memory order. The other branch builds them by hand: 0x34, 0x12 becomes
        // 0x1234.
        std::memcpy(words.data(), bytes.data(), bytes.size());
    } else {
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = WORD(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    if (!target.Validate())
        Fail(CEmbFile::FILE_ERR_ANALYSIS);
}

void ReadSvd(platform::ByteReader& in, CEmbFile& file, CEmbData& target)
{
    const tagSvdHeader header = ReadSvdHeaderChecked(in, SVD_FIXED_PART);
    ReadSvdTables(in, header, target);
    ReadSvdWords(in, header, target);
    file.SetHoopCode(header.hoopCode);
    if (header.flags < SVD_FLAGS_EXTENSION || in.atEnd())
        return;
    // The extension starts on a multiple of 4: words that end at 146 are followed by 2 bytes of
    // padding.
    if (!in.skip(PaddingTo4(in.position())))
        return;
    try {
        ReadExtension(in, file, target);
    } catch (const std::bad_alloc&) {
        // Out of memory in the extension drops the embedded designs, while the stitches and any
        // threads already applied stay.
        file.SetEditCount(0);
    }
}
