#pragma once
// A length in design units at a zoom in per cent, as the views and the selection frames scale
// their rectangles: truncated toward zero.

#include <cstdint>

constexpr std::int64_t Zoomed(std::int64_t value, int zoom) { return value * zoom / 100; }
