#pragma once
// The inner loop of the extent computation: the points of a stretch of plain stitch words
// under a transform. A design is measured on every mouse move of a drag and after every read, so
// the loop has vector forms for processors that offer AVX2 and AVX-512BW; all forms give
// identical results.

#include "system/types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace extent_kernel {

// How the vector form measures a transform; worked out once per transform.
enum class VectorForm : std::uint8_t {
    Scalar, // the scalar form only
    Axis, // a scale that is a multiple of 10, each axis taken from one of the moves' axes
    Exact, // a scale that is a multiple of 10
    Magic, // a scale below 1280
};

// A move (dx, dy) adds trunc((xx dx + xy dy) scale / 10) to x and trunc((yx dx + yy dy)
// scale / 10) to y. The coefficients are the rotation tables' values (at most 10000). The
// vector form's plan is made with the transform.
struct tagTransform {
    tagTransform(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1, std::int64_t percent);

    std::int64_t StepX(std::int64_t dx, std::int64_t dy) const { return (xx * dx + xy * dy) * scale / 10; }
    std::int64_t StepY(std::int64_t dx, std::int64_t dy) const { return (yx * dx + yy * dy) * scale / 10; }

    std::int64_t xx, xy, yx, yy;
    std::int64_t scale;

    VectorForm form = VectorForm::Scalar;
    std::int32_t magic = 0; // Magic: floor(scale 2^24 / 10) + 1
    std::size_t lane = 0; // the longest lane whose sums fit 32 bits
};

// The position reached and the extremes of the points so far, and the raw moves of the plain
// words taken. Positions wrap rather than overflow: exact for every design that fits 64 bits,
// defined for any other.
struct tagAccumulator {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    std::int64_t rawX = 0, rawY = 0;

    void Point()
    {
        minX = std::min(minX, std::int64_t(x));
        maxX = std::max(maxX, std::int64_t(x));
        minY = std::min(minY, std::int64_t(y));
        maxY = std::max(maxY, std::int64_t(y));
    }
};

// Each takes the plain words at the start of words as points, adds their moves to the raw sums,
// stops before the first command and returns the number of words taken.
using PlainKernel = std::size_t (*)(std::span<const WORD> words, const tagTransform& t, tagAccumulator& a);

std::size_t AccumulatePlain(std::span<const WORD> words, const tagTransform& t, tagAccumulator& a);
std::size_t AccumulatePlainScalar(std::span<const WORD> words, const tagTransform& t, tagAccumulator& a);
// Null where the processor or the build has no AVX2.
PlainKernel VectorKernel();
// Null where the processor or the build has no AVX-512BW (with VL). It measures the quarter-turn
// form itself and hands the others to VectorKernel.
PlainKernel WideVectorKernel();

// The raw extremes and total of a stretch on one axis, relative to its start.
struct tagRawStretch {
    std::int64_t max, min, total;
};

// Adds a stretch measured in raw sums under a transform of the form VectorForm::Axis.
void FoldAxisStretch(tagAccumulator& a, const tagTransform& t, const tagRawStretch& x, const tagRawStretch& y);

} // namespace extent_kernel
