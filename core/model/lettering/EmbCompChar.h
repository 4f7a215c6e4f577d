#pragma once
// One character of a lettering object and its glyph record as read from the stitch font.

#include "system/types.h"

#include <cstdint>
#include <span>
#include <vector>

class CEmbCompChar {
public:
    CEmbCompChar() = default;
    // Copies the glyph data into a buffer of its own; when that cannot be allocated the copy
    // has no glyph data.
    CEmbCompChar(const CEmbCompChar& src);
    // Copy and swap, so that assigning a character to itself keeps its glyph data.
    CEmbCompChar& operator=(const CEmbCompChar& src);
    CEmbCompChar(CEmbCompChar&&) noexcept = default;
    CEmbCompChar& operator=(CEmbCompChar&&) noexcept = default;
    virtual ~CEmbCompChar() = default;

    void Swap(CEmbCompChar& other) noexcept;

    std::span<const BYTE> GlyphData() const { return m_glyph; }
    std::uint32_t GlyphSize() const { return std::uint32_t(m_glyph.size()); }
    // A copy of the glyph record; false (and no glyph data) when it cannot be allocated.
    bool SetGlyphData(std::span<const BYTE> glyph);

    std::int32_t m_extraGap = 10; // after this glyph on the first line, 0.1 mm
    std::int32_t m_sizeFactor = 100; // per cent of the font's own size
    std::int32_t m_fontIndex = -1; // as the text control numbers its fonts; not stored in files
    BYTE m_spaceFlag = 0; // a space character; not stored in files

private:
    std::vector<BYTE> m_glyph;
};
