/*
 * Answers questions about a colour block's thread from its custom thread when m_custom is set,
 * else from the row PaletteShownRow gives for its index.
 */
#include "model/stitch/LayerInfo.h"

#include "model/color/BuiltinPalette.h"
#include "model/color/ThreadMakerTable.h"

COLORREF CLayerInfo::GetColor(BOOL paletteOnly) const
{
    // paletteOnly passes over a custom thread and takes the block's palette row instead.
    const tagColorData& c = m_custom && !paletteOnly ? m_customThread : PaletteShownRow(m_paletteIndex);
    return RGB(c.red, c.green, c.blue);
}

std::u16string CLayerInfo::GetColorName() const
{
    return ThreadNameOf(m_custom ? m_customThread : PaletteShownRow(m_paletteIndex));
}

int CLayerInfo::GetThreadNumber() const
{
    return m_custom ? m_customThread.number : PaletteShownRow(m_paletteIndex).number;
}

std::u16string CLayerInfo::GetMakerName() const { return ThreadMakerDisplayName(GetMakerId()); }

BYTE CLayerInfo::GetMakerId() const { return m_custom ? m_customThread.makerId : 0; }
