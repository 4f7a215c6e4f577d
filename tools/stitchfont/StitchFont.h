#pragma once
// The bytes of a stitch-font file: the glyph count, the index of 6-byte entries (code, 24-bit
// offset in 2-byte units from the end of the index, size in 256-byte units), then the glyph
// records, each padded to 256 x its size.

#include <cstdint>
#include <vector>

namespace stitchfont {

struct FontGlyph {
    std::uint16_t code = 0;
    std::vector<std::uint8_t> record;
    // 256-byte units written in the index; 0: as many as the record needs.
    std::uint8_t size = 0;
};

// The bytes of a font holding the glyphs, indexed in the order given.
std::vector<std::uint8_t> stitchFontBytes(const std::vector<FontGlyph>& glyphs);

} // namespace stitchfont
