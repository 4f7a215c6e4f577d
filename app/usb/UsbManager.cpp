/*
 * Runs the link to the machine as an event loop on a worker thread. Calls from the window thread
 * change the state under m_stateLock and set an event; the loop wakes, does the work and, when an
 * interval passes without an event, polls the machine. A command is prepared first, then started
 * by RunCommand, carried out by RunCommandNow and reported to its owner by FinishCommandLocked.
 * The loop ends when there is no machine, when the link fails or on a stop, and a later connect or
 * run request starts it again.
 */
#include "usb/UsbManager.h"

#include "AppMessages.h"
#include "model/exchange/InputPipe.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "system/Clock.h"
#include "system/DeviceInterface.h"
#include "system/DeviceNotifier.h"
#include "system/MessageWindow.h"

#include <memory>
#include <new>

// Stays null until GetInstance has fully succeeded; the destructor sets it back to null.
CUsbManager* g_UsbManager = nullptr;

namespace {

std::unique_ptr<CUsbManager> g_instance; // owns what g_UsbManager points to

constexpr platform::Milliseconds ABORT_POLL{10};

// What the machine asks to have converted: data id {3, 0}.
constexpr WORD CONVERSION_DATA_ID = 3;
// PollConversion wants both values to match before it fetches a block; the state alone is not
// enough.
constexpr BYTE REMOTE_STATE_CONVERT = 3;
constexpr BYTE REMOTE_SUBSTATE_CONVERT = 6;
// PrepareSendData's data id {2, 0}.
constexpr BYTE SEND_DATA_MODE = 2;
constexpr BYTE SEND_DATA_KIND = 0;

// Results after which the link is gone: the loop ends and the device is closed.
bool IsLinkFailure(int result)
{
    // After another result, such as COMM_BAD_OP, the device stays open and the loop goes on
    // waiting.
    return result == COMM_IO_FAILED || result == COMM_READ_FAILED || result == COMM_WRITE_FAILED;
}

// RunCommand refuses an operation that needs items while the item list is empty.
bool NeedsItems(int op)
{
    return op != COMM_OP_LIST && op != COMM_OP_RECEIVE_DATA;
}

} // namespace

CUsbManager::CUsbManager() = default;

CUsbManager* CUsbManager::GetInstance()
{
    if (g_UsbManager)
        return g_UsbManager;
    // When a step fails, the local pointer deletes the manager and both globals stay null, so a
    // later call tries again from the start.
    std::unique_ptr<CUsbManager> manager(new (std::nothrow) CUsbManager());
    // Bound here, on the window thread, before the loop can run.
    if (!manager || !manager->Start() || !manager->Exports())
        return nullptr;
    g_instance = std::move(manager);
    g_UsbManager = g_instance.get();
    return g_UsbManager;
}

void CUsbManager::Destroy()
{
    // The destructor also clears g_UsbManager, so GetInstance can build a new instance afterwards.
    g_instance.reset();
}

CUsbManager::~CUsbManager()
{
    if (m_notification) {
        platform::unregisterDeviceNotification(m_notification);
        m_notification = 0;
    }
    // Set before the stop event: EndLoop tests it, and a connect or run request still pending
    // would otherwise send the loop round again.
    m_stopping = true;
    m_stopEvent.set();
    AbortCommand();
    // The worker may be inside a send to this thread's windows: the waits handle sends.
    WaitUntil([this] { return !m_busy; });
    // EndLoop clears m_busy before Run has returned, so the worker may still be on its way out at
    // this point.
    platform::sleepFor(STOP_POLL);
    CCommunicationThread::Stop();
    // An instance that failed to start in GetInstance was never stored here and must leave the
    // pointer alone.
    if (g_UsbManager == this)
        g_UsbManager = nullptr;
}

void CUsbManager::RegisterNotification()
{
    const HWND frame = m_frame;
    if (!frame || m_notification || !Exports())
        return;
    m_notification = Exports()->RegisterMachineDeviceNotification(frame);
}

// m_busy is raised here and not in Run, so a second request made before the worker wakes does not
// call Request again.
void CUsbManager::StartLoopLocked()
{
    if (m_busy)
        return;
    m_owner.SetNotify(true);
    m_busy = true;
    Request();
}

void CUsbManager::SetOwnerAndConnect(HWND owner)
{
    std::lock_guard lock(m_stateLock);
    m_connectOwner = owner;
    // If the loop is just ending, m_busy is still true and StartLoopLocked does nothing; EndLoop
    // then finds this event set and goes round again.
    m_connectEvent.set();
    StartLoopLocked();
}

// STATE_ENDED passes as well as STATE_IDLE, so a command can be prepared while no loop runs. The
// caller holds m_stateLock.
bool CUsbManager::PreparableLocked() const
{
    return m_state != STATE_RUNNING && m_state != STATE_ABORT_WAITING;
}

