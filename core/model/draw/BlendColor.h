#pragma once
// Mixing of two colours by a share of the second.

#include "system/types.h"

// Each channel c1 x (100 - p) / 100 + c2 x p / 100, both quotients truncated; percent is
// clamped to 0..100.
COLORREF BlendColor(BYTE r1, BYTE g1, BYTE b1, BYTE r2, BYTE g2, BYTE b2, int percent);
