/*
 * Lets a test steer and watch the running program through files in one folder. A timer polls every
 * 20 ms: Poll carries out and removes a "command" file, then writes the "state" file if State
 * returns something new.
 */
#include "application/TestChannel.h"

#include "application/HemlarkApp.h"
#include "document/HemlarkDoc.h"
#include "frame/MainFrame.h"
#include "system/Utf16.h"

#include <QMainWindow>

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int POLL_MS = 20;
constexpr char COMMAND_MINIMIZE[] = "minimize";

} // namespace

CTestChannel::CTestChannel(CHemlarkApp& app, fs::path folder)
    : m_app(app)
    , m_folder(std::move(folder))
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(POLL_MS);
    // The first poll runs at once, not one interval later.
    Poll();
}

std::string CTestChannel::State() const
{
    const CMainFrame* frame = m_app.GetMainFrame();
    const CHemlarkDoc* document = m_app.GetDocument();
    if (!frame || !document)
        return {};
    return "title=" + platform::utf16ToUtf8(frame->title()) + "\nhoop=" + std::to_string(document->GetHoopCode())
        + "\nminimized=" + (frame->mainWindow().isMinimized() ? "1" : "0") + "\n";
}

void CTestChannel::Poll()
{
    const fs::path command = m_folder / "command";
    std::error_code ec;
    if (fs::exists(command, ec)) {
        std::ifstream in(command);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Removed before it is carried out, so that the next poll does not run it again.
        fs::remove(command, ec);
        // Only the start of the text is compared, so a line end after the word does no harm.
        if (CMainFrame* frame = m_app.GetMainFrame(); frame && text.rfind(COMMAND_MINIMIZE, 0) == 0)
            frame->mainWindow().showMinimized();
    }
    const std::string state = State();
    if (state == m_written)
        return;
    // Written beside and renamed over, so that the test never reads half a state.
    const fs::path written = m_folder / "state.new";
    {
        std::ofstream out(written, std::ios::trunc);
        out << state;
        if (!out)
            return;
    }
    fs::rename(written, m_folder / "state", ec);
    // Remembered only after the rename worked; after a failure the next poll writes the state
    // again.
    if (!ec)
        m_written = state;
}