bool CUsbManager::PrepareList(WORD storage, const char16_t* folder)
{
    std::lock_guard lock(m_stateLock);
    if (!PreparableLocked())
        return false;
    ClearItems();
    SetOperation(COMM_OP_LIST);
    SetStorage(storage);
    SetFolder(folder ? folder : u"");
    return true;
}

// Called once per file. The first name after another operation drops the old items; later names
// are appended. After PrepareList, two calls leave exactly those two names.
bool CUsbManager::AddReceiveName(const char16_t* name)
{
    std::lock_guard lock(m_stateLock);
    if (!PreparableLocked() || !name)
        return false;
    if (GetOperation() != COMM_OP_RECEIVE_FILES) {
        ClearItems();
        SetOperation(COMM_OP_RECEIVE_FILES);
    }
    auto item = std::unique_ptr<CCommunicationData>(new (std::nothrow) CCommunicationData());
    if (!item)
        return false;
    item->SetName(name);
    AddItem(std::move(item));
    return true;
}

bool CUsbManager::PrepareSendData(const BYTE* data, UINT size)
{
    std::lock_guard lock(m_stateLock);
    if (!PreparableLocked())
        return false;
    ClearItems();
    SetOperation(COMM_OP_SEND_DATA);
    SetTransferParameters(SEND_DATA_MODE, SEND_DATA_KIND);
    auto item = std::unique_ptr<CCommunicationData>(new (std::nothrow) CCommunicationData());
    // On failure the item list is already empty, so RunCommand refuses this operation until a
    // prepare succeeds.
    if (!item || !item->SetData(data, size))
        return false;
    AddItem(std::move(item));
    return true;
}

bool CUsbManager::RunCommand(HWND owner, bool showBusy)
{
    {
        std::lock_guard lock(m_stateLock);
        const int op = GetOperation();
        // Rename lies inside the range but is refused by name; RunManagedOperation would only
        // answer it with COMM_BAD_OP.
        if (!PreparableLocked() || op < COMM_OP_LIST || op > COMM_OP_RECEIVE_DATA || op == COMM_OP_RENAME_FILE)
            return false;
        if (NeedsItems(op) && GetItemCount() == 0)
            return false;
        // Running from here on: no prepare, no poll and no second run can come in between.
        m_state = STATE_RUNNING;
        m_owner.SetOwnerAndNotify(owner, true);
        m_runEvent.set();
        StartLoopLocked();
    }
    // No matching 0 is posted when the command ends: FinishCommandLocked tells only the owner.
    if (showBusy)
        PostToFrame(WM_MACHINE_BUSY, 1);
    return true;
}

// Blocks until the command has ended, and only then drops the owner.
void CUsbManager::CancelCommand()
{
    AbortCommand();
    m_owner.SetOwner(0);
    PostToFrame(WM_MACHINE_BUSY, 0);
}

void CUsbManager::AbortCommand()
{
    bool aborting = false;
    {
        std::lock_guard lock(m_stateLock);
        // A poll that is fetching a block is also in STATE_RUNNING, so this waits for that fetch
        // too.
        if (m_state == STATE_RUNNING) {
            AbortFoundRunning();
            m_owner.SetNotify(false);
            m_state = STATE_ABORT_WAITING;
            m_cancelEvent.set();
            aborting = true;
        }
    }
    if (aborting) {
        // Waits without the lock, because the worker needs it to leave STATE_ABORT_WAITING.
        // Notification stays off until then and is turned on again for the next command.
        WaitUntil([this] { return GetState() != STATE_ABORT_WAITING; }, ABORT_POLL);
        m_owner.SetNotify(true);
    }
    ClearItems();
}

// Takes the lock, which is not recursive: code that already holds it must read m_state directly.
int CUsbManager::GetState() const
{
    std::lock_guard lock(m_stateLock);
    return m_state;
}

bool CUsbManager::IsRunning() const
{
    return GetState() == STATE_RUNNING;
}

bool CUsbManager::GetItemData(int index, std::vector<BYTE>& data) const
{
    data = CCommunicationThread::GetItemData(index);
    return !data.empty();
}

bool CUsbManager::GetItemName(int index, std::u16string& name) const
{
    name = CCommunicationThread::GetItemName(index);
    return !name.empty();
}

// Both 0 and INVALID_HANDLE_VALUE count as no machine; the latter is what the worker stores when
// it closes one.
bool CUsbManager::HasDevice() const
{
    const HANDLE device = GetDevice();
    return device != 0 && device != INVALID_HANDLE_VALUE;
}

