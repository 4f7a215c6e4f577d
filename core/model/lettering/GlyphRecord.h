#pragma once
// The glyph record of the stitch fonts: a header with the glyph's metrics and flags, then the
// stroke data. Every multi-byte field is little-endian; the 16-bit metrics are signed.

#include "system/types.h"

#include <cstddef>
#include <cstdint>
#include <span>

constexpr std::size_t GLYPH_OFFSET_ADVANCE = 34; // to the next glyph's pen position
constexpr std::size_t GLYPH_OFFSET_LEFT = 36; // the cell's reach left of the pen
constexpr std::size_t GLYPH_OFFSET_RIGHT = 38; // the cell's reach beyond the advance
constexpr std::size_t GLYPH_OFFSET_HEIGHT = 40; // above the base line
constexpr std::size_t GLYPH_OFFSET_THRESHOLD = 42; // size threshold, output units
constexpr std::size_t GLYPH_OFFSET_LOWER = 44; // added below the glyph in a column
constexpr std::size_t GLYPH_OFFSET_FLAGS = 48;
constexpr std::size_t GLYPH_OFFSET_STROKES = 56; // the reference point, then commands
constexpr std::size_t GLYPH_HEADER_SIZE = GLYPH_OFFSET_STROKES;

// Glyph kinds (flags bits 0-3) of a glyph that has a cell but no stitches, such as a space.
constexpr int GLYPH_KIND_BLANK = 14;
constexpr int GLYPH_KIND_BLANK_OTHER = 15;

struct tagGlyphHeader {
    std::int16_t advance = 0;
    std::int16_t leftExtent = 0;
    std::int16_t rightExtent = 0;
    std::int16_t height = 0;
    std::int16_t threshold = 0;
    std::int16_t lowerPart = 0;
    std::uint16_t flags = 0;

    int Kind() const { return flags & 0x0F; }
    bool IsBlank() const { return Kind() == GLYPH_KIND_BLANK || Kind() == GLYPH_KIND_BLANK_OTHER; }
    // Coordinates are one unsigned byte each, or (bits 4-7 not 0) two bytes, signed.
    bool HasWideCoordinates() const { return (flags & 0xF0) != 0; }
    std::size_t CoordinateSize() const { return HasWideCoordinates() ? 2 : 1; }
};

// The header of a record; false when the record is shorter than its header.
bool ReadGlyphHeader(std::span<const BYTE> record, tagGlyphHeader& header);

// Whether the record holds its header and its reference point, the least a glyph can be
// laid out from.
bool IsGlyphComplete(std::span<const BYTE> record);
