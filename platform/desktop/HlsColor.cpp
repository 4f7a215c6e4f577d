#include "desktop/HlsColor.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double Channel(double m1, double m2, double hue)
{
    hue -= std::floor(hue);
    if (hue < 1.0 / 6)
        return m1 + (m2 - m1) * hue * 6;
    if (hue < 0.5)
        return m2;
    if (hue < 2.0 / 3)
        return m1 + (m2 - m1) * (2.0 / 3 - hue) * 6;
    return m1;
}

BYTE ToByte(double value) { return BYTE(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

} // namespace

HlsColor toHls(COLORREF color)
{
    const double r = GetRValue(color) / 255.0;
    const double g = GetGValue(color) / 255.0;
    const double b = GetBValue(color) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    HlsColor hls;
    hls.lightness = (high + low) / 2;
    const double range = high - low;
    if (range <= 0)
        return hls;
    hls.saturation = hls.lightness <= 0.5 ? range / (high + low) : range / (2 - high - low);
    double hue = high == r ? (g - b) / range : high == g ? 2 + (b - r) / range : 4 + (r - g) / range;
    hue /= 6;
    hls.hue = hue < 0 ? hue + 1 : hue;
    return hls;
}

COLORREF fromHls(const HlsColor& hls)
{
    const double l = std::clamp(hls.lightness, 0.0, 1.0);
    const double s = std::clamp(hls.saturation, 0.0, 1.0);
    if (s <= 0)
        return RGB(ToByte(l), ToByte(l), ToByte(l));
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    return RGB(ToByte(Channel(m1, m2, hls.hue + 1.0 / 3)), ToByte(Channel(m1, m2, hls.hue)),
        ToByte(Channel(m1, m2, hls.hue - 1.0 / 3)));
}

} // namespace platform