void CUsbManager::SendPcFlags()
{
    if (!HasDevice() || !Exports())
        return;
    // PC_FLAG_ACTIVE goes out with or without the digitizer; CloseMachine sends 0 to withdraw both
    // flags.
    const WORD flags = PC_FLAG_ACTIVE | (m_digitizerPresent ? PC_FLAG_DIGITIZER : 0);
    Exports()->SetStatus(GetDevice(), MACHINE_SET_PC_FLAGS, flags);
}

void CUsbManager::SendTransferDone()
{
    if (HasDevice())
        m_transferDoneEvent.set();
}

// Runs on the worker and tests the device again, since it may have been closed after
// SendTransferDone looked.
void CUsbManager::RunTransferDone()
{
    if (HasDevice())
        Exports()->SetStatus(GetDevice(), MACHINE_SET_TRANSFER_DONE, 1);
}

void CUsbManager::PostToFrame(UINT message, WPARAM wParam) const
{
    // Loaded once, so the window tested is the window posted to. Without a frame the message is
    // dropped.
    if (const HWND frame = m_frame)
        platform::postMessage(frame, {message, wParam, 0});
}

void CUsbManager::Run()
{
    if (!Exports()) {
        std::lock_guard lock(m_stateLock);
        // Left true, this would keep the destructor waiting and stop StartLoopLocked from ever
        // starting the loop again.
        m_busy = false;
        return;
    }
    {
        std::lock_guard lock(m_stateLock);
        // A command accepted before the loop began stays running.
        if (PreparableLocked())
            m_state = STATE_IDLE;
    }
    do {
        // Only this thread ends the loop; a command accepted after that finds no machine.
        bool ending = false;
        while (!ending) {
            // The result is a position in this list, so the branches below depend on its order: 1
            // connects, 2 runs a command, 3 reports the transfer. The interval is read anew for
            // each wait, so a change applies from the next one.
            const int woken = platform::waitAny({m_stopEvent, m_connectEvent, m_runEvent, m_transferDoneEvent},
                                                platform::Milliseconds(m_pollInterval.load()));
            if (woken == platform::WAIT_TIMED_OUT) {
                PollConversion();
                ProbeDigitizer();
            } else if (woken == 1) {
                if (Connect() < 0) {
                    // A command accepted meanwhile is still served (it finds no machine).
                    std::lock_guard lock(m_stateLock);
                    if (m_state == STATE_IDLE) {
                        m_state = STATE_ENDED;
                        ending = true;
                    }
                }
            } else if (woken == 2) {
                ending = RunCommandNow();
            } else if (woken == 3) {
                RunTransferDone();
            } else {
                // The stop event, or a wait that cannot work at all.
                std::lock_guard lock(m_stateLock);
                m_state = STATE_ENDED;
                ending = true;
            }
        }
        // Must come before CloseMachine takes the handle away. The event is reset by hand, or it
        // would wake the next round for a request already served.
        if (m_transferDoneEvent.isSet()) {
            m_transferDoneEvent.reset();
            RunTransferDone();
        }
        CloseMachine();
    } while (!EndLoop());
}

bool CUsbManager::EndLoop()
{
    std::lock_guard lock(m_stateLock);
    // isSet leaves the event set, so the next round's wait picks the request up.
    if (!m_stopping && (m_connectEvent.isSet() || m_runEvent.isSet())) {
        // Only STATE_ENDED goes back to idle. STATE_RUNNING belongs to a command accepted while
        // the loop was ending and has to survive.
        if (m_state == STATE_ENDED)
            m_state = STATE_IDLE;
        return false;
    }
    // Cleared under the same lock as the test above: a request is either seen there or finds
    // m_busy false and starts the loop itself.
    m_busy = false;
    return true;
}

void CUsbManager::CloseMachine()
{
    if (!HasDevice())
        return;
    const HANDLE device = GetDevice();
    Exports()->SetStatus(device, MACHINE_SET_PC_FLAGS, 0);
    // The handle is withdrawn before it is closed, so HasDevice turns false on the window thread
    // first.
    SetDevice(INVALID_HANDLE_VALUE);
    platform::closeDevice(device);
}

// Returns 0 when the open machine still answers, 1 when one was opened and -1 when none was found,
// which makes Run end the loop unless a command is waiting.
int CUsbManager::Connect()
{
    const tagMachineLinkExports& x = *Exports();
    if (HasDevice()) {
        // The handle was opened for the expected id, so a machine of another id is still ours.
        const int type = x.GetMachineType(GetDevice(), nullptr);
        if (type == COMM_OK || type == COMM_UNSUPPORTED_MACHINE)
            return 0;
        const HANDLE gone = GetDevice();
        SetDevice(INVALID_HANDLE_VALUE);
        platform::closeDevice(gone);
    }
    BYTE info[MACHINE_DEVICE_INFO_SIZE] = {};
    int scan = 0;
    const HANDLE device = x.GetConnectedDevice(info, MACHINE_LOCK_INFINITE, &scan, m_machineId);
    if (device) {
        SetDevice(device);
        // Needed on each open, because ProbeDigitizer sends the flags only when the digitizer
        // comes or goes.
        SendPcFlags();
    }
    HWND owner = 0;
    {
        std::lock_guard lock(m_stateLock);
        // Taken and cleared in one step, so an owner is told of one outcome only.
        owner = m_connectOwner;
        m_connectOwner = 0;
    }
    if (owner)
        platform::postMessage(owner, {WM_DEVICES_CHANGED, 1, device ? 1 : 0});
    return device ? 1 : -1;
}

