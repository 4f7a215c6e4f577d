#pragma once
// Turns a glyph's strokes into its glyph record: the header, the reference point (0, 0),
// a move to the first point, the strokes' commands, the end.

#include "Geometry.h"
#include "StitchStyle.h"

#include <cstdint>
#include <vector>

namespace fontgen {

struct GlyphMetrics {
    int advance = 0;
    int height = 0;
    int lower = 0;
    int threshold = 0x7FFF;
};

// Segments shorter than this (1 mm) are merged, but for a stroke's last one.
constexpr double MIN_SEGMENT = 10;

struct tagStyledStroke {
    Polyline line; // font units: y up, the pen at (0, 0) on the base line
    StitchStyle style;
};

// A letter: every stroke in one style, sewn nearest first from the pen.
std::vector<std::uint8_t> EncodeGlyph(const std::vector<Polyline>& strokes, const GlyphMetrics& metrics,
    const StitchStyle& style);

// A pattern: the strokes sewn in the order given, each in its own style.
std::vector<std::uint8_t> EncodePattern(const std::vector<tagStyledStroke>& strokes, const GlyphMetrics& metrics);

// The record of a blank glyph such as a space: a cell without stitches.
std::vector<std::uint8_t> EncodeBlank(int advance, int height);

} // namespace fontgen
