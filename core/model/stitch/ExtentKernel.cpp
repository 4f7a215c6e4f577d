#include "model/stitch/ExtentKernel_p.h"

#include "model/stitch/StitchWord.h"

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
        a.Point();
    }
    return i;
}

#if defined(__x86_64__)

namespace {

constexpr std::int64_t INT32_LIMIT = std::numeric_limits<std::int32_t>::max();
constexpr int LANES = 8; // words per vector step
constexpr std::int64_t MAX_BLOCK = 4096;
// The largest |c0| + |c1| of a rotation row (10000 x sqrt 2, rounded up).
constexpr std::int64_t TRIG_LIMIT = 14143;

// trunc(n / 10) in each lane.
__attribute__((target("avx2"))) inline __m256i DivideBy10(__m256i n)
{
    const __m256i magic = _mm256_set1_epi32(0x66666667);
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epi32(n, magic), 32);
    const __m256i odd = _mm256_mul_epi32(_mm256_srli_epi64(n, 32), magic);
    const __m256i high = _mm256_blend_epi32(even, odd, 0xAA);
    return _mm256_sub_epi32(_mm256_srai_epi32(high, 2), _mm256_srai_epi32(n, 31));
}

__attribute__((target("avx2"))) inline std::int32_t HorizontalMax(__m256i v)
{
    __m128i m = _mm_max_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    m = _mm_max_epi32(m, _mm_shuffle_epi32(m, 0x4E));
    m = _mm_max_epi32(m, _mm_shuffle_epi32(m, 0xB1));
    return _mm_cvtsi128_si32(m);
}

__attribute__((target("avx2"))) inline std::int32_t HorizontalMin(__m256i v)
{
    __m128i m = _mm_min_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, 0x4E));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, 0xB1));
    return _mm_cvtsi128_si32(m);
}

// (c0, c1) in each 32-bit lane, for multiplying the (dx, dy) pairs of the words.
__attribute__((target("avx2"))) inline __m256i CoefficientPair(std::int64_t c0, std::int64_t c1)
{
    return _mm256_set1_epi32(std::int32_t(std::uint32_t(c1) << 16 | (std::uint32_t(c0) & 0xFFFF)));
}

// Folds a block's extremes, relative to its start, into the accumulator.
__attribute__((target("avx2"))) inline void Fold(tagAccumulator& a, std::int64_t factor, __m256i maxX, __m256i minX,
    __m256i maxY, __m256i minY)
{
    const auto at = [](std::uint64_t base, std::int64_t offset) { return std::int64_t(base + std::uint64_t(offset)); };
    a.maxX = std::max(a.maxX, at(a.x, factor * HorizontalMax(maxX)));
    a.minX = std::min(a.minX, at(a.x, factor * HorizontalMin(minX)));
    a.maxY = std::max(a.maxY, at(a.y, factor * HorizontalMax(maxY)));
    a.minY = std::min(a.minY, at(a.y, factor * HorizontalMin(minY)));
}

__attribute__((target("avx2"))) inline bool HasCommand(__m128i raw)
{
    const __m128i low = _mm_and_si128(raw, _mm_set1_epi16(0x00FF));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(low, _mm_set1_epi16(STITCH_CMD_MARK))) != 0;
}

// A scale that is a multiple of 10: every step is (c0 dx + c1 dy) q exactly, so a point's sum
// is q times the rotated prefix of the raw moves. The raw prefixes of a block stay within 16
// bits (8 x 31 x 127) and their rotation within 32; q is applied once per block.
__attribute__((target("avx2"))) std::size_t AccumulateExact(
    std::span<const WORD> words, const tagTransform& t, tagAccumulator& a)
{
    constexpr std::int64_t BLOCK_WORDS = 248;
    const __m256i cx = CoefficientPair(t.xx, t.xy);
    const __m256i cy = CoefficientPair(t.yx, t.yy);
    const __m256i last = _mm256_set1_epi32(LANES - 1);
    const std::int64_t q = t.scale / 10;

    std::size_t i = 0;
    bool command = false;
    while (!command && words.size() - i >= LANES) {
        __m256i base = _mm256_setzero_si256(); // (x, y) 16-bit pairs
        __m256i maxX = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::min()), maxY = maxX;
        __m256i minX = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::max()), minY = minX;
        std::int64_t taken = 0;
        while (taken < BLOCK_WORDS && words.size() - i >= LANES) {
            const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words.data() + i));
            if (HasCommand(raw)) {
                command = true;
                break;
            }
            __m256i p = _mm256_cvtepi8_epi16(raw);
            p = _mm256_add_epi16(p, _mm256_slli_si256(p, 4));
            p = _mm256_add_epi16(p, _mm256_slli_si256(p, 8));
            const __m256i low3 = _mm256_shuffle_epi32(p, 0xFF);
            p = _mm256_add_epi16(p, _mm256_permute2x128_si256(low3, low3, 0x08));
            p = _mm256_add_epi16(p, base);
            const __m256i rx = _mm256_madd_epi16(p, cx);
            const __m256i ry = _mm256_madd_epi16(p, cy);
            maxX = _mm256_max_epi32(maxX, rx);
            minX = _mm256_min_epi32(minX, rx);
            maxY = _mm256_max_epi32(maxY, ry);
            minY = _mm256_min_epi32(minY, ry);
            base = _mm256_permutevar8x32_epi32(p, last);
            i += LANES;
            taken += LANES;
        }
        if (taken == 0)
            break;
        Fold(a, q, maxX, minX, maxY, minY);
        const std::uint32_t total = std::uint32_t(_mm256_cvtsi256_si32(base));
        const std::int64_t dx = std::int16_t(total & 0xFFFF);
        const std::int64_t dy = std::int16_t(total >> 16);
        a.x += std::uint64_t(q * (t.xx * dx + t.xy * dy));
        a.y += std::uint64_t(q * (t.yx * dx + t.yy * dy));
    }
    return i + AccumulatePlainScalar(words.subspan(i), t, a);
}

