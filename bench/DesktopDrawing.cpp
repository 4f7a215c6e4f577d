// Drawing into the image backend: a large design redrawn into a screen-sized image, as on every
// mouse move of a drag, against the floor of filling that image; and one whole drag step of
// the edit view (move, extents, the back buffer copied, the nodes and the selection drawn).
// A drag stays at 60 frames a second while a step takes under 16 ms.

#include "bench/LargeDesigns.h"
#include "desktop/ImageSurface.h"
#include "model/draw/DrawCtrl.h"
#include "model/edit/EmbCtrl.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench_designs::DESIGN_WORDS;
using bench_designs::MakeCircles;

constexpr int IMAGE_SIZE = 1000;
constexpr RECT WHOLE_IMAGE {0, 0, IMAGE_SIZE, IMAGE_SIZE};
constexpr platform::Resolution SCREEN {platform::SCREEN_DPI, platform::SCREEN_DPI};

void BM_FillImage1000(benchmark::State& state)
{
    platform::ImageSurface dc(IMAGE_SIZE, IMAGE_SIZE, SCREEN);
    for (auto _ : state)
        dc.fillRect(WHOLE_IMAGE, RGB(255, 255, 255));
    benchmark::DoNotOptimize(dc.image().constBits());
}
BENCHMARK(BM_FillImage1000)->Unit(benchmark::kMillisecond);

void BM_DrawDesign200k(benchmark::State& state)
{
    const auto data = MakeCircles();
    if (!data->IsUsable()) {
        state.SkipWithError("the design does not validate");
        return;
    }
    platform::ImageSurface dc(IMAGE_SIZE, IMAGE_SIZE, SCREEN);
    CDrawCtrl painter;
    for (auto _ : state) {
        dc.fillRect(WHOLE_IMAGE, RGB(255, 255, 255));
        dc.setMappingMode(platform::MappingMode::Metric);
        dc.setViewportOrigin({IMAGE_SIZE / 2, IMAGE_SIZE / 2});
        painter.DrawData(*data, dc, 100);
        dc.setMappingMode(platform::MappingMode::Pixel);
        dc.setViewportOrigin({});
    }
    benchmark::DoNotOptimize(dc.image().constBits());
    state.SetItemsProcessed(state.iterations() * DESIGN_WORDS);
}
BENCHMARK(BM_DrawDesign200k)->Unit(benchmark::kMillisecond);

void BM_DragStep200k(benchmark::State& state)
{
    auto data = MakeCircles();
    if (!data->IsUsable()) {
        state.SkipWithError("the design does not validate");
        return;
    }
    CEmbNode* node = data.get();
    CEmbCtrl ctrl;
    ctrl.SetLimit(1000, 1000, 1000, 1000);
    ctrl.AppendNode(std::move(data));
    ctrl.SelectAt(0, 0);
    platform::ImageSurface back(IMAGE_SIZE, IMAGE_SIZE, SCREEN);
    back.fillRect(WHOLE_IMAGE, RGB(235, 255, 255));
    platform::ImageSurface front(IMAGE_SIZE, IMAGE_SIZE, SCREEN);
    int step = 1;
    for (auto _ : state) {
        step = -step; // to and fro, so the design stays inside the hoop
        ctrl.MoveSelection(step, step);
        node->MarkExtentsDirty();
        node->UpdateExtents();
        front.copyFrom(back, WHOLE_IMAGE, WHOLE_IMAGE);
        ctrl.Draw(front, 100, IMAGE_SIZE / 2, IMAGE_SIZE / 2);
        ctrl.DrawSelection(front, 100, IMAGE_SIZE / 2, IMAGE_SIZE / 2);
    }
    benchmark::DoNotOptimize(front.image().constBits());
    state.SetItemsProcessed(state.iterations() * DESIGN_WORDS);
}
BENCHMARK(BM_DragStep200k)->Unit(benchmark::kMillisecond);

} // namespace
