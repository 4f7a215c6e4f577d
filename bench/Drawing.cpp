// Redrawing a large design, as on every mouse move of a drag. This measures the painter and the
// conversion of every point to the device, into a surface that only counts; the image backends
// have benchmarks of their own.

#include "model/draw/DrawCtrl.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/Rounding.h"
#include "testing/RecordingSurface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int DESIGN_WORDS = 200000;
constexpr int DESIGN_BLOCKS = 200;

// 200 colour blocks of short stitches, each a circle a little wider than the one before, so
// that the design fills about 160 x 160 mm around its centre.
std::unique_ptr<CEmbData> MakeDesign()
{
    std::vector<WORD> words;
    words.reserve(DESIGN_WORDS + 1);
    int x = 0;
    int y = 0;
    const auto moveTo = [&](int tx, int ty) {
        words.push_back(MakeMove(tx - x, ty - y));
        x = tx;
        y = ty;
    };
    for (int block = 0; block < DESIGN_BLOCKS; ++block) {
        const double radius = 200 + 3 * block;
        if (block > 0) {
            words.push_back(MakeCommand(STITCH_CMD_COLOR));
            moveTo(RoundToInt(radius), 0);
        }
        const int stitches = DESIGN_WORDS / DESIGN_BLOCKS - (block > 0 ? 2 : 0);
        for (int k = 1; k <= stitches; ++k) {
            const double angle = 2 * std::numbers::pi * k / stitches;
            moveTo(RoundToInt(radius * std::cos(angle)), RoundToInt(radius * std::sin(angle)));
        }
    }
    words.push_back(STITCH_WORD_END);

    auto data = std::make_unique<CEmbData>();
    data->AllocLayers(DESIGN_BLOCKS);
    for (int block = 0; block < DESIGN_BLOCKS; ++block)
        data->Layers()[std::size_t(block)].m_paletteIndex = block % 78 + 1;
    data->AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data->Words().begin());
    data->Validate();
    return data;
}

void BM_DrawDesign200kRecording(benchmark::State& state)
{
    const auto data = MakeDesign();
    if (!data->IsUsable()) {
        state.SkipWithError("the design does not validate");
        return;
    }
    // A 1000 x 1000 screen image, the design centre in its middle, at zoom 100.
    testing_support::CountingSurface dc(1000, 1000, {platform::SCREEN_DPI, platform::SCREEN_DPI});
    dc.setMappingMode(platform::MappingMode::Metric);
    dc.setViewportOrigin({500, 500});
    CDrawCtrl painter;
    for (auto _ : state)
        painter.DrawData(*data, dc, 100);
    benchmark::DoNotOptimize(dc.deviceSum());
    state.SetItemsProcessed(state.iterations() * DESIGN_WORDS);
}
BENCHMARK(BM_DrawDesign200kRecording)->Unit(benchmark::kMillisecond);

} // namespace
