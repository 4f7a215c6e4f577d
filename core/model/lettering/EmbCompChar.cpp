/*
 * Gives each lettering character glyph bytes of its own, even when memory runs short. Copying runs
 * through SetGlyphData, which turns a failed allocation into an empty glyph instead of an
 * exception; assignment builds such a copy and swaps it in.
 */
#include "model/lettering/EmbCompChar.h"

#include <new>
#include <utility>

CEmbCompChar::CEmbCompChar(const CEmbCompChar& src)
    : m_extraGap(src.m_extraGap)
    , m_sizeFactor(src.m_sizeFactor)
    , m_fontIndex(src.m_fontIndex)
    , m_spaceFlag(src.m_spaceFlag)
{
    SetGlyphData(src.m_glyph);
}

CEmbCompChar& CEmbCompChar::operator=(const CEmbCompChar& src)
{
    CEmbCompChar copy(src);
    Swap(copy);
    return *this;
}

void CEmbCompChar::Swap(CEmbCompChar& other) noexcept
{
    std::swap(m_extraGap, other.m_extraGap);
    std::swap(m_sizeFactor, other.m_sizeFactor);
    std::swap(m_fontIndex, other.m_fontIndex);
    std::swap(m_spaceFlag, other.m_spaceFlag);
    m_glyph.swap(other.m_glyph);
}

bool CEmbCompChar::SetGlyphData(std::span<const BYTE> glyph)
{
    // Copied aside first: glyph may be this character's own data.
    std::vector<BYTE> copy;
    try {
        copy.assign(glyph.begin(), glyph.end());
    } catch (const std::bad_alloc&) {
        // The earlier glyph is dropped as well, so a failure never leaves old bytes behind.
        m_glyph = {};
        return false;
    }
    m_glyph.swap(copy);
    return true;
}
