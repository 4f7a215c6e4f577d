/*
 * Blends two colours channel by channel in integer arithmetic.
 */
#include "model/draw/BlendColor.h"

#include <algorithm>

namespace {

// Truncating each quotient can lose one: 255 with 255 at 50 percent gives 127 + 127 = 254.
BYTE Mix(int c1, int c2, int percent) { return BYTE(c1 * (100 - percent) / 100 + c2 * percent / 100); }

} // namespace

COLORREF BlendColor(BYTE r1, BYTE g1, BYTE b1, BYTE r2, BYTE g2, BYTE b2, int percent)
{
    const int p = std::clamp(percent, 0, 100);
    return RGB(Mix(r1, r2, p), Mix(g1, g2, p), Mix(b1, b2, p));
}
