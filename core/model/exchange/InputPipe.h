#pragma once
// The exchange with the digitizing application over two named pipes: a server thread that reads
// each delivery on this program's pipe and hands it to the owner window, and, on request, a
// client send of the prepared document to the digitizing application's pipe. The one instance
// is g_InputPipe.

#include "model/workers/ThreadCtrl.h"
#include "model/workers/WorkerOwner.h"
#include "system/Event.h"
#include "system/types.h"

#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform {
class PipeConnection;
}

extern const char g_RemoteTerminalPipeName[]; // served here: designs coming back
extern const char g_DigitizerPipeName[]; // the digitizing application's: designs going out

// Sent to the owner with a tagPipeReceived payload, which lives as long as the message.
constexpr UINT WM_PIPE_RECEIVED = 0x510;
// Sent to the owner (0, 0) when a send fails, so that a waiting conversion chain ends.
constexpr UINT WM_CONVERT_END = 0x1456;
// Posted to the owner after WM_CONVERT_END of a failed send: the window thread shows the error
// box, text wParam under caption lParam with the error icon.
constexpr UINT WM_SHOW_PIPE_ERROR = 0x512;

// Results of CInputPipe::SendToPipe and the texts that report them.
constexpr int PIPE_SENT = 0;
constexpr int PIPE_NOT_FOUND = 1;
constexpr int PIPE_CANNOT_CONNECT = 2;
constexpr int PIPE_CANNOT_SEND = 3;
constexpr int PIPE_INVALID_DATA = 4;
constexpr UINT IDS_PIPE_NOT_FOUND = 10600; // "Can not find VintrelDigitizerInput pipe." and on to 10603
constexpr UINT IDS_COMMUNICATION_ERROR = 10502; // "Communication Error"

struct tagPipeReceived {
    int kind = 1;
    int length = 0;
    std::vector<BYTE> data;
};

class CInputPipe : public CThreadCtrl {
public:
    // A larger delivery is dropped.
    static constexpr std::size_t MAX_INCOMING = std::size_t(64) << 20;

    CInputPipe();
    ~CInputPipe() override;

    void SetOwner(HWND owner) { m_owner.SetOwner(owner); }
    HWND GetOwner() const { return m_owner.GetOwner(); }
    bool IsRunning() const { return m_running; }
    // On a started thread that does not serve yet: notify on, and the server runs until stopped.
    void StartServing();
    // Turns notification off, ends the server and the thread. Nothing reaches the owner after it.
    void Stop();

    // The next document to send; the server thread sends it to the digitizing application. A
    // document set before an earlier one went out replaces it.
    void SetSendData(const BYTE* data, UINT size);
    // The client send of the prepared document (on the server thread); a PIPE_* result.
    int SendToPipe(std::string_view pipeName);
    // WM_CONVERT_END, then the request for the error box; nothing for PIPE_SENT.
    void ReportError(int code);

    // Whether the digitizing application listens: connects and closes at once.
    static bool IsDigitizerPipeAvailable();

protected:
    void Run() override;

private:
    void Receive(platform::PipeConnection& connection);

    CWorkerOwner m_owner;
    std::atomic<bool> m_running{false};
    platform::Event m_stopEvent{platform::Event::Reset::Auto};
    platform::Event m_sendEvent{platform::Event::Reset::Auto};
    std::mutex m_sendLock;
    std::vector<BYTE> m_sendBuffer; // taken over by the server thread when it sends
};

extern CInputPipe g_InputPipe;
