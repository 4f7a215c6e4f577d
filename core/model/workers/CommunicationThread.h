#pragma once
// The transfer worker: runs one machine operation item by item through the machine link
// library's exports, and reports start, progress and result to its owner window.
//
// The owner sets the operation and its items while the worker is idle and then asks for a run.
// Start and progress are sent (the worker waits for the owner's handler), the result is posted.
// During a run only the worker changes the items, under its item lock; the owner reads them
// through copies taken under that lock, so nothing it reads is freed under it.

#include "model/workers/CommunicationData.h"
#include "model/workers/ThreadCtrl.h"
#include "model/workers/WorkerOwner.h"
#include "system/Event.h"
#include "system/types.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct tagMachineLinkExports;

constexpr int COMM_OP_LIST = 1;
constexpr int COMM_OP_SEND_FILES = 2;
constexpr int COMM_OP_RECEIVE_FILES = 3;
constexpr int COMM_OP_RENAME_FILE = 4;
constexpr int COMM_OP_ERASE_FILES = 5;
constexpr int COMM_OP_CREATE_FOLDER = 6;
constexpr int COMM_OP_RENAME_FOLDER = 7;
constexpr int COMM_OP_DELETE_FOLDER = 8;
constexpr int COMM_OP_SEND_DATA = 9;
constexpr int COMM_OP_RECEIVE_DATA = 10;

// Worker messages. WM_COMM_START: wParam the number of steps; WM_COMM_PROGRESS: wParam the index
// of the step just done; WM_COMM_FINISHED: wParam the result code (-1: the library could not be
// bound). lParam is 0.
constexpr UINT WM_COMM_START = 0x1441;
constexpr UINT WM_COMM_PROGRESS = 0x1442;
constexpr UINT WM_COMM_FINISHED = 0x1443;

// The result when the machine link library cannot be bound.
constexpr int COMM_LIBRARY_NOT_BOUND = -1;

class CCommunicationThread : public CThreadCtrl {
public:
    CCommunicationThread();
    CCommunicationThread(HANDLE device, WORD storage, const char16_t* folder, int op);
    ~CCommunicationThread() override;

    // ---- Set-up, while idle ----
    void SetOperation(int op) { m_op = op; }
    int GetOperation() const { return m_op; }
    void SetDevice(HANDLE device) { m_device = device; }
    HANDLE GetDevice() const { return m_device; }
    void SetStorage(WORD storage) { m_storage = storage; }
    WORD GetStorage() const { return m_storage; }
    void SetFolder(std::u16string folder) { m_folder = std::move(folder); }
    const std::u16string& GetFolder() const { return m_folder; }
    // The data id of operations 9 and 10.
    void SetTransferParameters(BYTE mode, BYTE kind);
    void AddItem(std::unique_ptr<CCommunicationData> item);
    // Deletes every item and empties the failed names.
    void ClearItems();
    // Moves every item to the failed names, for a run that tried none (while idle).
    void FailAllItems() { RemoveFailedItems(0, GetItemCount()); }
    // The exports to call instead of the process's bound library (tests).
    void SetExports(const tagMachineLinkExports* exports) { m_exports = exports; }

    void SetOwner(HWND owner) { m_owner.SetOwner(owner); }
    HWND GetOwner() const { return m_owner.GetOwner(); }
    // Sets the owner, notify and busy together and asks for a run; false while a run is busy.
    bool RequestRun(HWND owner);
    bool IsBusy() const { return m_busy; }
    // Abandons the operation before its next item.
    void Cancel() { m_cancelEvent.set(); }
    // Turns notification off, cancels a busy run and waits for it, then ends the thread.
    void Stop();

    // ---- After a run: copies, safe to take while the worker runs ----
    int GetItemCount() const;
    std::vector<BYTE> GetItemData(int index) const;
    std::u16string GetItemName(int index) const;
    std::vector<std::u16string> GetFailedNames() const;
    // Operation 10: the fetched block carries the flag of a returned design.
    bool IsReceived() const { return m_received; }
    // The result of the last run, set before the busy flag clears (0 before any run).
    int GetResult() const { return m_result; }

protected:
    void Run() override;

    // The operation of the op code (1 to 8; another gives COMM_BAD_OP).
    int RunOperation();
    int ListFolder();
    int SendFiles() { return RunBatch(COMM_OP_SEND_FILES); }
    int ReceiveFiles() { return RunBatch(COMM_OP_RECEIVE_FILES); }
    int RenameFiles() { return RunBatch(COMM_OP_RENAME_FILE); }
    int EraseFiles() { return RunBatch(COMM_OP_ERASE_FILES); }
    int CreateFolders() { return RunBatch(COMM_OP_CREATE_FOLDER); }
    int RenameFolders() { return RunBatch(COMM_OP_RENAME_FOLDER); }
    int DeleteFolders();
    int SendData();
    int ReceiveData();

    // The exports to call: those set, else the process's, bound on first use; null when the
    // library cannot be bound. Every operation runs only after this has given exports.
    const tagMachineLinkExports* Exports();
    LRESULT NotifyOwner(UINT message, WPARAM wParam);
    // Posts the result and ends the busy state.
    void Finish(int result);
    // Moves the items of the range to the failed names; an out-of-range request does nothing.
    void RemoveFailedItems(int first, int count);

    CWorkerOwner m_owner;
    std::atomic<bool> m_busy{false};
    platform::Event m_cancelEvent{platform::Event::Reset::Auto};

private:
    int RunBatch(int op);
    int CallExport(int op, CCommunicationData& item);
    int CountFolderTree(const std::u16string& path, int depth, std::size_t& count);
    int DeleteFolderTree(const std::u16string& path, int depth, std::size_t& step);
    // The entries of a folder at this depth of a walk that can be addressed by name, or the
    // result that ends the walk (too deep, cancelled, or the listing failed).
    int ListTreeFolder(const std::u16string& path, int depth, std::vector<std::pair<std::u16string, bool>>& entries);
    bool CancelWithin(int milliseconds);
    void AddReceived(const void* block, int size, int& result);
    void FreeBlock(void*& block);
    std::u16string ItemPath(const std::u16string& name) const;
    // The MACHINE_DATA_ID of operations 9 and 10.
    WORD DataId() const;

    int m_op = 0;
    std::atomic<HANDLE> m_device{INVALID_HANDLE_VALUE}; // read by owners while a worker opens and closes it
    WORD m_storage = 1;
    std::u16string m_folder;
    BYTE m_transferMode = 3;
    BYTE m_transferKind = 0;
    std::atomic<bool> m_received{false};
    std::atomic<int> m_result{0};
    const tagMachineLinkExports* m_exports = nullptr;

    mutable std::mutex m_itemsLock;
    std::vector<std::unique_ptr<CCommunicationData>> m_items;
    std::vector<std::u16string> m_failedNames;
};
