/*
 * Measures a design in one walk over its words and caches the result for the design's own
 * transform.
 */
#include "model/stitch/EmbData.h"

#include "model/stitch/ExtentMeter_p.h"

RECT CEmbData::CalcExtents(int angle, BOOL flipV, BOOL flipH, int scale) const
{
    // Without words or a usable status the result is four zeros, which UniteNonEmpty counts as
    // empty.
    if (m_status < EMB_STATUS_JUMP_START || m_words.empty())
        return {};
    CExtentMeter meter(*this, angle, flipV, flipH, scale);
    meter.Walk(m_words);
    return meter.Extents();
}

RECT CEmbData::CalcRect(int angle, BOOL flipV, BOOL flipH, int scale) const
{
    return PlaceExtents(CalcExtents(angle, flipV, flipH, scale));
}

void CEmbData::UpdateExtents()
{
    if (!m_extentsDirty)
        return;
    m_extentsDirty = false;
    m_extents = CalcExtents(m_angle, m_flipV, m_flipH, m_scale);
}
