// A PC folder of 500 designs of 5,000 stitches listed with thumbnails (the File Manager's
// fill), against reading and validating the same files as the floor; the ratio is reported.

#include "BenchApplication.h"
#include "DesignFolder.h"
#include "lists/FolderListCtrl.h"
#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "system/FolderEntries.h"
#include "system/Utf16.h"


#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Also the count that both benchmarks check their result against.
constexpr int DESIGNS = 500;
constexpr int STITCHES = 5000;

// A zigzag filling 100 x 80 mm, written once as 500 files.
const fs::path& Folder()
{
    // The files are written on the first call only. Both benchmarks make that call before their
    // loop, so the writing is never timed.
    static const fs::path folder = bench_designs::WriteZigzagFolder("transfer-lists", DESIGNS, STITCHES, 16);
    return folder;
}

// Seconds per pass of the reading benchmark, handed to the filling one. It stays 0 when only the
// filling benchmark is run, and the order of registration puts the reading first.
double g_floorSeconds = 0;

void BM_ReadFolder500Designs(benchmark::State& state)
{
    const fs::path& folder = Folder();
    double seconds = 0;
    for (auto _ : state) {
        // Timed by hand as well as by the library, because the ratio needs this figure in another
        // benchmark.
        const auto start = std::chrono::steady_clock::now();
        std::vector<platform::FolderEntry> entries;
        platform::listFolder(folder, entries);
        int read = 0;
        for (const auto& entry : entries) {
            CEmbFile file;
            CEmbData design;
            // Adds 1 for a design that was read and is usable, otherwise 0; IsUsable is not asked
            // after a failed read.
            read += file.ReadFile(folder / platform::utf16ToUtf8(entry.name), design) && design.IsUsable();
        }
        if (read != DESIGNS)
            state.SkipWithError("the designs did not read");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_floorSeconds = seconds / double(state.iterations());
}
BENCHMARK(BM_ReadFolder500Designs)->Unit(benchmark::kMillisecond);

// Creates the image lists on construction, ahead of the timed loop.
class CBenchList : public CFolderListCtrl {
public:
    CBenchList() { CreateImageLists(); }
};

void BM_FillFolder500Designs(benchmark::State& state)
{
    // Qt needs its application object before the first widget, so this precedes the list.
    bench_app::Application("bench-TransferLists");
    const std::u16string folder = platform::utf8ToUtf16(Folder().string());
    CBenchList list;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (list.FillFromFolder(folder, 0, 0, FOLDER_FILTER_ALL, true) != DESIGNS)
            state.SkipWithError("the folder did not fill");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // A fill of 1.2 s over a floor of 0.8 s reports 1.5. Without a floor no ratio is given, which
    // also avoids a division by zero.
    if (g_floorSeconds > 0)
        state.counters["ratio"] = seconds / double(state.iterations()) / g_floorSeconds;
}
BENCHMARK(BM_FillFolder500Designs)->Unit(benchmark::kMillisecond);

} // namespace
