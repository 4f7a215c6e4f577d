#pragma once
// Lettering objects made straight from a stitch font's glyphs, as the letter controls make them.

#include "model/lettering/CompressTable.h"
#include "model/lettering/EmbCompData.h"

#include <memory>
#include <span>

namespace fontsheet {

struct tagLetter {
    char16_t code = 0;
    int size = 100; // per cent of the font's own size
    int extraGap = 0;
};

// Expanded lettering of the glyphs in one row; null when a glyph is missing or the text does
// not expand.
std::unique_ptr<CEmbCompData> MakeLettering(const CCompressTable& font, std::span<const tagLetter> letters);

// The same glyphs all at one size and gap.
std::unique_ptr<CEmbCompData> MakeLettering(const CCompressTable& font, std::u16string_view codes, int size, int extraGap);

// A monogram as the monogram dialog builds it: a frame on a first line, centred, and the
// letters on a second, lifted into it by the gap factor.
std::unique_ptr<CEmbCompData> MakeMonogram(const CCompressTable& font, std::u16string_view frameAndLetters, int kind, double gap);

} // namespace fontsheet
