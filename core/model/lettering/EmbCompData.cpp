#include "model/lettering/EmbCompData.h"

#include <new>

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
    if (&src == this)
        return *this;
    m_extraGap = src.m_extraGap;
    m_sizeFactor = src.m_sizeFactor;
    m_fontIndex = src.m_fontIndex;
    m_spaceFlag = src.m_spaceFlag;
    SetGlyphData(src.m_glyph);
    return *this;
}

bool CEmbCompChar::SetGlyphData(std::span<const BYTE> glyph)
{
    m_glyph = {};
    try {
        m_glyph.assign(glyph.begin(), glyph.end());
    } catch (const std::bad_alloc&) {
        m_glyph = {};
        return false;
    }
    return true;
}

CEmbCompData::CEmbCompData() = default;

// The characters go first, then the stitch data (the base destructor).
CEmbCompData::~CEmbCompData() { m_chars.clear(); }

void CEmbCompData::SetDefaults()
{
    m_layoutId = 1;
    m_gapFactor = 1.0;
    m_arcRadius = 0;
    m_startAngle = 0;
    m_xScale = 1.0;
    m_yScale = 1.0;
    m_directionX = 1;
    m_directionY = 0;
    m_satinSpacing = 4.0;
    m_spacing = 0;
    m_paletteIndex = 1;
    m_customThread = {};
    m_kind = LETTERING_KIND_TEXT;
    m_lineMode = 0;
    m_savedLayoutId = 1;
    m_arc = 0;
}

void CEmbCompData::Init()
{
    SetDefaults();
    m_chars.clear();
}

bool CEmbCompData::Copy(const CEmbCompData& src)
{
    if (&src == this)
        return true;
    m_chars.clear();
    m_layoutId = src.m_layoutId;
    m_gapFactor = src.m_gapFactor;
    m_arcRadius = src.m_arcRadius;
    m_startAngle = src.m_startAngle;
    m_xScale = src.m_xScale;
    m_yScale = src.m_yScale;
    m_directionX = src.m_directionX;
    m_directionY = src.m_directionY;
    m_satinSpacing = src.m_satinSpacing;
    m_spacing = src.m_spacing;
    m_paletteIndex = src.m_paletteIndex;
    m_customThread = src.m_customThread;
    try {
        // A character whose glyph buffer cannot be allocated is kept without its glyph data.
        m_chars = src.m_chars;
    } catch (const std::bad_alloc&) {
        m_chars.clear();
    }
    m_kind = src.m_kind;
    m_lineMode = src.m_lineMode;
    m_savedLayoutId = src.m_savedLayoutId;
    m_arc = src.m_arc;
    return CEmbData::Copy(src);
}

void CEmbCompData::ScaleBy(int delta)
{
    if (ScaleStaysValid(*this, delta))
        SetScale(GetScale() + delta);
}

bool CEmbCompData::CanArc() const
{
    return m_kind == LETTERING_KIND_TEXT && m_chars.size() >= 2 && (m_layoutId < LETTERING_LAYOUT_COLUMN_FIRST || m_layoutId > LETTERING_LAYOUT_COLUMN_LAST);
}

bool CEmbCompData::ArcBy(int delta)
{
    const std::int64_t arc = std::int64_t(m_arc) + delta;
    if (!CanArc() || arc < LETTERING_ARC_MIN || arc > LETTERING_ARC_MAX)
        return false;
    SetArcSpacing(int(arc), m_spacing);
    return true;
}

bool CEmbCompData::SpacingBy(int delta)
{
    const std::int64_t spacing = std::int64_t(m_spacing) + delta;
    if (m_kind != LETTERING_KIND_TEXT || m_chars.size() < 2 || spacing < LETTERING_SPACING_MIN
        || spacing > LETTERING_SPACING_MAX)
        return false;
    SetArcSpacing(m_arc, int(spacing));
    return true;
}

bool CEmbCompData::IsArcLayout() const { return m_layoutId >= LETTERING_LAYOUT_ARC_FIRST && m_layoutId <= LETTERING_LAYOUT_ARC_LAST; }

bool CEmbCompData::GetArcSpacing(int* arc, int* spacing) const
{
    if (arc)
        *arc = m_arc;
    if (spacing)
        *spacing = m_spacing;
    return true;
}

// Regenerating the stitches at the new scale belongs to the lettering engine; until then the
// scale is stored as for any node.
void CEmbCompData::SetScale(int percent) { CEmbData::SetScale(percent); }

bool CEmbCompData::IsCompData() const { return true; }
CEmbCompData* CEmbCompData::AsCompData() { return this; }

bool CEmbCompData::GetPaletteIndex(int* index) const
{
    if (m_paletteIndex == LETTERING_PALETTE_CUSTOM)
        return false;
    if (index)
        *index = m_paletteIndex;
    return true;
}

bool CEmbCompData::GetCustomThread(tagColorData* thread) const
{
    if (m_paletteIndex != LETTERING_PALETTE_CUSTOM)
        return false;
    if (thread)
        *thread = m_customThread;
    return true;
}
