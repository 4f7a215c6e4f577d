/*
 * Lays out a font file in memory by reserving a zeroed header and index, then appending each
 * record and filling in its entry. An entry's offset comes from the current length of the output,
 * so it must be taken before the record is appended. Numbers are stored low byte first.
 */
#include "stitchfont/StitchFont.h"

#include <algorithm>

namespace stitchfont {

namespace {

constexpr std::size_t INDEX_OFFSET = 12;
constexpr std::size_t ENTRY_SIZE = 6;
constexpr std::size_t GLYPH_UNIT = 256;

// Writes only the low 16 bits, into bytes that must already exist.
void putU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    out[at] = std::uint8_t(value);
    out[at + 1] = std::uint8_t(value >> 8);
}

} // namespace

std::vector<std::uint8_t> stitchFontBytes(const std::vector<FontGlyph>& glyphs)
{
    const std::size_t indexEnd = INDEX_OFFSET + ENTRY_SIZE * glyphs.size();
    std::vector<std::uint8_t> out(indexEnd, 0);
    putU16(out, 0, std::uint32_t(glyphs.size()));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const FontGlyph& glyph = glyphs[i];
        // A 300-byte record needs (300 + 255) / 256 = 2 units and is padded to 512 bytes, so the
        // next glyph's offset is 256 higher.
        const std::size_t units = glyph.size ? glyph.size : (glyph.record.size() + GLYPH_UNIT - 1) / GLYPH_UNIT;
        const std::size_t offset = (out.size() - indexEnd) / 2;
        const std::size_t entry = INDEX_OFFSET + ENTRY_SIZE * i;
        putU16(out, entry, glyph.code);
        putU16(out, entry + 2, std::uint32_t(offset));
        out[entry + 4] = std::uint8_t(offset >> 16);
        out[entry + 5] = std::uint8_t(units);
        std::vector<std::uint8_t> padded = glyph.record;
        // Padding only lengthens: a record larger than its stated size is kept whole.
        padded.resize(std::max(padded.size(), units * GLYPH_UNIT), 0);
        out.insert(out.end(), padded.begin(), padded.end());
    }
    return out;
}

} // namespace stitchfont
