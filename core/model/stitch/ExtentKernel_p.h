#pragma once
// The inner loop of the extent computation: the points of a stretch of plain stitch words
// under a transform. A design is measured on every mouse move of a drag, so the loop has a
// vector form for processors that offer AVX2; both forms give identical results.

#include "system/types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace extent_kernel {

// A move (dx, dy) adds trunc((xx dx + xy dy) scale / 10) to x and trunc((yx dx + yy dy)
// scale / 10) to y. The coefficients are the rotation tables' values (at most 10000).
struct tagTransform {
    std::int64_t xx, xy, yx, yy;
    std::int64_t scale;

    std::int64_t StepX(std::int64_t dx, std::int64_t dy) const { return (xx * dx + xy * dy) * scale / 10; }
    std::int64_t StepY(std::int64_t dx, std::int64_t dy) const { return (yx * dx + yy * dy) * scale / 10; }
};

// The position reached and the extremes of the points so far. Positions wrap rather than
// overflow: exact for every design that fits 64 bits, defined for any other.
struct tagAccumulator {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;

    void Point()
    {
        minX = std::min(minX, std::int64_t(x));
        maxX = std::max(maxX, std::int64_t(x));
        minY = std::min(minY, std::int64_t(y));
        maxY = std::max(maxY, std::int64_t(y));
    }
};

// Each takes the plain words at the start of words as points, stops before the first command
// and returns the number of words taken.
using PlainKernel = std::size_t (*)(std::span<const WORD> words, const tagTransform& t, tagAccumulator& a);

std::size_t AccumulatePlain(std::span<const WORD> words, const tagTransform& t, tagAccumulator& a);
std::size_t AccumulatePlainScalar(std::span<const WORD> words, const tagTransform& t, tagAccumulator& a);
// Null where the processor or the build has no AVX2.
PlainKernel VectorKernel();

} // namespace extent_kernel
