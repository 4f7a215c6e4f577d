#pragma once
// Lettering objects of glyphs built by the tests.

#include "model/lettering/EmbCompData.h"
#include "stitchfont/GlyphBuilder.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace comp_data_test {

using stitchfont::GlyphBuilder;

// A glyph that sews the corners of its cell: (w, 0), (w, h), (0, h) after a move to (0, 0).
inline std::vector<std::uint8_t> BoxGlyph(int width, int height)
{
    GlyphBuilder glyph;
    glyph.advance(width).height(height).reference(0, 0);
    glyph.move(0, 0).stitch(width, 0).stitch(width, height).stitch(0, height).end();
    return glyph.bytes();
}

inline CEmbCompChar Char(std::span<const std::uint8_t> glyph, int extraGap = 0)
{
    CEmbCompChar c;
    c.SetGlyphData(glyph);
    c.m_extraGap = extraGap;
    return c;
}

// Text of count boxes of 100 x 100, without extra gaps.
inline std::unique_ptr<CEmbCompData> BoxText(int count, int width = 100, int height = 100)
{
    auto text = std::make_unique<CEmbCompData>();
    const std::vector<std::uint8_t> glyph = BoxGlyph(width, height);
    for (int i = 0; i < count; ++i)
        text->m_chars.push_back(Char(glyph));
    return text;
}

// Text made the way the text controls make it: expanded, without separators, re-centred.
inline std::unique_ptr<CEmbCompData> ExpandedText(int count)
{
    auto text = BoxText(count);
    if (!text->Expand())
        return nullptr;
    text->RemoveSeparators();
    text->Recenter();
    return text;
}

inline int CountCommands(std::span<const WORD> words, int code)
{
    int count = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!IsCommand(words[i]))
            continue;
        if (CommandCode(words[i]) == code)
            ++count;
        if (CommandCode(words[i]) != STITCH_CMD_END)
            ++i;
    }
    return count;
}

} // namespace comp_data_test
