// Validation and extents of a 200,000-word design, the work done on every mouse move of a
// drag, against a plain loop that only sums the moves of the same words.

#include "model/stitch/EmbData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int WORD_COUNT = 200000;
constexpr int BLOCKS = 10;

// Satin-like zigzags that wander over a 200 mm field, a jump run every 1500 words and a colour
// change every 20000.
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
    while (int(words.size()) < WORD_COUNT - 8) {
        const int n = int(words.size());
        if (n > 0 && n % 20000 < 2 && n / 20000 < BLOCKS) {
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

void Fill(CEmbData& data, const std::vector<WORD>& words)
{
    int changes = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (IsCommand(words[i]) && CommandCode(words[i]) == STITCH_CMD_COLOR)
            ++changes;
        if (IsCommand(words[i]) && CommandCode(words[i]) != STITCH_CMD_END)
            ++i;
    }
    data.AllocLayers(changes + 1);
    data.AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data.Words().begin());
}

void ValidateAndMeasure(benchmark::State& state, int scale)
{
    CEmbData data;
    Fill(data, MakeWords());
    if (!data.Validate()) {
        state.SkipWithError("the design does not validate");
        return;
    }
    data.SetAngle(30);
    data.SetScale(scale);
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.Validate());
        benchmark::DoNotOptimize(data.GetExtents());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(data.GetStitchCount()));
}

// The design at its own scale (a multiple of 10, as inserted), turned by 30 degrees.
void BM_ValidateAndExtents200k(benchmark::State& state) { ValidateAndMeasure(state, 100); }
BENCHMARK(BM_ValidateAndExtents200k);

// A scale that truncates every step on its own, as during a resize.
void BM_ValidateAndExtents200kOddScale(benchmark::State& state) { ValidateAndMeasure(state, 87); }
BENCHMARK(BM_ValidateAndExtents200kOddScale);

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
