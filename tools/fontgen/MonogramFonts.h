#pragma once
// The monogram fonts: capitals in a left, a middle and a right form that interlock, and four
// frames centred on the base line of the frame's line, around the letters.

#include "HersheyFont.h"
#include "stitchfont/StitchFont.h"

#include <vector>

namespace fontgen {

constexpr int TWO_LETTERS_CELL = 442; // the letters' line gap of -221 centres them on y = 0
constexpr int THREE_LETTERS_CELL = 600; // gap -300

// Letters A..Z and frames from a Latin Hershey font (record i is ASCII 32 + i); with the
// middle forms 0x0801..0x081A for three letters.
std::vector<stitchfont::FontGlyph> BuildMonogramFont(const std::vector<SourceGlyph>& latin, bool threeLetters);

} // namespace fontgen
