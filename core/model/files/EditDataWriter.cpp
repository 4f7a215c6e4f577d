/*
 * Packs document nodes into the container's edit entries and then serialises those entries as one
 * block. PackNode picks the raw form for each node, TakePlacement copies its position and
 * transform, and WriteBlock gathers the flags and the byte sum over all of them. Two stages are
 * needed because the head, which comes first, holds totals known only once every node is packed.
 */
#include "model/files/EditDataWriter.h"

#include "model/files/EditDataBlock.h"
#include "model/files/EmbFile.h"
#include "model/files/GroupFlattening.h"
#include "model/files/LetteringRecord.h"
#include "model/files/StitchImage.h"
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbGroup.h"
#include "system/Rounding.h"

#include <new>

namespace {

struct tagPackContext {
    StitchImageStyle style;
    std::int32_t hoopCode;
    const LocalTimeSource& now;
};

// Flags are only added, so one call per node leaves the union over the block: an unrotated,
// unflipped node at scale 120 adds 1, and one at scale 100 flipped horizontally adds 4.
void TakePlacement(const CEmbNode& node, CEmbEditData& entry, std::uint32_t& flags)
{
    entry.m_x = RoundToInt(node.GetX());
    entry.m_y = RoundToInt(node.GetY());
    entry.m_scale = node.GetScale();
    entry.m_angle = node.GetAngle();
    entry.m_flipH = node.IsFlipH() ? TRUE : FALSE;
    entry.m_flipV = node.IsFlipV() ? TRUE : FALSE;
    entry.m_positionFlag = 0;
    flags |= (entry.m_scale != 100 ? EDIT_FLAG_SCALED : 0) | (entry.m_angle != 0 ? EDIT_FLAG_ROTATED : 0)
        | (entry.m_flipH ? EDIT_FLAG_FLIP_H : 0) | (entry.m_flipV ? EDIT_FLAG_FLIP_V : 0);
}

bool PackStitches(const CEmbData& design, const tagPackContext& context, CEmbEditData& entry, std::uint32_t& flags)
{
    platform::ByteWriter raw;
    if (!WriteStitchImage(raw, design, context.style, context.hoopCode, context.now))
        return false;
    entry.m_kind = EDIT_KIND_STITCH;
    entry.m_raw = raw.take();
    TakePlacement(design, entry, flags);
    return true;
}

bool PackLettering(const CEmbCompData& lettering, CEmbEditData& entry, std::uint32_t& flags)
{
    // IsUsable() goes first, so no size is asked of unusable lettering; the limit is that of the
    // 32-bit size field in the record.
    if (!lettering.IsUsable() || LetteringRecordSize(lettering) > UINT32_MAX)
        return false;
    platform::ByteWriter raw;
    raw.reserve(std::size_t(LetteringRecordSize(lettering)));
    WriteLetteringRecord(raw, lettering);
    entry.m_kind = EDIT_KIND_LETTER;
    entry.m_raw = raw.take();
    TakePlacement(lettering, entry, flags);
    flags |= lettering.IsArcLayout() ? EDIT_FLAG_ARC : 0;
    return true;
}

bool PackNode(const CEmbNode* node, const tagPackContext& context, CEmbEditData& entry, std::uint32_t& flags)
{
    if (!node)
        return false;
    // A group is merged into a temporary design, and its record takes the placement of that
    // design, not of the group node.
    if (const CEmbGroup* group = node->AsGroup()) {
        CEmbData design;
        return FlattenGroup(*group, design) && PackStitches(design, context, entry, flags);
    }
    const CEmbData* data = node->AsData();
    if (!data)
        return false;
    // Lettering is also reached through AsData(), so this test must come before the plain stitch
    // case, or lettering would be saved as mere stitches.
    if (const CEmbCompData* lettering = data->AsCompData())
        return PackLettering(*lettering, entry, flags);
    return PackStitches(*data, context, entry, flags);
}

void WriteRecord(platform::ByteWriter& out, const CEmbEditData& entry)
{
    out.writeI32(entry.m_kind);
    out.writeU32(entry.m_rawSize);
    out.writeI32(entry.m_x);
    out.writeI32(entry.m_y);
    out.writeI32(entry.m_scale);
    out.writeI32(entry.m_angle);
    out.writeI32(entry.m_flipH);
    out.writeI32(entry.m_flipV);
    out.writeU8(entry.m_positionFlag);
    // Pads the 33 bytes of fields to EDIT_RECORD_SIZE.
    out.writeZeros(3);
}

bool WriteBlock(platform::ByteWriter& out, CEmbFile& file, std::span<const CEmbNode* const> nodes)
{
    if (nodes.empty() || nodes.size() > INT32_MAX || !file.AllocEditData(int(nodes.size())))
        return false;
    const tagPackContext context {file.GetType() == EMB_FILE_SVP ? StitchImageStyle::Compact : StitchImageStyle::Svd,
        file.GetHoopCode(), file.GetLocalTimeSource()};
    const std::span<CEmbEditData> entries = file.EditEntries();
    std::uint32_t flags = 0;
    std::uint32_t sum = 0;
    std::uint64_t rawBytes = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!PackNode(nodes[i], context, entries[i], flags))
            return false;
        // The raw blocks follow each other without separators, so the reader finds where each one
        // ends from this size alone.
        entries[i].m_rawSize = std::uint32_t(entries[i].m_raw.size());
        rawBytes += entries[i].m_raw.size();
        for (const std::uint8_t b : entries[i].m_raw)
            sum += b;
    }
    // Everything that can fail is behind: with the room reserved the writes below cannot throw,
    // so a failure never leaves part of a block in out.
    out.reserve(out.size() + EDIT_DATA_HEAD_SIZE + EDIT_RECORD_SIZE * nodes.size() + rawBytes);
    out.writeU32(flags);
    out.writeU32(std::uint32_t(nodes.size()));
    out.writeU32(EDIT_RECORD_SIZE);
    out.writeU32(sum);
    for (const CEmbEditData& entry : entries)
        WriteRecord(out, entry);
    for (const CEmbEditData& entry : entries)
        out.writeBytes(entry.m_raw);
    return true;
}

} // namespace

bool WriteEditDataBlock(platform::ByteWriter& out, CEmbFile& file, std::span<const CEmbNode* const> nodes)
{
    // The count stays 0 even on success: the packed entries can be reached through EditEntries()
    // but not through EditData().
    file.SetEditCount(0);
    bool written = false;
    try {
        written = WriteBlock(out, file, nodes);
    } catch (const std::bad_alloc&) {
    }
    // Drops the entries packed before the failure.
    if (!written)
        file.AllocEditData(0);
    return written;
}
