#include "model/stitch/ExtentKernel_p.h"

#include "model/stitch/StitchWord.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace extent_kernel {

std::size_t AccumulatePlainScalar(std::span<const WORD> words, const tagTransform& t, tagAccumulator& a)
{
    std::size_t i = 0;
    for (; i < words.size(); ++i) {
        const WORD word = words[i];
        if (IsCommand(word))
            break;
        a.x += std::uint64_t(t.StepX(MoveX(word), MoveY(word)));
        a.y += std::uint64_t(t.StepY(MoveX(word), MoveY(word)));
        a.rawX += MoveX(word);
        a.rawY += MoveY(word);
        a.Point();
    }
    return i;
}

// Each axis of a point is q c times one of its raw sums, so the raw extremes give those of the
// points.
void FoldAxisStretch(tagAccumulator& a, const tagTransform& t, const tagRawStretch& x, const tagRawStretch& y)
{
    const std::int64_t q = t.scale / 10;
    const auto at = [](std::uint64_t base, std::int64_t offset) { return std::int64_t(base + std::uint64_t(offset)); };
    const auto hi = [&](std::int64_t c0, std::int64_t c1) {
        return q * (std::max(c0 * x.max, c0 * x.min) + std::max(c1 * y.max, c1 * y.min));
    };
    const auto lo = [&](std::int64_t c0, std::int64_t c1) {
        return q * (std::min(c0 * x.max, c0 * x.min) + std::min(c1 * y.max, c1 * y.min));
    };
    a.maxX = std::max(a.maxX, at(a.x, hi(t.xx, t.xy)));
    a.minX = std::min(a.minX, at(a.x, lo(t.xx, t.xy)));
    a.maxY = std::max(a.maxY, at(a.y, hi(t.yx, t.yy)));
    a.minY = std::min(a.minY, at(a.y, lo(t.yx, t.yy)));
    a.x += std::uint64_t(q * (t.xx * x.total + t.xy * y.total));
    a.y += std::uint64_t(q * (t.yx * x.total + t.yy * y.total));
    a.rawX += x.total;
    a.rawY += y.total;
}

#if defined(__x86_64__)

namespace {

// The vector form keeps a point's position in a 32-bit lane, relative to a start that is folded
// into the 64-bit accumulator before any lane can overflow.
//
// A stretch of plain words is cut into eight consecutive lanes, one per 32-bit element, read
// through a transposition. A lane's points are then a running sum down its own element, with no
// prefix sum across elements; the lanes are chained when folded. The last lane may be shorter;
// for a stretch too short for that, the few words left over (fewer than eight) are scalar.
//
// Two forms of step are exact:
// - a scale that is a multiple of 10: each step is (c0 dx + c1 dy) q with q = scale / 10, so a
//   point is q times the rotated raw sum of its lane. When each axis takes only one of the
//   moves' axes (quarter turns), the extremes of the raw sums give those of the points;
// - a scale below MAGIC_SCALE_LIMIT: trunc(r scale / 10) of r = c0 dx + c1 dy is the high half
//   of (256 r) K with K = floor(scale 2^24 / 10) + 1, plus one for a negative r. K exceeds
//   scale 2^24 / 10 by at most 0.8, or by 1 when scale is an odd multiple of 5 (whose tenths are
//   only .0 and .5); so with |r| below TRIG_LIMIT x 128 the product lies less than 0.1 above
//   r scale / 10 (below it for a negative r) and never crosses the integer that trunc gives.
// Other scales are measured by the scalar form.

constexpr std::int64_t INT32_LIMIT = std::numeric_limits<std::int32_t>::max();
constexpr int LANES = 8;
// The largest |c0| + |c1| of a rotation row (10000 x sqrt 2, rounded up).
constexpr std::int64_t TRIG_LIMIT = 14143;
constexpr std::int64_t MAGIC_SCALE_LIMIT = 1280; // K below 2^31
// Raw move sums of up to 248 words stay within 16 bits (248 x 128 < 32768), and their rotation
// within 32.
constexpr std::size_t RAW_SUM_WORDS = 248;

} // namespace

#endif

