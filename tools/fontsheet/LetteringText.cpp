/*
 * Builds stitch lettering by reading one glyph record per letter into a CEmbCompChar and expanding
 * the finished CEmbCompData. The public functions share AddLetters and differ in the fields they
 * set on the object. Expand comes last because it works on the characters and layout set before
 * it. A failure at any step gives null, so callers do not receive half-built lettering.
 */
#include "LetteringText.h"

#include <vector>

namespace fontsheet {

namespace {

constexpr int LAYOUT_LINES_CENTRED = 3;

// Stops at the first glyph that fails and leaves the earlier ones in the lettering, so the caller
// must drop the object on false.
bool AddLetters(CEmbCompData& lettering, const CCompressTable& font, std::span<const tagLetter> letters)
{
    for (const tagLetter& letter : letters) {
        std::vector<BYTE> glyph;
        if (!font.ReadGlyph(letter.code, glyph))
            return false;
        CEmbCompChar c;
        if (!c.SetGlyphData(glyph))
            return false;
        c.m_extraGap = letter.extraGap;
        c.m_sizeFactor = letter.size;
        lettering.m_chars.push_back(std::move(c));
    }
    return true;
}

std::vector<tagLetter> Letters(std::u16string_view codes, int size, int extraGap)
{
    std::vector<tagLetter> letters;
    for (const char16_t code : codes)
        letters.push_back({ code, size, extraGap });
    return letters;
}

} // namespace

std::unique_ptr<CEmbCompData> MakeLettering(const CCompressTable& font, std::span<const tagLetter> letters)
{
    auto lettering = std::make_unique<CEmbCompData>();
    if (!AddLetters(*lettering, font, letters) || !lettering->Expand())
        return nullptr;
    return lettering;
}

std::unique_ptr<CEmbCompData> MakeLettering(const CCompressTable& font, std::u16string_view codes, int size, int extraGap)
{
    return MakeLettering(font, Letters(codes, size, extraGap));
}

std::unique_ptr<CEmbCompData> MakeMonogram(const CCompressTable& font, std::u16string_view frameAndLetters, int kind, double gap)
{
    auto monogram = std::make_unique<CEmbCompData>();
    monogram->m_kind = kind;
    monogram->m_lineMode = LETTERING_LINE_MODE_TWO_LINES;
    monogram->m_layoutId = LAYOUT_LINES_CENTRED;
    // The sample passes -300 here; a negative gap draws the second line back into the frame.
    monogram->m_gapFactor = gap;
    // The frame and the letters are all added at 100 per cent with no extra gap.
    if (!AddLetters(*monogram, font, Letters(frameAndLetters, 100, 0)) || !monogram->Expand())
        return nullptr;
    return monogram;
}

} // namespace fontsheet