// Prefix sums of the eight lanes.
__attribute__((target("avx2"))) inline __m256i PrefixSum(__m256i v)
{
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
    const __m256i low3 = _mm256_shuffle_epi32(v, 0xFF);
    return _mm256_add_epi32(v, _mm256_permute2x128_si256(low3, low3, 0x08));
}

// The steps of eight words on one axis: r = c0 dx + c1 dy per lane, then trunc(r scale / 10).
// When r scale may not fit 32 bits it is taken as r q + trunc(r m / 10) with
// scale = 10 q + m (r q and r m / 10 have the sign of r, so the truncations agree).
template <bool Split>
__attribute__((target("avx2"))) inline __m256i TruncatedSteps(
    __m256i pairs, __m256i coefficients, __m256i scale, __m256i q, __m256i m)
{
    const __m256i r = _mm256_madd_epi16(pairs, coefficients);
    if constexpr (Split)
        return _mm256_add_epi32(_mm256_mullo_epi32(r, q), DivideBy10(_mm256_mullo_epi32(r, m)));
    else
        return DivideBy10(_mm256_mullo_epi32(r, scale));
}

// Any other scale: each step is truncated on its own, so the steps are summed in 32-bit lanes
// for blocks short enough to keep their sums within 32 bits.
template <bool Split>
__attribute__((target("avx2"))) std::size_t AccumulateTruncated(
    std::span<const WORD> words, const tagTransform& t, tagAccumulator& a, std::int64_t blockWords)
{
    const __m256i scale = _mm256_set1_epi32(std::int32_t(t.scale));
    const __m256i cx = CoefficientPair(t.xx, t.xy);
    const __m256i cy = CoefficientPair(t.yx, t.yy);
    const __m256i q = _mm256_set1_epi32(std::int32_t(t.scale / 10));
    const __m256i m = _mm256_set1_epi32(std::int32_t(t.scale % 10));
    const __m256i last = _mm256_set1_epi32(LANES - 1);

    std::size_t i = 0;
    bool command = false;
    while (!command && words.size() - i >= LANES) {
        __m256i baseX = _mm256_setzero_si256(), baseY = _mm256_setzero_si256();
        __m256i maxX = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::min()), maxY = maxX;
        __m256i minX = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::max()), minY = minX;
        std::int64_t taken = 0;
        while (taken < blockWords && words.size() - i >= LANES) {
            const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words.data() + i));
            if (HasCommand(raw)) {
                command = true;
                break;
            }
            const __m256i pairs = _mm256_cvtepi8_epi16(raw);
            const __m256i px = _mm256_add_epi32(baseX, PrefixSum(TruncatedSteps<Split>(pairs, cx, scale, q, m)));
            const __m256i py = _mm256_add_epi32(baseY, PrefixSum(TruncatedSteps<Split>(pairs, cy, scale, q, m)));
            maxX = _mm256_max_epi32(maxX, px);
            minX = _mm256_min_epi32(minX, px);
            maxY = _mm256_max_epi32(maxY, py);
            minY = _mm256_min_epi32(minY, py);
            baseX = _mm256_permutevar8x32_epi32(px, last);
            baseY = _mm256_permutevar8x32_epi32(py, last);
            i += LANES;
            taken += LANES;
        }
        if (taken == 0)
            break;
        Fold(a, 1, maxX, minX, maxY, minY);
        a.x += std::uint64_t(std::int64_t(_mm256_cvtsi256_si32(baseX)));
        a.y += std::uint64_t(std::int64_t(_mm256_cvtsi256_si32(baseY)));
    }
    return i + AccumulatePlainScalar(words.subspan(i), t, a);
}

std::size_t AccumulatePlainAvx2(std::span<const WORD> words, const tagTransform& t, tagAccumulator& a)
{
    // The coefficients go into 16-bit lanes; r = c0 dx + c1 dy is at most 2 x 10000 x 128.
    const std::int64_t c = std::max(std::abs(t.xx) + std::abs(t.xy), std::abs(t.yx) + std::abs(t.yy));
    if (t.scale < 0 || c > TRIG_LIMIT)
        return AccumulatePlainScalar(words, t, a);
    if (t.scale % 10 == 0)
        return AccumulateExact(words, t, a);
    // r q + r m / 10 must fit 32 bits, and so must the sum of a block's steps.
    const std::int64_t maxR = c * 128;
    if (maxR * (t.scale / 10 + 1) > INT32_LIMIT)
        return AccumulatePlainScalar(words, t, a);
    const std::int64_t maxStep = maxR * t.scale / 10 + 1;
    const std::int64_t blockWords = std::min(MAX_BLOCK, INT32_LIMIT / maxStep / LANES * LANES);
    if (blockWords < LANES)
        return AccumulatePlainScalar(words, t, a);
    if (maxR * t.scale > INT32_LIMIT)
        return AccumulateTruncated<true>(words, t, a, blockWords);
    return AccumulateTruncated<false>(words, t, a, blockWords);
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
    static const PlainKernel kernel = VectorKernel() ? VectorKernel() : &AccumulatePlainScalar;
    return kernel(words, t, a);
}

} // namespace extent_kernel