int CUsbManager::RunManagedOperation()
{
    switch (GetOperation()) {
    case COMM_OP_RENAME_FILE:
        return COMM_BAD_OP;
    case COMM_OP_SEND_DATA:
        return SendData();
    case COMM_OP_RECEIVE_DATA:
        return ReceiveData();
    default:
        return RunOperation();
    }
}

bool CUsbManager::RunCommandNow()
{
    {
        std::lock_guard lock(m_stateLock);
        if (m_state == STATE_ABORT_WAITING) {
            // Aborted before it began.
            const bool ends = !HasDevice();
            // Moving the state on here is what releases the thread waiting in AbortCommand.
            FinishCommandLocked(COMM_CANCELLED, ends);
            return ends;
        }
        if (!HasDevice()) {
            FinishCommandLocked(COMM_NOT_CONNECTED, true);
            return true;
        }
        // A cancel that came after the last command's last look at it is not this one's.
        m_cancelEvent.reset();
        m_state = STATE_RUNNING;
    }
    // Runs without the lock, so AbortCommand can mark the abort and set the cancel event
    // meanwhile.
    const int result = RunManagedOperation();
    const bool ends = IsLinkFailure(result);
    std::lock_guard lock(m_stateLock);
    FinishCommandLocked(result, ends);
    return ends;
}

void CUsbManager::FinishCommandLocked(int result, bool ends)
{
    m_state = ends ? STATE_ENDED : STATE_IDLE;
    // Posted before the lock goes, so that the next command's owner cannot be set in between
    // and be handed this result.
    m_owner.Post(WM_COMM_FINISHED, WPARAM(result), 0);
}

void CUsbManager::PollConversion()
{
    if (!HasDevice())
        return;
    const tagMachineLinkExports& x = *Exports();
    REMOTE_STATUS remote{};
    if (x.GetRemoteStatus(GetDevice(), &remote) != COMM_OK)
        return;
    // The block of a conversion that runs is not fetched again.
    if (remote.state != REMOTE_STATE_CONVERT || remote.subState != REMOTE_SUBSTATE_CONVERT || m_returnChainRunning)
        return;
    {
        // Only from idle: a command prepared or started meanwhile keeps its state and items.
        std::lock_guard lock(m_stateLock);
        if (m_state != STATE_IDLE)
            return;
        // Makes prepares and RunCommand refuse until the block has been fetched.
        m_state = STATE_RUNNING;
    }
    PostToFrame(WM_MACHINE_BUSY, 1);
    void* block = nullptr;
    int size = 0;
    const int fetched = x.UploadData(GetDevice(), CONVERSION_DATA_ID, &block, &size, nullptr);
    std::shared_ptr<std::vector<BYTE>> bytes;
    if (fetched == COMM_OK && block && size > 0) {
        // An exception that left here would skip both the release of the block and the return to
        // STATE_IDLE.
        try {
            const auto* first = static_cast<const BYTE*>(block);
            bytes = std::make_shared<std::vector<BYTE>>(first, first + size);
        } catch (const std::bad_alloc&) {
            bytes.reset(); // dropped; the machine asks again
        }
    }
    if (block)
        x.GlobalHeapFree(&block);
    {
        std::lock_guard lock(m_stateLock);
        // Idle again before the frame is called, so its handler can prepare and run commands. This
        // also ends an abort that came during the fetch.
        m_state = STATE_IDLE;
    }
    PostToFrame(WM_MACHINE_BUSY, 0);
    const HWND frame = m_frame;
    if (!bytes || !frame)
        return;
    // The payload owns the bytes, so nothing the frame does during the call frees them.
    platform::Message message(WM_CONVERT_AND_RETURN, WPARAM(bytes->data()), LPARAM(bytes->size()),
                              platform::MessagePayload(bytes));
    platform::sendMessage(frame, std::move(message), {&m_stopEvent});
}

void CUsbManager::ProbeDigitizer()
{
    const bool present = CInputPipe::IsDigitizerPipeAvailable();
    if (present == m_digitizerPresent)
        return;
    // Stored even when no machine is open; Connect sends the flags once there is one.
    m_digitizerPresent = present;
    SendPcFlags();
}
