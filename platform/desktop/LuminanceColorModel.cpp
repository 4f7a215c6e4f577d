#include "desktop/LuminanceColorModel.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double LightnessAt(int y, int height) { return height <= 1 ? 1.0 : 1.0 - std::clamp(y, 0, height - 1) / double(height - 1); }

} // namespace

void LuminanceColorModel::setColor(COLORREF color)
{
    const double hue = m_hls.hue;
    m_hls = toHls(color);
    // Greys have no hue of their own: the bar keeps the one it had.
    if (m_hls.saturation <= 0)
        m_hls.hue = hue;
}

COLORREF LuminanceColorModel::colorAt(int y, int height) const
{
    HlsColor hls = m_hls;
    hls.lightness = LightnessAt(y, height);
    return fromHls(hls);
}

int LuminanceColorModel::markRow(int height) const
{
    return height <= 1 ? 0 : int(std::lround((1.0 - m_hls.lightness) * (height - 1)));
}

void LuminanceColorModel::click(int y, int height) { m_hls.lightness = LightnessAt(y, height); }

} // namespace platform
