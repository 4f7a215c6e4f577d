// Redrawing a large design, as on every mouse move of a drag. This measures the painter and the
// conversion of every point to the device, into a surface that only counts; the image backends
// have benchmarks of their own.

#include "bench/LargeDesigns.h"
#include "model/draw/DrawCtrl.h"
#include "model/stitch/EmbData.h"
#include "testing/RecordingSurface.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DrawDesign200kRecording(benchmark::State& state)
{
    const auto data = bench_designs::MakeCircles();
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
    state.SetItemsProcessed(state.iterations() * bench_designs::DESIGN_WORDS);
}
BENCHMARK(BM_DrawDesign200kRecording)->Unit(benchmark::kMillisecond);

} // namespace