tagTransform::tagTransform(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1, std::int64_t percent)
    : xx(x0)
    , xy(x1)
    , yx(y0)
    , yy(y1)
    , scale(percent)
{
#if defined(__x86_64__)
    // The coefficients go into 16-bit lanes.
    const std::int64_t c = std::max(std::abs(xx) + std::abs(xy), std::abs(yx) + std::abs(yy));
    if (scale < 1 || c > TRIG_LIMIT)
        return;
    if (scale % 10 == 0) {
        form = (xy == 0 && yx == 0) || (xx == 0 && yy == 0) ? VectorForm::Axis : VectorForm::Exact;
        lane = RAW_SUM_WORDS;
        return;
    }
    if (scale >= MAGIC_SCALE_LIMIT)
        return;
    form = VectorForm::Magic;
    magic = std::int32_t((scale << 24) / 10 + 1);
    const std::int64_t maxStep = c * 128 * scale / 10 + 1;
    lane = std::size_t(std::min<std::int64_t>(RAW_SUM_WORDS, INT32_LIMIT / maxStep));
#endif
}

#if defined(__x86_64__)

namespace {

// (c0, c1) in each 32-bit lane, for multiplying the (dx, dy) pairs of the words.
__attribute__((target("avx2"))) inline __m256i CoefficientPair(std::int64_t c0, std::int64_t c1)
{
    return _mm256_set1_epi32(std::int32_t(std::uint32_t(c1) << 16 | (std::uint32_t(c0) & 0xFFFF)));
}

// The steps of eight words on one axis, from their (256 dx, 256 dy) pairs.
__attribute__((target("avx2"))) inline __m256i MagicSteps(__m256i pairs256, __m256i coefficients, __m256i k)
{
    const __m256i r256 = _mm256_madd_epi16(pairs256, coefficients);
    const __m256i even = _mm256_shuffle_epi32(_mm256_mul_epi32(r256, k), 0xF5);
    const __m256i odd = _mm256_mul_epi32(_mm256_shuffle_epi32(r256, 0xF5), k);
    return _mm256_sub_epi32(_mm256_blend_epi32(even, odd, 0xAA), _mm256_srai_epi32(r256, 31));
}

// Extremes of the points, per 32-bit lane.
struct tagLaneExtremes {
    __m256i maxX, minX, maxY, minY;

    __attribute__((target("avx2"))) static tagLaneExtremes Empty()
    {
        const __m256i lo = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::min());
        const __m256i hi = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::max());
        return {lo, hi, lo, hi};
    }
    __attribute__((target("avx2"))) void Add(__m256i x, __m256i y)
    {
        maxX = _mm256_max_epi32(maxX, x);
        minX = _mm256_min_epi32(minX, x);
        maxY = _mm256_max_epi32(maxY, y);
        minY = _mm256_min_epi32(minY, y);
    }
};

// Adds the (x, y) 16-bit raw sums of eight lanes to the accumulator's.
__attribute__((target("avx2"))) void FoldRaw(tagAccumulator& a, __m256i raw)
{
    alignas(32) std::int16_t v[2 * LANES];
    _mm256_store_si256(reinterpret_cast<__m256i*>(v), raw);
    for (int j = 0; j < LANES; ++j) {
        a.rawX += v[2 * j];
        a.rawY += v[2 * j + 1];
    }
}

// Folds eight lanes that follow each other into the accumulator: lane j starts where lane j - 1
// ends, and its extremes and total are relative to its start, times factor.
__attribute__((target("avx2"))) void FoldLanes(
    tagAccumulator& a, std::int64_t factor, const tagLaneExtremes& e, __m256i totalX, __m256i totalY)
{
    alignas(32) std::int32_t v[6][LANES];
    _mm256_store_si256(reinterpret_cast<__m256i*>(v[0]), e.maxX);
    _mm256_store_si256(reinterpret_cast<__m256i*>(v[1]), e.minX);
    _mm256_store_si256(reinterpret_cast<__m256i*>(v[2]), e.maxY);
    _mm256_store_si256(reinterpret_cast<__m256i*>(v[3]), e.minY);
    _mm256_store_si256(reinterpret_cast<__m256i*>(v[4]), totalX);
    _mm256_store_si256(reinterpret_cast<__m256i*>(v[5]), totalY);
    const auto at = [factor](std::uint64_t base, std::int32_t offset) {
        return std::int64_t(base + std::uint64_t(factor * offset));
    };
    for (int j = 0; j < LANES; ++j) {
        a.maxX = std::max(a.maxX, at(a.x, v[0][j]));
        a.minX = std::min(a.minX, at(a.x, v[1][j]));
        a.maxY = std::max(a.maxY, at(a.y, v[2][j]));
        a.minY = std::min(a.minY, at(a.y, v[3][j]));
        a.x += std::uint64_t(factor * v[4][j]);
        a.y += std::uint64_t(factor * v[5][j]);
    }
}

