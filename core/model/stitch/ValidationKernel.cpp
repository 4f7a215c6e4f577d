#include "model/stitch/ValidationKernel_p.h"

#include "model/stitch/StitchWord.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace validation_kernel {

tagPlainSum SumPlainScalar(std::span<const WORD> words)
{
    tagPlainSum sum;
    for (const WORD word : words) {
        if (IsCommand(word))
            break;
        sum.dx += MoveX(word);
        sum.dy += MoveY(word);
        ++sum.count;
    }
    return sum;
}

#if defined(__x86_64__)

namespace {

// Both bytes of each word are biased by 128 to 0..255 and summed as unsigned in 16-bit lanes,
// one lane per word position. A block of CHUNKS chunks adds at most 256 bytes of 255 to a lane.
constexpr std::size_t VECTOR_WORDS = 16;
constexpr std::size_t CHUNK_WORDS = 4 * VECTOR_WORDS;
constexpr std::size_t CHUNKS = 64;
constexpr std::int64_t BIAS = 128;
// The low byte of each word in a byte mask.
constexpr unsigned LOW_BYTES = 0x55555555u;

__attribute__((target("avx2"))) inline __m256i Load(const WORD* words)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words));
}

// A bit per byte that equals the command mark; only the bits of low bytes mean a command.
__attribute__((target("avx2"))) inline __m256i Marks(__m256i raw)
{
    return _mm256_cmpeq_epi8(raw, _mm256_set1_epi8(char(STITCH_CMD_MARK)));
}

struct tagLaneSums {
    __m256i x, y; // biased bytes, 16-bit lanes

    __attribute__((target("avx2"))) void Add(__m256i raw)
    {
        const __m256i biased = _mm256_xor_si256(raw, _mm256_set1_epi8(char(0x80)));
        x = _mm256_add_epi16(x, _mm256_maddubs_epi16(biased, _mm256_set1_epi16(0x0001)));
        y = _mm256_add_epi16(y, _mm256_maddubs_epi16(biased, _mm256_set1_epi16(0x0100)));
    }
};

__attribute__((target("avx2"))) inline std::int64_t LaneTotal(__m256i v)
{
    // Unsigned 16-bit lanes into 32 bits, then across.
    const __m256i wide = _mm256_add_epi32(_mm256_and_si256(v, _mm256_set1_epi32(0xFFFF)), _mm256_srli_epi32(v, 16));
    __m128i s = _mm_add_epi32(_mm256_castsi256_si128(wide), _mm256_extracti128_si256(wide, 1));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
    return std::uint32_t(_mm_cvtsi128_si32(s));
}

__attribute__((target("avx2"))) tagPlainSum SumPlainAvx2(std::span<const WORD> words)
{
    const WORD* const w = words.data();
    const std::size_t size = words.size();
    tagPlainSum sum;
    std::size_t i = 0;
    bool command = false;
    while (!command && size - i >= VECTOR_WORDS) {
        tagLaneSums lanes {_mm256_setzero_si256(), _mm256_setzero_si256()};
        const std::size_t start = i;
        for (std::size_t chunk = 0; chunk < CHUNKS && size - i >= CHUNK_WORDS; ++chunk, i += CHUNK_WORDS) {
            const __m256i r0 = Load(w + i), r1 = Load(w + i + 16), r2 = Load(w + i + 32), r3 = Load(w + i + 48);
            const __m256i marks
                = _mm256_or_si256(_mm256_or_si256(Marks(r0), Marks(r1)), _mm256_or_si256(Marks(r2), Marks(r3)));
            if ((unsigned(_mm256_movemask_epi8(marks)) & LOW_BYTES) != 0) {
                command = true;
                break;
            }
            lanes.Add(r0);
            lanes.Add(r1);
            lanes.Add(r2);
            lanes.Add(r3);
        }
        // Whole vectors up to the command, or the vectors left before the end (fewer than a
        // chunk, so the block's lanes still cannot overflow).
        while (size - i >= VECTOR_WORDS && (i - start) < CHUNKS * CHUNK_WORDS) {
            const __m256i raw = Load(w + i);
            if ((unsigned(_mm256_movemask_epi8(Marks(raw))) & LOW_BYTES) != 0) {
                command = true;
                break;
            }
            lanes.Add(raw);
            i += VECTOR_WORDS;
        }
        const std::int64_t taken = std::int64_t(i - start);
        sum.dx += LaneTotal(lanes.x) - BIAS * taken;
        sum.dy += LaneTotal(lanes.y) - BIAS * taken;
    }
    const tagPlainSum rest = SumPlainScalar(words.subspan(i));
    sum.count = i + rest.count;
    sum.dx += rest.dx;
    sum.dy += rest.dy;
    return sum;
}

} // namespace

PlainKernel VectorKernel()
{
    static const PlainKernel kernel = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? &SumPlainAvx2 : nullptr;
    }();
    return kernel;
}

#else

PlainKernel VectorKernel() { return nullptr; }

#endif

tagPlainSum SumPlain(std::span<const WORD> words)
{
    static const PlainKernel kernel = VectorKernel() ? VectorKernel() : &SumPlainScalar;
    return kernel(words);
}

} // namespace validation_kernel
