// One idle pass of the main frame's update round over the whole ribbon with nothing changed
// (goal under 0.2 ms), so the idle updates between drag steps cost no frames.

#include "application/HemlarkApp.h"
#include "desktop/DocumentApplication.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "resources/TavelnorStrings.h"
#include "system/Paths.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench-ribbon";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: windows of the platform layer may outlive the benchmarks.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void BM_RibbonIdleUpdate(benchmark::State& state)
{
    Application();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("bench-ribbon-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    const auto paths = platform::Paths::underRoot(root);
    if (!paths) {
        state.SkipWithError("no folders for the program");
        return;
    }
    platform::setProcessPaths(*paths);
    {
        const platform::StringsScope strings(TavelnorStrings());
        platform::ScriptedMessageBoxes boxes; // the missing machine link's warning
        platform::Settings settings(paths->settings / "settings.txt");
        CHemlarkApp app(settings);
        if (!app.InitInstance(std::nullopt)) {
            state.SkipWithError("the program did not start");
            return;
        }
        platform::DocumentApplication& application = *app.GetDocumentApplication();
        application.updateCommandStates();
        for (auto _ : state)
            application.updateCommandStates();
        app.ExitInstance();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_RibbonIdleUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
