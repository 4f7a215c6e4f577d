#include "model/stitch/ExtentKernel_p.h"

#include "model/stitch/StitchWord.h"

#include <algorithm>
#include <limits>

#if defined(__x86_64__)
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 takes the undefined inputs of its own AVX-512 intrinsics for uninitialised values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif
#endif

namespace extent_kernel {

#if defined(__x86_64__)

namespace {

// The quarter-turn form (VectorForm::Axis), which needs only the raw sums of the moves, on
// thirty-two lanes: a stretch of plain words is cut into consecutive lanes, read through a
// transposition so that each 16-bit element runs down its own lane, with x and y in registers of
// their own. The lanes are chained when folded. A tile takes a row of eight words of every lane;
// a row that runs past its lane's end is loaded masked (the words left out read as zero moves,
// which repeat the lane's last point), so no word past the stretch is read.
constexpr std::size_t LANES = 32;
constexpr std::size_t TILE_WORDS = 8;
// Stretches with fewer words than a tile go to the AVX2 form.
constexpr std::size_t SHORTEST = LANES * TILE_WORDS;

inline std::size_t Ceil(std::size_t a, std::size_t b) { return (a + b - 1) / b; }

// Thirty-one lanes of ceil(n / 32) words and the last lane the rest (as many or fewer) when
// there is a rest; else thirty-one lanes of floor(n / 32) and the last lane the rest, which is
// then fewer than 31 words. Either way no lane is longer than n / 32 rounded up or 30 words, so a
// stretch of at most 32 times the transform's lane length keeps every lane within it.
struct tagStretchCut {
    std::size_t lane = 0;
    std::size_t lastLane = 0;
};

tagStretchCut CutStretch(std::size_t n)
{
    std::size_t lane = Ceil(n, LANES);
    if ((LANES - 1) * lane > n)
        lane = n / LANES;
    return {lane, n - (LANES - 1) * lane};
}

// The first count words of a row (any count; 8 or more keeps the whole row).
inline __mmask8 Keep(std::size_t count) { return count >= TILE_WORDS ? 0xFF : __mmask8((1u << count) - 1); }

// Which rows of a tile are loaded masked: none, only lane 31's, or all of them.
enum class Masking : std::uint8_t { None, LastLane, All };

// A row into 128-bit part PART of v: merged in with a broadcast load, or loaded with its mask
// (which never touches a word left out).
template <int PART>
__attribute__((target("avx512bw,avx512vl"))) inline __m512i PutRow(__m512i v, const WORD* row, bool masked, __mmask8 keep)
{
    if (masked)
        return _mm512_inserti32x4(v, _mm_maskz_loadu_epi16(keep, row), PART);
    return _mm512_mask_broadcast_i32x4(
        v, __mmask16(0xF << (4 * PART)), _mm_loadu_si128(reinterpret_cast<const __m128i*>(row)));
}

// The rows of a tile in registers of four: register j holds the rows of lanes j, j + 8, j + 16
// and j + 24, one in each 128-bit part, row j starting at first and the others 8, 16 and 24
// strides on. Masked rows keep the words of keep, lane 31's those of keepLast.
template <Masking MASKING>
__attribute__((target("avx512bw,avx512vl"))) inline __m512i LoadRows(
    const WORD* first, std::size_t stride8, bool lastLane, __mmask8 keep, __mmask8 keepLast)
{
    constexpr bool ALL = MASKING == Masking::All;
    const bool last = MASKING != Masking::None && lastLane;
    __m512i v;
    if constexpr (ALL)
        v = _mm512_castsi128_si512(_mm_maskz_loadu_epi16(keep, first));
    else
        v = _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first)));
    v = PutRow<1>(v, first + stride8, ALL, keep);
    v = PutRow<2>(v, first + 2 * stride8, ALL, keep);
    return PutRow<3>(v, first + 3 * stride8, ALL || last, last ? keepLast : keep);
}

// Hands the eight columns of a tile to take, each the words of the 32 lanes in lane order.
template <Masking MASKING, class Take>
__attribute__((target("avx512bw,avx512vl"))) inline void TakeTile(
    const WORD* words, std::size_t stride, __mmask8 keep, __mmask8 keepLast, Take& take)
{
    constexpr int ROWS = int(TILE_WORDS);
    __m512i a[ROWS], b[ROWS], c[ROWS];
    const std::size_t stride8 = stride * TILE_WORDS;
    for (int j = 0; j < ROWS; ++j)
        a[j] = LoadRows<MASKING>(words + std::size_t(j) * stride, stride8, j == ROWS - 1, keep, keepLast);
    // An 8 x 8 transposition of words in each 128-bit part: pairs of rows, then fours, then eights.
    for (int j = 0; j < ROWS; j += 2) {
        b[j] = _mm512_unpacklo_epi16(a[j], a[j + 1]);
        b[j + 1] = _mm512_unpackhi_epi16(a[j], a[j + 1]);
    }
    for (int j = 0; j < ROWS; j += 4) {
        for (int h = 0; h < 2; ++h) {
            c[j + 2 * h] = _mm512_unpacklo_epi32(b[j + h], b[j + h + 2]);
            c[j + 2 * h + 1] = _mm512_unpackhi_epi32(b[j + h], b[j + h + 2]);
        }
    }
    for (int k = 0; k < ROWS / 2; ++k) {
        take(_mm512_unpacklo_epi64(c[k], c[k + 4]));
        take(_mm512_unpackhi_epi64(c[k], c[k + 4]));
    }
}

