// Validation and extents of a 200,000-word design, the work done on every mouse move of a
// drag, against a plain loop that only sums the moves of the same words.

#include "model/stitch/EmbData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int WORD_COUNT = 200000;
constexpr int BLOCKS = 200;
constexpr int WORDS_PER_BLOCK = WORD_COUNT / BLOCKS;

// Satin-like zigzags that wander over a 200 mm field, a jump run every 1500 words and a colour
// change every 1000.
std::vector<WORD> MakeWords()
{
    std::vector<WORD> words;
    words.reserve(WORD_COUNT);
    std::uint32_t seed = 12345;
    const auto random = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(2 * range + 1)) - range;
    };
    int x = 0, y = 0;
    const auto stitch = [&](int dx, int dy) {
        dx = std::clamp(dx, -1000 - x, 1000 - x);
        dy = std::clamp(dy, -1000 - y, 1000 - y);
        x += dx;
        y += dy;
        words.push_back(MakeMove(dx, dy));
    };
    int side = 1;
    int changes = 0;
    while (int(words.size()) < WORD_COUNT - 8) {
        const int n = int(words.size());
        if (n >= (changes + 1) * WORDS_PER_BLOCK && changes + 1 < BLOCKS) {
            ++changes;
            words.push_back(MakeCommand(STITCH_CMD_COLOR));
            words.push_back(MakeMove(random(50), random(50)));
            stitch(1, 1);
        } else if (n % 1500 == 0) {
            for (int j = 0; j < 3; ++j) {
                words.push_back(MakeCommand(STITCH_CMD_JUMP));
                words.push_back(MakeMove(random(127), random(127)));
            }
            stitch(2, 2);
        } else {
            side = -side;
            stitch(side * 35 + random(5), random(6));
        }
    }
    words.push_back(STITCH_WORD_END);
    return words;
}

// A validated design of BLOCKS colour blocks, placed as given.
bool Prepare(CEmbData& data, int angle, BOOL flipH, int scale)
{
    const std::vector<WORD> words = MakeWords();
    data.AllocLayers(BLOCKS);
    data.AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data.Words().begin());
    data.SetAngle(angle);
    data.SetFlip(FALSE, flipH);
    data.SetScale(scale);
    return data.Validate();
}

void ValidateAndMeasure(benchmark::State& state, int angle, BOOL flipH, int scale)
{
    CEmbData data;
    if (!Prepare(data, angle, flipH, scale)) {
        state.SkipWithError("the design does not validate");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.Validate());
        benchmark::DoNotOptimize(data.GetExtents());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(data.GetStitchCount()));
}

// Turned by 37 degrees, mirrored and at 113 per cent: a scale that truncates every step on
// its own, as during a resize.
void BM_ValidateAndExtents200k(benchmark::State& state) { ValidateAndMeasure(state, 37, TRUE, 113); }
BENCHMARK(BM_ValidateAndExtents200k);

// The design as a file brings it: the scale of every reader's validation.
void BM_ValidateAndExtents200kAsRead(benchmark::State& state) { ValidateAndMeasure(state, 0, FALSE, 100); }
BENCHMARK(BM_ValidateAndExtents200kAsRead);

// The extents alone, as a resize recomputes them.
void BM_Extents200k(benchmark::State& state)
{
    CEmbData data;
    if (!Prepare(data, 0, FALSE, 100)) {
        state.SkipWithError("the design does not validate");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(data.CalcExtents(37, FALSE, TRUE, 113));
    state.SetItemsProcessed(state.iterations() * std::int64_t(data.GetStitchCount()));
}
BENCHMARK(BM_Extents200k);

void BM_SumWords200k(benchmark::State& state)
{
    const std::vector<WORD> words = MakeWords();
    for (auto _ : state) {
        int sx = 0, sy = 0;
        for (WORD w : words) {
            sx += MoveX(w);
            sy += MoveY(w);
        }
        benchmark::DoNotOptimize(sx);
        benchmark::DoNotOptimize(sy);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(words.size()));
}
BENCHMARK(BM_SumWords200k);

} // namespace
