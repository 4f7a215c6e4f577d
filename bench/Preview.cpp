// The preview of a design of the document's limits (200,000 stitch words in 200 colour
// blocks) in a 400 x 400 panel: read under the preview's profile, counted, its information
// text made and drawn. Reading
// the same svd is the floor.

#include "LargeDesigns.h"

#include "drawing/PreviewDrawing.h"
#include "model/files/EmbFile.h"
#include "reading/PreviewStitchCount.h"
#include "text/PreviewTexts.h"
#include "testing/RecordingSurface.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The design is built and encoded on the first call and kept for the life of the program, so both
// benchmarks read the same bytes. Each calls this before its loop, which keeps the encoding out of
// the measured time.
const std::vector<std::uint8_t>& SvdBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        CEmbFile file(EMB_FILE_SVD);
        std::vector<std::uint8_t> out;
        file.Write(out, *bench_designs::MakeCircles());
        return out;
    }();
    return bytes;
}

void BM_ReadSvd200k(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = SvdBytes();
    // Reused by every pass here, whereas BM_PreviewDesign200k starts each pass with a new design.
    CEmbData design;
    for (auto _ : state) {
        CEmbFile file(EMB_FILE_SVD, g_PreviewReaderProfile);
        if (!file.ReadMemory(bytes, design))
            state.SkipWithError("the design did not read");
        benchmark::DoNotOptimize(design.Words().data());
    }
}
BENCHMARK(BM_ReadSvd200k)->Unit(benchmark::kMillisecond);

void BM_PreviewDesign200k(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = SvdBytes();
    testing_support::CountingSurface dc(400, 400, {96, 96});
    dc.setMappingMode(platform::MappingMode::Metric);
    // Logical 0,0 falls on pixel 200,200, the middle of the panel, so coordinates of either sign
    // can land inside it.
    dc.setViewportOrigin({200, 200});
    for (auto _ : state) {
        CEmbFile file(EMB_FILE_SVD, g_PreviewReaderProfile);
        CEmbData design;
        if (!file.ReadMemory(bytes, design))
            state.SkipWithError("the design did not read");
        // The callback gives the same label for every string number, so the text is made without a
        // string table.
        const tagPreviewText text = StitchInformationText(PreviewStitchCount(design), design.GetLayerCount(),
            design.GetRect(), false, [](int) { return std::u16string(u"Total Stitches"); });
        benchmark::DoNotOptimize(text.text.data());
        DrawPreviewDesign(design, dc);
        state.counters["words"] = double(design.Words().size());
    }
    // The surface lives through all passes and its count adds up, so the total is divided by the
    // passes. The "words" counter is set afresh on each pass and needs no division.
    state.counters["points"] = double(dc.points()) / double(state.iterations());
}
BENCHMARK(BM_PreviewDesign200k)->Unit(benchmark::kMillisecond);

} // namespace
