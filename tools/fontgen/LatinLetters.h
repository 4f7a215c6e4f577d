#pragma once
// The letters of a Latin text font, from a Hershey font whose record i is ASCII 32 + i: the
// keyboard's ASCII, the European letters of the capital and small accented pages, and the
// punctuation drawn from other glyphs.

#include "HersheyFont.h"

#include <map>

namespace fontgen {

using GlyphSet = std::map<char16_t, SourceGlyph>;

// U+0021..U+007E but the apostrophe (the font has it as U+2019).
GlyphSet AsciiLetters(const std::vector<SourceGlyph>& font);
// Every character of a Latin text font but the spaces.
GlyphSet LatinLetters(const std::vector<SourceGlyph>& font);

// The accented capitals and small letters of the keyboard's pages 3 and 4.
extern const char16_t LATIN_CAPITALS_PAGE[44];
extern const char16_t LATIN_SMALL_PAGE[44];

} // namespace fontgen