// Raw sums of the lanes on each axis, 16 bits each (a lane holds at most the transform's lane),
// and their extremes.
struct tagAxisLanes {
    __m512i x, maxX, minX;
    __m512i y, maxY, minY;

    __attribute__((target("avx512bw,avx512vl"))) static tagAxisLanes Empty()
    {
        const __m512i zero = _mm512_setzero_si512();
        const __m512i lo = _mm512_set1_epi16(std::numeric_limits<std::int16_t>::min());
        const __m512i hi = _mm512_set1_epi16(std::numeric_limits<std::int16_t>::max());
        return {zero, lo, hi, zero, lo, hi};
    }
    __attribute__((target("avx512bw,avx512vl"))) void operator()(__m512i column)
    {
        // Each word's low or high byte, sign-extended.
        x = _mm512_add_epi16(x, _mm512_maddubs_epi16(_mm512_set1_epi16(0x0001), column));
        y = _mm512_add_epi16(y, _mm512_maddubs_epi16(_mm512_set1_epi16(0x0100), column));
        maxX = _mm512_max_epi16(maxX, x);
        minX = _mm512_min_epi16(minX, x);
        maxY = _mm512_max_epi16(maxY, y);
        minY = _mm512_min_epi16(minY, y);
    }
};

// The sixteen 32-bit elements moved up by BY places, zeros coming in below.
template <int BY>
__attribute__((target("avx512bw,avx512vl"))) inline __m512i ShiftUp(__m512i v)
{
    return _mm512_maskz_alignr_epi32(0xFFFF, v, _mm512_setzero_si512(), 16 - BY);
}

// Inclusive prefix sums of sixteen 32-bit elements.
__attribute__((target("avx512bw,avx512vl"))) inline __m512i PrefixSum(__m512i v)
{
    v = _mm512_add_epi32(v, ShiftUp<1>(v));
    v = _mm512_add_epi32(v, ShiftUp<2>(v));
    v = _mm512_add_epi32(v, ShiftUp<4>(v));
    return _mm512_add_epi32(v, ShiftUp<8>(v));
}

// The 32 lanes' 16-bit values as 32-bit elements: lanes 0..15, then 16..31.
struct tagWideLanes {
    __m512i lo, hi;

    __attribute__((target("avx512bw,avx512vl"))) explicit tagWideLanes(__m512i v)
        : lo(_mm512_maskz_cvtepi16_epi32(0xFFFF, _mm512_maskz_extracti64x4_epi64(0xFF, v, 0)))
        , hi(_mm512_maskz_cvtepi16_epi32(0xFFFF, _mm512_maskz_extracti64x4_epi64(0xFF, v, 1)))
    {
    }
};

// Each element paired with its partner in halves, quarters, pairs and neighbours of the register,
// so that op leaves its result over all elements in element 0.
template <class Op>
__attribute__((target("avx512bw,avx512vl"))) inline std::int64_t Across(__m512i v, const Op& op)
{
    v = op(v, _mm512_shuffle_i32x4(v, v, 0x4E));
    v = op(v, _mm512_shuffle_i32x4(v, v, 0xB1));
    v = op(v, _mm512_shuffle_epi32(v, _MM_PERM_ENUM(0x4E)));
    v = op(v, _mm512_shuffle_epi32(v, _MM_PERM_ENUM(0xB1)));
    return _mm_cvtsi128_si32(_mm512_castsi512_si128(v));
}

struct tagMaximum {
    __attribute__((target("avx512bw,avx512vl"))) __m512i operator()(__m512i p, __m512i q) const
    {
        return _mm512_max_epi32(p, q);
    }
};

struct tagMinimum {
    __attribute__((target("avx512bw,avx512vl"))) __m512i operator()(__m512i p, __m512i q) const
    {
        return _mm512_min_epi32(p, q);
    }
};

