#pragma once
// A stitch font made from letters in a Hershey font's units: every glyph scaled so that
// capitals stand `capital` font units high, sewn in the font's style.

#include "LatinLetters.h"
#include "StitchStyle.h"
#include "stitchfont/StitchFont.h"

#include <vector>

namespace fontgen {

struct tagTextFontParams {
    StitchStyle style;
    int capital = 100; // C: font units from the base line to the capitals' top
    double sourceCapital = 21; // the same height in the source's units
    double sourceBaseLine = 9;
    bool monospaced = false; // every advance the widest one, each letter centred in it
    bool complex = false; // stems drawn as parallel strokes, of which one is kept
    bool spaces = true; // U+0020 and U+3000 as blanks of 100 x 100
};

// Glyphs of every letter (keyed by their font code), sorted by code.
std::vector<stitchfont::FontGlyph> BuildTextFont(const GlyphSet& letters, const tagTextFontParams& params);

// The spaces' blank glyphs: 100 wide, so that size x 1000 / 100 gives a space of size x 10.
void AddSpaces(std::vector<stitchfont::FontGlyph>& glyphs);
void SortByCode(std::vector<stitchfont::FontGlyph>& glyphs);

} // namespace fontgen
