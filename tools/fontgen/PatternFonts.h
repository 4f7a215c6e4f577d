#pragma once
// The pattern fonts of the pattern dialog: motifs that enter at the middle of their left edge
// and leave at the middle of their right edge, so that repeats join.

#include "stitchfont/StitchFont.h"

#include <vector>

namespace fontgen {

constexpr int PATTERN_HEIGHT = 70;

// 46 border motifs, 0x1A00..0x1A2D, and the spaces.
std::vector<stitchfont::FontGlyph> BuildBorderFont();
// 102 utility and satin motifs, 0x1B00..0x1B65, and the spaces.
std::vector<stitchfont::FontGlyph> BuildNormalSewFont();

} // namespace fontgen
