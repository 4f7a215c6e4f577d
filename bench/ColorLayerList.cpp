// The colour change dialog's block list on the 200,000-stitch, 200-block design: the node
// flattened and one picture made per block (goal at most 4 x BM_DrawDesign200k in
// DesktopDrawing).

#include "bench/BenchApplication.h"
#include "bench/LargeDesigns.h"
#include "colors/ColorCopy.h"
#include "colors/ColorLayerListCtrl.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ColorLayerList200(benchmark::State& state)
{
    bench_app::Application("bench-colorlayerlist");
    const auto design = bench_designs::MakeCircles();
    if (!design->IsUsable()) {
        state.SkipWithError("the design does not validate");
        return;
    }
    CColorLayerListCtrl list;
    CEmbData working;
    for (auto _ : state) {
        FlattenNodeColors(design.get(), working);
        list.deleteAllRows();
        list.FillLayers(&working, 0);
    }
    if (list.model().rowCount() != bench_designs::DESIGN_BLOCKS)
        state.SkipWithError("a block has no row");
    state.SetItemsProcessed(state.iterations() * bench_designs::DESIGN_BLOCKS);
}
BENCHMARK(BM_ColorLayerList200)->Unit(benchmark::kMillisecond);

} // namespace
