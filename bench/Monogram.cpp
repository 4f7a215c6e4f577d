// Typing in the monogram text control: the 80th character after 79 satin glyphs, with both
// expansions and their splits into colour blocks and a repaint of a 1000 x 150 control (goal
// under 16 ms, so that typing never lags; floor BM_Expand80Glyphs in Lettering).

#include "desktop/KeyCodes.h"
#include "desktop/TypedInput.h"
#include "model/hoop/HoopGeometry.h"
#include "monogram/EmbLetter.h"
#include "monogram/LetterHost.h"
#include "stitchfont/GlyphBuilder.h"
#include "stitchfont/StitchFont.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench-monogram";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: windows of the platform layer may outlive the benchmarks.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A data folder holding a Gothic font of one satin letter.
class BenchHost : public CLetterHost {
public:
    BenchHost()
        : m_folder(std::filesystem::temp_directory_path() / ("bench-monogram-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
        const std::vector<std::uint8_t> bytes = stitchfont::stitchFontBytes({{u'A', stitchfont::satinLetter().bytes()}});
        std::ofstream(m_folder / "Gothic.uni", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~BenchHost() override { std::filesystem::remove_all(m_folder); }

    HWND GetMainWindow() const override { return 0; }
    const tagHoopGeometry* GetActiveHoop() const override { return FindHoopGeometry(HOOP_CODE_DEFAULT); }
    bool IsJapaneseInterface() const override { return false; }
    std::filesystem::path GetDataFilesFolder() const override { return m_folder; }

private:
    std::filesystem::path m_folder;
};

void BM_LetterInsert80(benchmark::State& state)
{
    Application();
    BenchHost host;
    CEmbLetter letter(host);
    letter.SetFont(0);
    letter.m_alwaysActive = true;
    letter.widget().resize(1000, 150);
    for (int i = 0; i < 79; ++i)
        letter.InsertChar(i, u'A');
    QImage image(1000, 150, QImage::Format_RGB32);
    for (auto _ : state) {
        if (letter.InsertChar(79, u'A') != 80) {
            state.SkipWithError("the 80th letter was refused");
            break;
        }
        letter.widget().render(&image);
        state.PauseTiming();
        letter.handleMessage({platform::MESSAGE_KEY_DOWN, platform::KEY_BACK});
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LetterInsert80)->Unit(benchmark::kMillisecond);
