/*
 * Turns a lettering object into its byte record and such a record back into parameters and
 * characters. Reader and writer must go through the fixed part in the same field order, since
 * nothing in the bytes names a field. Behind it stand three tables, each a whole column for all
 * characters, and then the glyph bytes end to end, so a glyph is located by adding up the sizes
 * before it. The characters read are views into the raw bytes, which must therefore outlive them.
 */
#include "model/files/LetteringRecord.h"

#include "model/files/ThreadInfoBlock.h"
#include "model/lettering/EmbCompData.h"
#include "system/ByteReader.h"

namespace {

// The end of the tables is where the glyph data starts: 3 characters give 132 + 36 = 168. The
// 64-bit parameter keeps the product from wrapping for a 32-bit count.
std::uint64_t TablesEnd(std::uint64_t charCount) { return LETTERING_RECORD_HEAD_SIZE + LETTERING_RECORD_CHAR_SIZE * charCount; }

} // namespace

tagLetteringRecord MakeLetteringRecord(const CEmbCompData& l)
{
    tagLetteringRecord r;
    r.charCount = std::uint32_t(l.m_chars.size());
    r.kind = l.m_kind;
    r.lineMode = l.m_lineMode;
    r.savedLayoutId = l.m_savedLayoutId;
    r.arc = l.m_arc;
    r.layoutId = l.m_layoutId;
    r.gapFactor = l.m_gapFactor;
    r.arcRadius = l.m_arcRadius;
    r.startAngle = l.m_startAngle;
    r.xScale = l.m_xScale;
    r.yScale = l.m_yScale;
    r.directionX = l.m_directionX;
    r.directionY = l.m_directionY;
    r.satinSpacing = l.m_satinSpacing;
    r.spacing = l.m_spacing;
    r.paletteIndex = l.m_paletteIndex;
    r.customThread = l.m_customThread;
    return r;
}

std::uint64_t LetteringRecordSize(const CEmbCompData& lettering)
{
    // Two characters with glyphs of 40 and 60 bytes give 132 + 24 + 100 = 256.
    std::uint64_t size = TablesEnd(lettering.m_chars.size());
    for (const CEmbCompChar& c : lettering.m_chars)
        size += c.GlyphSize();
    return size;
}

void WriteLetteringRecord(platform::ByteWriter& out, const CEmbCompData& lettering)
{
    const tagLetteringRecord r = MakeLetteringRecord(lettering);
    // Derived from the count, not kept in the object; ReadLetteringRecord accepts no other value
    // here.
    out.writeU32(std::uint32_t(TablesEnd(r.charCount)));
    out.writeU32(r.charCount);
    out.writeI32(r.kind);
    out.writeI32(r.lineMode);
    out.writeI32(r.savedLayoutId);
    out.writeI32(r.arc);
    out.writeI32(r.layoutId);
    out.writeF64(r.gapFactor);
    out.writeF64(r.arcRadius);
    out.writeF64(r.startAngle);
    out.writeF64(r.xScale);
    out.writeF64(r.yScale);
    out.writeI32(r.directionX);
    out.writeI32(r.directionY);
    out.writeF64(r.satinSpacing);
    out.writeI32(r.spacing);
    out.writeI32(r.paletteIndex);
    WriteColorData(out, r.customThread);
    // One loop for each column: the reader looks for the size factors 4 * count and the glyph
    // sizes 8 * count bytes after the head, so these loops cannot be merged or reordered.
    for (const CEmbCompChar& c : lettering.m_chars)
        out.writeI32(c.m_extraGap);
    for (const CEmbCompChar& c : lettering.m_chars)
        out.writeI32(c.m_sizeFactor);
    for (const CEmbCompChar& c : lettering.m_chars)
        out.writeU32(c.GlyphSize());
    for (const CEmbCompChar& c : lettering.m_chars)
        out.writeBytes(c.GlyphData());
}

bool ReadLetteringRecord(std::span<const std::uint8_t> raw, tagLetteringRecord& r,
    std::vector<tagLetteringRecordChar>& chars)
{
    chars.clear();
    platform::ByteReader in(raw);
    const std::uint32_t glyphOffset = in.readU32();
    r.charCount = in.readU32();
    r.kind = in.readI32();
    r.lineMode = in.readI32();
    r.savedLayoutId = in.readI32();
    r.arc = in.readI32();
    r.layoutId = in.readI32();
    r.gapFactor = in.readF64();
    r.arcRadius = in.readF64();
    r.startAngle = in.readF64();
    r.xScale = in.readF64();
    r.yScale = in.readF64();
    r.directionX = in.readI32();
    r.directionY = in.readI32();
    r.satinSpacing = in.readF64();
    r.spacing = in.readI32();
    r.paletteIndex = in.readI32();
    r.customThread = ReadColorData(in);
    if (!in.ok() || r.charCount < 1)
        return false;
    // Bounding the tables by the record's length limits the count before anything is allocated for
    // it: 200 bytes leave room for at most 5 characters. It also keeps the subtraction below from
    // going under zero.
    const std::uint64_t tablesEnd = TablesEnd(r.charCount);
    if (tablesEnd > raw.size() || glyphOffset != tablesEnd)
        return false;
    const std::uint64_t count = r.charCount;
    // The sizes are summed in 64 bits so that large 32-bit values cannot wrap to a small total and
    // pass the check.
    std::uint64_t glyphBytes = 0;
    for (std::uint64_t i = 0; i < count; ++i)
        glyphBytes += in.readU32At(LETTERING_RECORD_HEAD_SIZE + 8 * count + 4 * i);
    if (glyphBytes > raw.size() - tablesEnd)
        return false;
    chars.resize(std::size_t(count));
    // With two glyphs of 40 and 60 bytes, the first starts at 156 and the second at 196. Bytes
    // left over after the last glyph are accepted.
    std::uint64_t at = tablesEnd;
    for (std::uint64_t i = 0; i < count; ++i) {
        tagLetteringRecordChar& c = chars[std::size_t(i)];
        c.extraGap = in.readI32At(LETTERING_RECORD_HEAD_SIZE + 4 * i);
        c.sizeFactor = in.readI32At(LETTERING_RECORD_HEAD_SIZE + 4 * count + 4 * i);
        const std::uint32_t size = in.readU32At(LETTERING_RECORD_HEAD_SIZE + 8 * count + 4 * i);
        c.glyph = in.bytesAt(at, size);
        at += size;
    }
    return in.ok();
}
