// The program tavelnor: the paths and the locale, the application object's start-up, the event
// loop, and a polite end on SIGTERM (the main window is asked to close).

#include "application/HemlarkApp.h"
#include "application/TestChannel.h"
#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "frame/MainFrame.h"
#include "libraries/LibraryFolder.h"
#include "resources/TavelnorStrings.h"
#include "system/Paths.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Names another folder for the loaded libraries (tests).
constexpr char LIBRARY_FOLDER_VARIABLE[] = "TAVELNOR_LIBRARY_FOLDER";
// Names the folder of a process test's channel (tests only).
constexpr char TEST_CHANNEL_VARIABLE[] = "TAVELNOR_TEST_CHANNEL";

// Set once the event loop runs: a close before that would find no loop to end.
constexpr char RUNNING[] = "tavelnorRunning";

int g_terminatePipe[2] = {-1, -1};
bool g_terminated = false;

void OnTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_terminatePipe[1], &byte, 1);
}

std::optional<platform::Paths> StartPaths()
{
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    auto paths = platform::Paths::fromEnvironment(program.parent_path());
    if (!paths)
        return std::nullopt;
    // Without XDG_DOCUMENTS_DIR the user-dirs file names Documents, when there is one.
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    if (!documents || !*documents) {
        const QString location = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!location.isEmpty())
            paths->documents = location.toStdString();
    }
    return paths;
}

// One optional design path, absolute before the current directory moves.
std::optional<fs::path> DesignFile(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    std::error_code ec;
    fs::path file = fs::absolute(argv[1], ec);
    return ec ? fs::path(argv[1]) : file;
}

// SIGTERM closes the main window as a user would. During start-up it closes the message box
// that may be up, and the program ends once start-up is done.
std::unique_ptr<QSocketNotifier> WatchTerminate(CHemlarkApp& app)
{
    if (::pipe2(g_terminatePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    auto notifier = std::make_unique<QSocketNotifier>(g_terminatePipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [&app] {
        char bytes[16];
        while (::read(g_terminatePipe[0], bytes, sizeof bytes) > 0) {
        }
        g_terminated = true;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        if (CMainFrame* frame = app.GetMainFrame(); frame && QApplication::instance()->property(RUNNING).toBool())
            frame->requestClose();
    });
    return notifier;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Numbers are written and read without the locale that Qt has set from the environment.
    std::setlocale(LC_NUMERIC, "C");

    const auto paths = StartPaths();
    if (!paths) {
        std::fprintf(stderr, "tavelnor: no private runtime folder can be made\n");
        return 1;
    }
    platform::setProcessPaths(*paths);
    if (const char* folder = std::getenv(LIBRARY_FOLDER_VARIABLE); folder && *folder)
        SetLibraryFolder(folder);
    const auto designFile = DesignFile(argc, argv);
    const char* testChannel = std::getenv(TEST_CHANNEL_VARIABLE);

    const platform::StringsScope strings(TavelnorStrings());
    CHemlarkApp app(platform::processSettings());
    app.PreLoadState();
    const auto terminate = WatchTerminate(app);
    if (!app.InitInstance(designFile) || g_terminated)
        return app.ExitInstance();
    application.setProperty(RUNNING, true);
    std::unique_ptr<CTestChannel> channel;
    if (testChannel && *testChannel)
        channel = std::make_unique<CTestChannel>(app, testChannel);
    QApplication::exec();
    channel.reset();
    return app.ExitInstance();
}
