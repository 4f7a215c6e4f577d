/*
 * Keeps the parameters and characters of a text object in step with its stitches. A change of
 * scale, arc or spacing saves the layout state, stores the new values and calls Regenerate, which
 * makes the stitches anew or puts the saved state back. ScaleBy, ArcBy and SpacingBy check the
 * step first, then go through SetScale or SetArcSpacing. Init, Copy and SetParams write the fields
 * directly and lay nothing out.
 */
#include "model/lettering/EmbCompData.h"

#include "model/files/LetteringRecord.h"
#include "model/stitch/Angle.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

int Clamp(std::int64_t value, int low, int high) { return int(std::clamp<std::int64_t>(value, low, high)); }

} // namespace

CEmbCompData::CEmbCompData() = default;

// The characters go first, then the stitch data (the base destructor).
CEmbCompData::~CEmbCompData() { m_chars.clear(); }

void CEmbCompData::SetDefaults()
{
    // Only this class's own parameters are reset; the scale and stitches held by the base class
    // stay as they are.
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
    // The result is that of the base copy alone; the parameters and characters have already been
    // replaced when it is false.
    return CEmbData::Copy(src);
}

bool CEmbCompData::SetParams(const tagLetteringRecord* record)
{
    if (!record)
        return false;
    const tagLetteringRecord& r = *record;
    m_kind = r.kind;
    m_lineMode = r.lineMode;
    m_savedLayoutId = r.savedLayoutId;
    // Unlike SetArcSpacing, this does not derive layout and start angle from the arc; both come
    // from the record.
    m_arc = Clamp(r.arc, LETTERING_ARC_MIN, LETTERING_ARC_MAX);
    m_layoutId = r.layoutId;
    m_gapFactor = r.gapFactor;
    m_arcRadius = r.arcRadius;
    m_startAngle = r.startAngle;
    m_xScale = r.xScale;
    m_yScale = r.yScale;
    m_directionX = r.directionX;
    m_directionY = r.directionY;
    m_satinSpacing = r.satinSpacing;
    m_spacing = Clamp(r.spacing, LETTERING_SPACING_MIN, LETTERING_SPACING_MAX);
    // For example, 78 and -1 are kept, while 79 and -2 become 0.
    const bool known = r.paletteIndex >= LETTERING_PALETTE_CUSTOM && r.paletteIndex <= LETTERING_PALETTE_LAST;
    m_paletteIndex = known ? r.paletteIndex : 0;
    m_customThread = r.customThread;
    if (m_customThread.makerId == LETTERING_MAKER_RENUMBERED && m_customThread.number == 0)
        m_customThread.number = LETTERING_RENUMBERED_THREAD;
    return true;
}

void CEmbCompData::ScaleBy(int delta)
{
    if (ScaleStaysValid(*this, delta))
        SetScale(GetScale() + delta);
}

bool CEmbCompData::CanArc() const
{
    return m_kind == LETTERING_KIND_TEXT && m_chars.size() >= 2
        && (m_layoutId < LETTERING_LAYOUT_COLUMN_FIRST || m_layoutId > LETTERING_LAYOUT_COLUMN_LAST);
}

bool CEmbCompData::ArcBy(int delta)
{
    // Added in 64 bits so that a large delta cannot overflow. A step past the limit is refused,
    // not clamped: arc 20 with delta 1 returns false.
    const std::int64_t arc = std::int64_t(m_arc) + delta;
    if (!CanArc() || arc < LETTERING_ARC_MIN || arc > LETTERING_ARC_MAX)
        return false;
    // The call reports no failure, so true means only that the step was allowed; if the layout
    // fails, the old arc is back.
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

CEmbCompData::tagLayoutState CEmbCompData::SaveLayout() const
{
    // Must be taken before the first field changes, since Regenerate restores exactly these
    // values.
    return { m_scale, m_xScale, m_yScale, m_arcRadius, m_startAngle, m_layoutId, m_arc, m_spacing };
}

void CEmbCompData::RestoreLayout(const tagLayoutState& state)
{
    // The base version only has to put the number back; this class's SetScale would start another
    // regeneration.
    CEmbData::SetScale(state.scale);
    m_xScale = state.xScale;
    m_yScale = state.yScale;
    m_arcRadius = state.arcRadius;
    m_startAngle = state.startAngle;
    m_layoutId = state.layoutId;
    m_arc = state.arc;
    m_spacing = state.spacing;
}

void CEmbCompData::Regenerate(const tagLayoutState& state)
{
    // Taken before the stitches are replaced and re-centred, so that the object can be put back at
    // the same position.
    const double x = m_x;
    const double y = m_y;
    CalcArcRadius();
    // A failed expansion leaves the stitches as they were, so the old parameters are all that
    // must come back.
    if (!Expand()) {
        RestoreLayout(state);
        return;
    }
    RemoveSeparators();
    Recenter();
    SetPosExact(x, y);
}

void CEmbCompData::SetScale(int percent)
{
    if (percent == m_scale || percent < 1)
        return;
    const tagLayoutState state = SaveLayout();
    CEmbData::SetScale(percent);
    // Both axes get the same factor, so 150 per cent gives 1.5 for each and replaces any separate
    // x and y scales.
    m_xScale = m_yScale = percent / 100.0;
    Regenerate(state);
}

void CEmbCompData::SetArcSpacing(int arc, int spacing)
{
    if (m_kind != LETTERING_KIND_TEXT)
        return;
    const tagLayoutState state = SaveLayout();
    arc = Clamp(arc, LETTERING_ARC_MIN, LETTERING_ARC_MAX);
    // Layout and start angle follow only a changed arc, so a change of spacing alone keeps the
    // current layout. From arc 0, a request for 25 is clamped to 20 and selects layout 33 with
    // angle 0; -3 selects 37 with pi.
    if (arc != m_arc) {
        m_arc = arc;
        if (arc > 0) {
            m_layoutId = LETTERING_LAYOUT_ARC_OUTSIDE;
            m_startAngle = 0;
        } else if (arc < 0) {
            m_layoutId = LETTERING_LAYOUT_ARC_INSIDE;
            m_startAngle = ANGLE_PI;
        } else {
            m_layoutId = m_savedLayoutId;
            m_startAngle = 0;
        }
    }
    m_spacing = Clamp(spacing, LETTERING_SPACING_MIN, LETTERING_SPACING_MAX);
    // Compared after clamping: asking for arc 25 when it is already 20, with the same spacing,
    // makes no new stitches.
    if (m_arc == state.arc && m_spacing == state.spacing)
        return;
    Regenerate(state);
}

bool CEmbCompData::IsCompData() const { return true; }
CEmbCompData* CEmbCompData::AsCompData() { return this; }

bool CEmbCompData::GetPaletteIndex(int* index) const
{
    // Complements GetCustomThread: for a given state exactly one of the two returns true, and the
    // one returning false leaves its output unwritten.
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
