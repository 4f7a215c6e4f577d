#pragma once
// The editor's one long-lived link to the machine: a transfer worker whose Run is an event loop
// for as long as a machine is connected. It opens the machine, tells it on every poll whether
// the digitizing application is there, fetches what the machine offers for conversion, and runs
// the commands the window thread prepares (list a folder, fetch files, send a data block).
//
// The window thread prepares and starts commands; the state lock guards the state, the
// window told of a connect and the loop's busy flag, so that a prepare, a run request, an abort
// and the poll each test and set the state in one step. Only the worker opens and closes the
// device; the window thread reads its handle (atomic), and a stale handle fails cleanly.

#include "model/workers/CommunicationThread.h"
#include "system/Clock.h"
#include "system/Event.h"
#include "system/types.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CUsbManager : public CCommunicationThread {
public:
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_RUNNING = 2;
    static constexpr int STATE_ABORT_WAITING = 3;
    static constexpr int STATE_ENDED = 4;
    static constexpr int POLL_INTERVAL_MS = 3000;

    // The instance, created (thread started, machine link bound) when there is none; null when
    // it cannot be.
    static CUsbManager* GetInstance();
    // Stops the loop and the thread and deletes the instance; nothing when there is none.
    static void Destroy();

    ~CUsbManager() override;

    // The main frame: receives WM_MACHINE_BUSY and WM_CONVERT_AND_RETURN.
    void SetFrame(HWND frame) { m_frame = frame; }
    // Registers the frame for the machine's device notices (once a frame is set).
    void RegisterNotification();
    // The id GetConnectedDevice expects (2 for machine type 10, else 0); set it before
    // SetOwnerAndConnect, so that the connect looks for the right machine.
    void SetMachineId(BYTE id) { m_machineId = id; }

    // (Re)opens the machine; owner (or 0) is told the outcome with WM_DEVICES_CHANGED.
    void SetOwnerAndConnect(HWND owner);

    // ---- Commands, prepared and started from the window thread; refused while one runs ----
    bool PrepareList(WORD storage, const char16_t* folder);
    bool AddReceiveName(const char16_t* name);
    bool PrepareSendData(const BYTE* data, UINT size);
    // Runs the prepared command; its owner gets WM_COMM_FINISHED. showBusy posts
    // WM_MACHINE_BUSY(1) to the frame.
    bool RunCommand(HWND owner, bool showBusy);
    // Aborts, forgets the owner and posts WM_MACHINE_BUSY(0) to the frame.
    void CancelCommand();
    // Waits for a running command to end after signalling its cancel; clears the items.
    void AbortCommand();
    bool IsRunning() const;
    int GetState() const;

    // Copies of an item's data and name; false for a bad index or an empty item.
    bool GetItemData(int index, std::vector<BYTE>& data) const;
    bool GetItemName(int index, std::u16string& name) const;

    // Whether a machine is open; its handle (INVALID_HANDLE_VALUE when none).
    bool HasDevice() const;
    HANDLE GetDeviceHandle() const { return GetDevice(); }
    // Tells the open machine that the editor runs, and whether the digitizing application does.
    void SendPcFlags();
    // Asks the loop to tell the open machine that its conversion is over
    // (MACHINE_SET_TRANSFER_DONE), so that the window thread never waits for the machine's
    // lock. A request still pending when the loop stops is sent before it closes the machine.
    void SendTransferDone();
    // While the frame converts a block the machine offered, the poll fetches none.
    void SetReturnChainRunning(bool running) { m_returnChainRunning = running; }
    // Tests poll faster than the machine needs.
    void SetPollInterval(platform::Milliseconds interval) { m_pollInterval = int(interval.count()); }

protected:
    CUsbManager();
    void Run() override;
    // Called by AbortCommand under the state lock, once it found a command running and before it
    // marks the abort: a command that ends meanwhile must not leave the abort waiting. Tests
    // pause here.
    virtual void AbortFoundRunning() {}

private:
    int Connect();
    // True when the loop ends after it (no machine, or the link failed).
    bool RunCommandNow();
    // The state after a command, and its result to its owner; under the state lock.
    void FinishCommandLocked(int result, bool ends);
    int RunManagedOperation();
    void PollConversion();
    void ProbeDigitizer();
    void RunTransferDone();
    void CloseMachine();
    // Whether the loop ends here, under the state lock: false when a connect or run request came
    // while it was ending, which it then serves.
    bool EndLoop();
    // Test and set of the state for the window thread: false while a command runs.
    bool PreparableLocked() const;
    // Starts the loop unless it runs; under the state lock.
    void StartLoopLocked();
    void PostToFrame(UINT message, WPARAM wParam) const;

    std::atomic<int> m_pollInterval{POLL_INTERVAL_MS};
    std::atomic<bool> m_digitizerPresent{false};
    std::atomic<bool> m_returnChainRunning{false};
    std::atomic<BYTE> m_machineId{0};
    platform::Event m_stopEvent{platform::Event::Reset::Auto};
    platform::Event m_connectEvent{platform::Event::Reset::Auto};
    platform::Event m_runEvent{platform::Event::Reset::Auto};
    platform::Event m_transferDoneEvent{platform::Event::Reset::Auto};
    int m_state = STATE_ENDED;
    mutable std::mutex m_stateLock;
    std::atomic<HWND> m_frame{0};
    HDEVNOTIFY m_notification = 0;
    HWND m_connectOwner = 0; // under the state lock
    std::atomic<bool> m_stopping{false};
};

// The one instance, or null.
extern CUsbManager* g_UsbManager;