inline __m128i LoadRow(const WORD* words) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words)); }

// Hands the columns of a tile to take, as (256 dx, 256 dy) pairs: column k holds word k of each
// lane, row j (lane j's eight words) starting at words + j * stride. The rows of lanes 0..3 and
// 4..7 are masked with low and high (a word each; zero words read as zero moves), and lane 7's
// row comes from last when that is given.
template <class Take>
__attribute__((target("avx2"))) inline void ForEachColumn(
    const WORD* words, std::size_t stride, __m256i mask, const WORD* last, Take& take)
{
    const auto row = [words, stride](int j) { return LoadRow(words + std::size_t(j) * stride); };
    // Lane j in the low half, lane j + 4 in the high half.
    const auto pair = [mask](__m128i lo, __m128i hi) __attribute__((target("avx2"))) {
        return _mm256_and_si256(_mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1), mask);
    };
    const __m256i a0 = pair(row(0), row(4));
    const __m256i a1 = pair(row(1), row(5));
    const __m256i a2 = pair(row(2), row(6));
    const __m256i a3 = _mm256_inserti128_si256(
        _mm256_and_si256(_mm256_castsi128_si256(row(3)), mask), last ? LoadRow(last) : row(7), 1);
    const __m256i u0 = _mm256_unpacklo_epi16(a0, a1);
    const __m256i u1 = _mm256_unpackhi_epi16(a0, a1);
    const __m256i u2 = _mm256_unpacklo_epi16(a2, a3);
    const __m256i u3 = _mm256_unpackhi_epi16(a2, a3);
    // Each holds two columns: the first in the low 64 bits of both halves (lanes 0..3, 4..7),
    // the second in their high 64 bits. A zero byte below each byte makes the pairs.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i twos[4] = {_mm256_unpacklo_epi32(u0, u2), _mm256_unpackhi_epi32(u0, u2),
        _mm256_unpacklo_epi32(u1, u3), _mm256_unpackhi_epi32(u1, u3)};
    for (const __m256i& two : twos) {
        take(_mm256_unpacklo_epi8(zero, two));
        take(_mm256_unpackhi_epi8(zero, two));
    }
}

// The first count words of a row kept (count 0..8), in both halves.
__attribute__((target("avx2"))) inline __m256i KeepWords(std::size_t count)
{
    alignas(32) static constexpr WORD KEEP[2 * LANES] = {
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0};
    return _mm256_broadcastsi128_si256(LoadRow(KEEP + LANES - count));
}

// Lanes 0..6 of lane words each, then lane 7 of lastLane words (at most lane, and either lane or
// at least LANES), all within the words at words. A lane is taken a tile of eight words at a
// time; the words of a last, partial tile past its lane's end read as zero moves, which repeat
// the lane's last point. Rows are read eight words at a time from their lane's start, so those
// words are read but masked; lane 7's row is copied where it would run past lane 7, and a lane
// shorter than a tile has all its rows copied.
template <class Take>
__attribute__((target("avx2"))) void ForEachLaneColumn(
    const WORD* words, std::size_t lane, std::size_t lastLane, Take& take)
{
    const __m256i all = _mm256_set1_epi32(-1);
    if (lane < LANES) {
        WORD tile[LANES][LANES] = {};
        for (int j = 0; j < LANES; ++j)
            std::copy_n(words + std::size_t(j) * lane, lane, tile[j]);
        ForEachColumn(tile[0], LANES, all, nullptr, take);
        return;
    }
    // Whole tiles of every lane first.
    const std::size_t whole = lastLane / LANES * LANES;
    std::size_t k = 0;
    for (; k < whole; k += LANES)
        ForEachColumn(words + k, lane, all, nullptr, take);
    const WORD* const last = words + (LANES - 1) * lane;
    for (; k < lane; k += LANES) {
        WORD row[LANES] = {};
        if (k < lastLane)
            std::copy(last + k, last + lastLane, row);
        ForEachColumn(words + k, lane, KeepWords(std::min<std::size_t>(LANES, lane - k)), row, take);
    }
}

struct tagAxisLanes {
    __m256i raw, maxRaw, minRaw; // (x, y) 16-bit sums and their extremes

