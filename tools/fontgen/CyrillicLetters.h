#pragma once
// The letters of the Cyrillic text fonts: the Russian alphabet from the Hershey Cyrillic font,
// ASCII and the hyphen from a Latin one.

#include "LatinLetters.h"

namespace fontgen {

GlyphSet CyrillicLetters(const std::vector<SourceGlyph>& cyrillic, const std::vector<SourceGlyph>& latin);

} // namespace fontgen
