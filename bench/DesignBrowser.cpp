// The design browser on a PC folder of 500 designs of 20,000 stitches: reading them whole (the
// floor), one thumbnail, listing the folder, and the thumbnails of the whole folder on a real
// window thread, with the longest turn of its event loop.

#include "BenchApplication.h"
#include "DesignFolder.h"
#include "application/HemlarkApp.h"
#include "browser/EmbFileListCtrl.h"
#include "desktop/Settings.h"
#include "desktop/thumbnails/ImageMakeThread.h"
#include "folders/FolderKinds.h"
#include "folders/PlacePaths.h"
#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "settings/SettingsKeys.h"


#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Also the number of rows and of new pictures the benchmarks below wait for or check.
constexpr int DESIGNS = 500;
constexpr int STITCHES = 20000;
using Clock = std::chrono::steady_clock;

// A zigzag filling 100 x 80 mm, written once as 500 files.
const fs::path& Folder()
{
    // A function's static: the first call writes the files and later calls reuse them, so each
    // benchmark calls this before its timed loop.
    static const fs::path folder = bench_designs::WriteZigzagFolder("design-browser", DESIGNS, STITCHES, 4);
    return folder;
}

// The members' order matters: the application takes the settings by reference, and the list takes
// the application, so they are built in this order and destroyed in reverse. The list is a pointer
// so that it can be made in the constructor's body, after the QApplication that Qt widgets need.
struct Browser {
    Browser()
        : settings(fs::path(Folder()) / "settings.txt")
        , app(settings)
    {
        bench_app::Application("bench-DesignBrowser");
        // The key is created before the machine settings are loaded from it.
        settings.createKey(TAVELNOR_KEY);
        app.LoadMachineSettings();
        list = std::make_unique<CEmbFileListCtrl>(app);
        list->Create();
    }
    platform::Settings settings;
    CHemlarkApp app;
    std::unique_ptr<CEmbFileListCtrl> list;
};

// Carries the time of one picture from BM_MakeImage20k to BM_Thumbnails500. It stays 0 when the
// first is filtered out.
double g_oneImageSeconds = 0;

void BM_ReadFiles500(benchmark::State& state)
{
    Folder(); // written before the timing starts
    for (auto _ : state) {
        int read = 0;
        for (int i = 0; i < DESIGNS; ++i) {
            CEmbFile file;
            CEmbData design;
            // ReadFile's result adds 1 for each design read, so a single failure makes the sum
            // differ from DESIGNS.
            read += file.ReadFile(Folder() / ("design" + std::to_string(i) + ".svd"), design);
        }
        if (read != DESIGNS)
            state.SkipWithError("the designs did not read");
    }
}
BENCHMARK(BM_ReadFiles500)->Unit(benchmark::kMillisecond);

void BM_MakeImage20k(benchmark::State& state)
{
    bench_app::Application("bench-DesignBrowser");
    CEmbFile file;
    CEmbData design;
    if (!file.ReadFile(Folder() / "design0.svd", design)) {
        state.SkipWithError("the design did not read");
        return;
    }
    tagThumbnailSettings settings;
    settings.frame = QImage(128, 128, QImage::Format_RGB32);
    settings.frame.fill(Qt::white);
    double seconds = 0;
    for (auto _ : state) {
        // Timed by hand besides the library's own timing, as the mean is needed by another
        // benchmark.
        const auto start = Clock::now();
        benchmark::DoNotOptimize(CImageMakeThread::MakeImage(design, EMB_FILE_SVD, settings, std::nullopt));
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // The library may run this function several times while it looks for an iteration count; the
    // last run's mean stands.
    g_oneImageSeconds = seconds / double(state.iterations());
}
BENCHMARK(BM_MakeImage20k)->Unit(benchmark::kMillisecond);

void BM_ListFolder500(benchmark::State& state)
{
    Browser b;
    const std::u16string folder = FromFileSystemPath(Folder());
    for (auto _ : state) {
        b.list->SetFolder(FOLDER_KIND_DOCUMENTS, folder, 0);
        // Checked right after SetFolder, with no event loop turn between: the rows must be there
        // when it returns, though the pictures come later.
        if (b.list->model().rowCount() != DESIGNS)
            state.SkipWithError("the folder did not fill");
    }
}
BENCHMARK(BM_ListFolder500)->Unit(benchmark::kMillisecond);

void BM_Thumbnails500(benchmark::State& state)
{
    Browser b;
    const std::u16string folder = FromFileSystemPath(Folder());
    double longestTurn = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        b.list->SetFolder(FOLDER_KIND_DOCUMENTS, folder, 0);
        // Counted from the pictures already there, so ones left from before don't end the wait
        // early.
        const int wanted = b.list->GetImages()->count() + DESIGNS;
        while (b.list->GetImages()->count() < wanted) {
            const auto turn = Clock::now();
            QCoreApplication::processEvents();
            // The loop polls without sleeping, so the longest single processEvents call is the
            // longest time the window would not have answered.
            longestTurn = std::max(longestTurn, std::chrono::duration<double, std::milli>(Clock::now() - turn).count());
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["max_stall_ms"] = longestTurn;
    // The folder's time against making its pictures one after another. With 0.002 s for one
    // picture and 0.5 s for the folder, the ratio is 0.5 / (500 * 0.002) = 0.5; below 1 the work
    // overlapped. Left out when no single picture was timed.
    if (g_oneImageSeconds > 0)
        state.counters["per_image_ratio"] = seconds / double(state.iterations()) / (DESIGNS * g_oneImageSeconds);
}
BENCHMARK(BM_Thumbnails500)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