    __attribute__((target("avx2"))) void operator()(__m256i pairs256)
    {
        raw = _mm256_add_epi16(raw, _mm256_srai_epi16(pairs256, 8));
        maxRaw = _mm256_max_epi16(maxRaw, raw);
        minRaw = _mm256_min_epi16(minRaw, raw);
    }
};

// Inclusive prefix sums of the eight 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i PrefixSum32(__m256i v)
{
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
    const __m256i low3 = _mm256_shuffle_epi32(v, 0xFF);
    return _mm256_add_epi32(v, _mm256_permute2x128_si256(low3, low3, 0x08));
}

__attribute__((target("avx2"))) inline std::int64_t HorizontalMax(__m256i v)
{
    __m128i m = _mm_max_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    m = _mm_max_epi32(m, _mm_shuffle_epi32(m, 0x4E));
    m = _mm_max_epi32(m, _mm_shuffle_epi32(m, 0xB1));
    return _mm_cvtsi128_si32(m);
}

__attribute__((target("avx2"))) inline std::int64_t HorizontalMin(__m256i v)
{
    __m128i m = _mm_min_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, 0x4E));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, 0xB1));
    return _mm_cvtsi128_si32(m);
}

// The x and the y halves of (x, y) 16-bit pairs, as 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i PairX(__m256i pairs)
{
    return _mm256_srai_epi32(_mm256_slli_epi32(pairs, 16), 16);
}
__attribute__((target("avx2"))) inline __m256i PairY(__m256i pairs) { return _mm256_srai_epi32(pairs, 16); }

// The same for lanes of raw sums, in raw units: the lanes are chained by a prefix sum of their
// totals (a stretch's raw sums fit 32 bits).
__attribute__((target("avx2"))) void FoldAxisLanes(tagAccumulator& a, const tagTransform& t, const tagAxisLanes& lanes)
{
    const __m256i endX = PrefixSum32(PairX(lanes.raw));
    const __m256i endY = PrefixSum32(PairY(lanes.raw));
    const __m256i startX = _mm256_sub_epi32(endX, PairX(lanes.raw));
    const __m256i startY = _mm256_sub_epi32(endY, PairY(lanes.raw));
    const tagRawStretch x {HorizontalMax(_mm256_add_epi32(startX, PairX(lanes.maxRaw))),
        HorizontalMin(_mm256_add_epi32(startX, PairX(lanes.minRaw))), _mm256_extract_epi32(endX, LANES - 1)};
    const tagRawStretch y {HorizontalMax(_mm256_add_epi32(startY, PairY(lanes.maxRaw))),
        HorizontalMin(_mm256_add_epi32(startY, PairY(lanes.minRaw))), _mm256_extract_epi32(endY, LANES - 1)};
    FoldAxisStretch(a, t, x, y);
}

struct tagExactLanes {
    __m256i cx, cy;
    __m256i raw; // (x, y) 16-bit sums
    tagLaneExtremes e;

    __attribute__((target("avx2"))) void operator()(__m256i pairs256)
    {
        raw = _mm256_add_epi16(raw, _mm256_srai_epi16(pairs256, 8));
        e.Add(_mm256_madd_epi16(raw, cx), _mm256_madd_epi16(raw, cy));
    }
};

struct tagMagicLanes {
    __m256i cx, cy, k;
    __m256i raw; // (x, y) 16-bit sums
    __m256i x, y;
    tagLaneExtremes e;

    __attribute__((target("avx2"))) void operator()(__m256i pairs256)
    {
        raw = _mm256_add_epi16(raw, _mm256_srai_epi16(pairs256, 8));
        x = _mm256_add_epi32(x, MagicSteps(pairs256, cx, k));
        y = _mm256_add_epi32(y, MagicSteps(pairs256, cy, k));
        e.Add(x, y);
    }
};

