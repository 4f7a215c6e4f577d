// The extra-character dialog scrolling to another page: the 50 cells of the page read from a
// table of 6,000 characters, each drawn from its strokes in a 2 MB stroke file and shrunk into
// its cell, and the grid painted (goal under 16 ms, so that scrolling stays smooth).

#include "BenchApplication.h"

#include "desktop/ScrollBar.h"
#include "desktop/Window.h"
#include "monogram/GaijiDlg.h"
#include "system/FileReplace.h"
#include "system/Paths.h"
#include "testing/GaijiWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int RECORDS = 6000;
constexpr std::size_t STROKE_FILE_SIZE = 2u << 20;

// Strokes of about the size that fills the file: short lines wandering over the character's
// square, with a jump every eight.
std::vector<std::uint8_t> Strokes(int code, std::size_t bytes)
{
    testing_support::GaijiStrokeBuilder strokes;
    strokes.jump(30, 30);
    int x = 30;
    int y = 30;
    for (int pair = 1; 2 * std::size_t(pair) + 2 < bytes; ++pair) {
        if (pair % 8 == 0) {
            strokes.jump(0, 0);
            continue;
        }
        int dx = (code + pair * 7) % 2 ? 13 : -11;
        int dy = (code * 3 + pair) % 3 ? 9 : -12;
        dx = x + dx < 0 || x + dx > 200 ? -dx : dx;
        dy = y + dy < 0 || y + dy > 200 ? -dy : dy;
        x += dx;
        y += dy;
        strokes.line(dx, dy);
    }
    return strokes.end().bytes();
}

// The two files in the data folder of a paths tree under root.
void WriteFiles(const std::filesystem::path& root)
{
    platform::setProcessPaths(*platform::Paths::underRoot(root));
    const std::filesystem::path& data = platform::processPaths().dataFiles;
    std::filesystem::create_directories(data);

    const char16_t* readings[] = {u"あ", u"か", u"さ", u"た", u"な", u"は", u"ま", u"や", u"ら", u"わ"};
    std::vector<testing_support::GaijiFixtureRecord> records;
    std::vector<testing_support::GaijiFixtureEntry> entries;
    const std::size_t strokeBytes = STROKE_FILE_SIZE / RECORDS - 4;
    for (int i = 0; i < RECORDS; ++i) {
        const auto code = std::uint16_t(0x4E00 + i);
        records.push_back({code, testing_support::ShiftJis(readings[i * 10 / RECORDS]), testing_support::ShiftJis(u"カン")});
        entries.push_back({code, Strokes(i, strokeBytes), {}});
    }
    platform::replaceFile(data / "gaiji.idx", testing_support::BuildGaijiTable(records));
    platform::replaceFile(data / "minchou.exd", testing_support::BuildGaijiStrokes(entries));
}

void BM_GaijiPageLoad(benchmark::State& state)
{
    bench_app::Application("bench-gaiji");
    char pattern[] = "/tmp/bench-gaiji-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path root(pattern);
    WriteFiles(root);
    {
        platform::Window letter;
        CGaijiDlg dialog(u"明朝体", &letter);
        if (!dialog.onInitDialog()) {
            state.SkipWithError("the dialog did not open");
        } else {
            const int rows = dialog.ScrollBar().model().maximum();
            int row = 0;
            for (auto _ : state) {
                row = (row + 37) % rows;
                dialog.OnScroll(platform::ScrollAction::Thumb, row);
                benchmark::DoNotOptimize(dialog.GetBuffer().image().constBits());
            }
            state.counters["rows"] = rows;
        }
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_GaijiPageLoad)->Unit(benchmark::kMillisecond);

} // namespace
