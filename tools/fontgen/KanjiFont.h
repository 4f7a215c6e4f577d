#pragma once
// The kanji font "minchou.knj": the kana, the Japanese full stop, comma and corner brackets and
// the kanji of the Hershey Japanese font, under their code page 932 codes.

#include "HersheyFont.h"
#include "stitchfont/StitchFont.h"

#include <vector>

namespace fontgen {

constexpr int KANA_CAPITAL = 92;

std::vector<stitchfont::FontGlyph> BuildKanjiFont(const std::vector<SourceGlyph>& japanese);

} // namespace fontgen