// One axis of a stretch: each lane starts where the one before ends (a stretch's raw sums fit
// 32 bits).
__attribute__((target("avx512bw,avx512vl"))) inline tagRawStretch ChainLanes(__m512i totals, __m512i maxima, __m512i minima)
{
    const tagWideLanes total(totals), max(maxima), min(minima);
    const __m512i last = _mm512_set1_epi32(15);
    const __m512i endLo = PrefixSum(total.lo);
    const __m512i endHi = _mm512_add_epi32(PrefixSum(total.hi), _mm512_permutexvar_epi32(last, endLo));
    const __m512i startLo = _mm512_sub_epi32(endLo, total.lo);
    const __m512i startHi = _mm512_sub_epi32(endHi, total.hi);
    const tagMaximum maximum;
    const tagMinimum minimum;
    return {Across(maximum(_mm512_add_epi32(startLo, max.lo), _mm512_add_epi32(startHi, max.hi)), maximum),
        Across(minimum(_mm512_add_epi32(startLo, min.lo), _mm512_add_epi32(startHi, min.hi)), minimum),
        _mm_cvtsi128_si32(_mm512_castsi512_si128(_mm512_permutexvar_epi32(last, endHi)))};
}

// A stretch of n plain words, at least SHORTEST, whose lanes fit the transform's lane length.
__attribute__((target("avx512bw,avx512vl"))) void MeasureStretch(
    const WORD* words, std::size_t n, const tagTransform& t, tagAccumulator& a)
{
    const tagStretchCut cut = CutStretch(n);
    const std::size_t tiles = Ceil(std::max(cut.lane, cut.lastLane), TILE_WORDS);
    tagAxisLanes lanes = tagAxisLanes::Empty();
    for (std::size_t k = 0; k < tiles * TILE_WORDS; k += TILE_WORDS) {
        const bool lanesWhole = k + TILE_WORDS <= cut.lane;
        const bool lastWhole = k + TILE_WORDS <= cut.lastLane;
        const __mmask8 keep = k < cut.lane ? Keep(cut.lane - k) : 0;
        const __mmask8 keepLast = k < cut.lastLane ? Keep(cut.lastLane - k) : 0;
        if (lanesWhole && lastWhole)
            TakeTile<Masking::None>(words + k, cut.lane, keep, keepLast, lanes);
        else if (lanesWhole)
            TakeTile<Masking::LastLane>(words + k, cut.lane, keep, keepLast, lanes);
        else
            TakeTile<Masking::All>(words + k, cut.lane, keep, keepLast, lanes);
    }
    FoldAxisStretch(a, t, ChainLanes(lanes.x, lanes.maxX, lanes.minX), ChainLanes(lanes.y, lanes.maxY, lanes.minY));
}

// The number of plain words at the start of words, at most limit; only the low byte of each
// word can mark a command.
__attribute__((target("avx512bw,avx512vl"))) std::size_t PlainLength(const WORD* words, std::size_t limit)
{
    constexpr std::size_t VECTOR_WORDS = 32;
    constexpr std::uint64_t LOW_BYTES = 0x5555555555555555u;
    const __m512i mark = _mm512_set1_epi8(char(STITCH_CMD_MARK));
    const auto marks = [&](std::size_t at) __attribute__((target("avx512bw,avx512vl"))) {
        return std::uint64_t(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(words + at), mark));
    };
    std::size_t i = 0;
    for (; limit - i >= 4 * VECTOR_WORDS; i += 4 * VECTOR_WORDS) {
        const std::uint64_t m = marks(i) | marks(i + VECTOR_WORDS) | marks(i + 2 * VECTOR_WORDS) | marks(i + 3 * VECTOR_WORDS);
        if ((m & LOW_BYTES) != 0)
            break;
    }
    for (; limit - i >= VECTOR_WORDS; i += VECTOR_WORDS) {
        const std::uint64_t m = marks(i) & LOW_BYTES;
        if (m != 0)
            return i + std::size_t(__builtin_ctzll(m)) / 2;
    }
    while (i < limit && !IsCommand(words[i]))
        ++i;
    return i;
}

__attribute__((target("avx512bw,avx512vl"))) std::size_t AccumulatePlainAvx512(
    std::span<const WORD> words, const tagTransform& t, tagAccumulator& a)
{
    const PlainKernel narrow = VectorKernel();
    if (t.form != VectorForm::Axis)
        return narrow(words, t, a);
    const std::size_t full = LANES * t.lane;
    std::size_t i = 0;
    for (;;) {
        const std::size_t n = PlainLength(words.data() + i, std::min(words.size() - i, full));
        if (n < SHORTEST)
            return i + narrow(words.subspan(i), t, a);
        MeasureStretch(words.data() + i, n, t, a);
        i += n;
        if (n < full)
            return i;
        // A full stretch: more plain words may follow.
    }
}

} // namespace

PlainKernel WideVectorKernel()
{
    static const PlainKernel kernel = [] {
        __builtin_cpu_init();
        const bool wide = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
        return wide && VectorKernel() ? &AccumulatePlainAvx512 : nullptr;
    }();
    return kernel;
}

#else

PlainKernel WideVectorKernel() { return nullptr; }

#endif

} // namespace extent_kernel
