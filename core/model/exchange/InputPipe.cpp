#include "model/exchange/InputPipe.h"

#include "system/Clock.h"
#include "system/PipeClient.h"
#include "system/PipeConnection.h"
#include "system/PipeServer.h"

#include <new>

const char g_RemoteTerminalPipeName[] = "SorvelRemoteTerminalInput";
const char g_DigitizerPipeName[] = "VintrelDigitizerInput";

CInputPipe g_InputPipe;

namespace {

using namespace std::chrono_literals;

// A send that finds no pipe pauses, then waits for the peer to listen.
constexpr platform::Milliseconds SEND_RETRY_PAUSE = 300ms;
constexpr platform::Milliseconds PEER_WAIT = 15000ms;
// A connection that brings nothing for this long is dropped, so a silent peer cannot hold the
// server (and with it the program's closing).
constexpr platform::Milliseconds IDLE_TIMEOUT = 10000ms;

} // namespace

CInputPipe::CInputPipe() = default;

CInputPipe::~CInputPipe()
{
    Stop();
}

void CInputPipe::StartServing()
{
    if (m_running || !IsStarted())
        return;
    m_owner.SetNotify(true);
    m_running = true;
    Request();
}

void CInputPipe::Stop()
{
    m_owner.SetNotify(false);
    InterruptAndStop(m_stopEvent, m_running);
    m_stopEvent.reset();
}

void CInputPipe::SetSendData(const BYTE* data, UINT size)
{
    std::vector<BYTE> copy;
    try {
        copy.assign(data, data + (data ? size : 0));
    } catch (const std::bad_alloc&) {
        return;
    }
    {
        std::lock_guard lock(m_sendLock);
        m_sendBuffer.swap(copy);
    }
    m_sendEvent.set();
    // The buffer replaced, if any, is freed here, outside the lock.
}

int CInputPipe::SendToPipe(std::string_view pipeName)
{
    std::vector<BYTE> data;
    {
        std::lock_guard lock(m_sendLock);
        data.swap(m_sendBuffer);
    }
    if (data.empty())
        return PIPE_INVALID_DATA;
    platform::PipeConnectError error = platform::PipeConnectError::None;
    auto connection = platform::connectToPipe(pipeName, &error);
    if (!connection)
        connection = platform::connectToPipeWithin(pipeName, SEND_RETRY_PAUSE + PEER_WAIT, &m_stopEvent, &error);
    if (!connection)
        return error == platform::PipeConnectError::Refused ? PIPE_CANNOT_CONNECT : PIPE_NOT_FOUND;
    if (!connection->writeAll(data, &m_stopEvent, IDLE_TIMEOUT))
        return PIPE_CANNOT_SEND;
    connection->finish();
    return PIPE_SENT;
}

void CInputPipe::ReportError(int code)
{
    if (code < PIPE_NOT_FOUND || code > PIPE_INVALID_DATA)
        return;
    m_owner.Send(WM_CONVERT_END, 0, 0, {&m_stopEvent});
    m_owner.PostNotification(WM_SHOW_PIPE_ERROR, IDS_PIPE_NOT_FOUND + UINT(code - PIPE_NOT_FOUND),
                             IDS_COMMUNICATION_ERROR);
}

bool CInputPipe::IsDigitizerPipeAvailable()
{
    return platform::isPipePresent(g_DigitizerPipeName);
}

void CInputPipe::Run()
{
    auto server = platform::PipeServer::listen(g_RemoteTerminalPipeName);
    if (!server) {
        m_running = false;
        return;
    }
    for (;;) {
        // The stop event first, so that a stream of clients cannot hold the server.
        const int woken = platform::waitAny(
            {m_stopEvent, platform::Waitable::readable(server->fd()), m_sendEvent}, platform::WAIT_FOREVER);
        if (woken == 1) {
            if (auto connection = server->accept())
                Receive(*connection);
        } else if (woken == 2) {
            if (const int result = SendToPipe(g_DigitizerPipeName); result != PIPE_SENT)
                ReportError(result);
        } else {
            break; // stopped, or the wait cannot work
        }
    }
    server.reset();
    m_running = false;
}

void CInputPipe::Receive(platform::PipeConnection& connection)
{
    auto record = std::make_shared<tagPipeReceived>();
    platform::PipeReadResult result = platform::PipeReadResult::Failed;
    try {
        result = connection.readToEnd(record->data, MAX_INCOMING, &m_stopEvent, IDLE_TIMEOUT);
    } catch (const std::bad_alloc&) {
        return;
    }
    // An empty connection (a presence probe), a cut one or an oversized one is dropped.
    if (result != platform::PipeReadResult::Complete || record->data.empty())
        return;
    record->length = int(record->data.size());
    m_owner.Send(WM_PIPE_RECEIVED, 0, 0, {&m_stopEvent}, platform::MessagePayload(std::move(record)));
}
