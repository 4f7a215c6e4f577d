#pragma once
// Hue, lightness and saturation of a colour, each 0..1, and back.

#include "system/types.h"

namespace platform {

struct HlsColor {
    double hue = 0; // turns: 0 red, 1/3 green, 2/3 blue
    double lightness = 0;
    double saturation = 0;
};

HlsColor toHls(COLORREF color);
COLORREF fromHls(const HlsColor& hls);

} // namespace platform
