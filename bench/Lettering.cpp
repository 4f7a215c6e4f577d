// The lettering engine runs on every keystroke and every mouse move of a resize: a full line of
// 80 satin glyphs should expand in well under 2 ms, straight and on an arc.

#include "model/lettering/Expand.h"
#include "stitchfont/GlyphBuilder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

void BM_Expand80Glyphs(benchmark::State& state)
{
    const std::vector<std::uint8_t> glyph = stitchfont::satinLetter().bytes();
    auto param = std::make_unique<tagExpandParam>();
    param->layoutCode = std::int16_t(state.range(0));
    param->xScale = param->yScale = 1.0;
    param->directionX = 1;
    param->satinSpacing = 4.0;
    param->spacing = 10;
    param->arcRadius = 3000;
    for (int i = 0; i < EXPAND_MAX_GLYPHS; ++i) {
        param->glyphs[0][i] = glyph;
        param->sizes[0][i] = 100;
        param->extraGaps[i] = 10;
    }
    param->glyphCount[0] = EXPAND_MAX_GLYPHS;

    std::size_t words = 0;
    for (auto _ : state) {
        CExpand engine;
        if (engine.Expand(param.get()) != EXPAND_OK) {
            state.SkipWithError("expansion failed");
            break;
        }
        words = engine.GetWords().size();
        benchmark::DoNotOptimize(engine.GetWords().data());
    }
    state.counters["words"] = double(words);
}

} // namespace

BENCHMARK(BM_Expand80Glyphs)->ArgName("layout")->Arg(1)->Arg(33)->Unit(benchmark::kMicrosecond);