__attribute__((target("avx2"))) void MeasureLanes(
    const WORD* words, std::size_t lane, std::size_t lastLane, const tagTransform& t, tagAccumulator& a)
{
    const __m256i cx = CoefficientPair(t.xx, t.xy);
    const __m256i cy = CoefficientPair(t.yx, t.yy);
    const __m256i zero = _mm256_setzero_si256();
    if (t.form == VectorForm::Axis) {
        tagAxisLanes lanes {zero, _mm256_set1_epi16(std::numeric_limits<std::int16_t>::min()),
            _mm256_set1_epi16(std::numeric_limits<std::int16_t>::max())};
        ForEachLaneColumn(words, lane, lastLane, lanes);
        FoldAxisLanes(a, t, lanes);
        return;
    }
    if (t.form == VectorForm::Exact) {
        tagExactLanes lanes {cx, cy, zero, tagLaneExtremes::Empty()};
        ForEachLaneColumn(words, lane, lastLane, lanes);
        FoldLanes(a, t.scale / 10, lanes.e, _mm256_madd_epi16(lanes.raw, cx), _mm256_madd_epi16(lanes.raw, cy));
        FoldRaw(a, lanes.raw);
        return;
    }
    tagMagicLanes lanes {cx, cy, _mm256_set1_epi32(t.magic), zero, zero, zero, tagLaneExtremes::Empty()};
    ForEachLaneColumn(words, lane, lastLane, lanes);
    FoldLanes(a, 1, lanes.e, lanes.x, lanes.y);
    FoldRaw(a, lanes.raw);
}

__attribute__((target("avx2"))) inline __m256i Load16(const WORD* words)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words));
}

// The number of plain words at the start of words, at most limit. Four vectors are tested at
// once; the mask keeps the low byte of each word.
__attribute__((target("avx2"))) std::size_t PlainLength(const WORD* words, std::size_t limit)
{
    const __m256i mark = _mm256_set1_epi8(char(STITCH_CMD_MARK));
    constexpr unsigned LOW_BYTES = 0x55555555u;
    std::size_t i = 0;
    for (; limit - i >= 64; i += 64) {
        const __m256i m01 = _mm256_or_si256(
            _mm256_cmpeq_epi8(Load16(words + i), mark), _mm256_cmpeq_epi8(Load16(words + i + 16), mark));
        const __m256i m23 = _mm256_or_si256(
            _mm256_cmpeq_epi8(Load16(words + i + 32), mark), _mm256_cmpeq_epi8(Load16(words + i + 48), mark));
        if ((unsigned(_mm256_movemask_epi8(_mm256_or_si256(m01, m23))) & LOW_BYTES) != 0)
            break;
    }
    for (; limit - i >= 16; i += 16) {
        const unsigned mask = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Load16(words + i), mark))) & LOW_BYTES;
        if (mask != 0)
            return i + unsigned(__builtin_ctz(mask)) / 2;
    }
    while (i < limit && !IsCommand(words[i]))
        ++i;
    return i;
}

__attribute__((target("avx2"))) std::size_t AccumulatePlainAvx2(
    std::span<const WORD> words, const tagTransform& t, tagAccumulator& a)
{
    if (t.form == VectorForm::Scalar)
        return AccumulatePlainScalar(words, t, a);
    std::size_t i = 0;
    for (;;) {
        const std::size_t limit = std::min(words.size() - i, LANES * t.lane);
        const std::size_t n = PlainLength(words.data() + i, limit);
        // Seven lanes of ceil(n / 8) words and the rest in lane 7 when that leaves it a tile at
        // least; else eight equal lanes and a scalar tail of fewer than eight words.
        std::size_t lane = (n + LANES - 1) / LANES;
        std::size_t lastLane = 0;
        if (n >= (LANES - 1) * lane + LANES) {
            lastLane = n - (LANES - 1) * lane;
        } else {
            lane = n / LANES;
            lastLane = lane;
        }
        if (lane != 0)
            MeasureLanes(words.data() + i, lane, lastLane, t, a);
        const std::size_t taken = (LANES - 1) * lane + lastLane;
        i += taken;
        if (n == limit && limit == LANES * t.lane)
            continue; // a full stretch: more plain words may follow
        return i + AccumulatePlainScalar(words.subspan(i, n - taken), t, a);
    }
}

} // namespace

PlainKernel VectorKernel()
{
    static const PlainKernel kernel = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? &AccumulatePlainAvx2 : nullptr;
    }();
    return kernel;
}

#else

PlainKernel VectorKernel() { return nullptr; }

#endif

std::size_t AccumulatePlain(std::span<const WORD> words, const tagTransform& t, tagAccumulator& a)
{
    static const PlainKernel kernel = WideVectorKernel() ? WideVectorKernel()
        : VectorKernel()                                 ? VectorKernel()
                                                         : &AccumulatePlainScalar;
    return kernel(words, t, a);
}

} // namespace extent_kernel
