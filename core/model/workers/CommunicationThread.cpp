/*
 * Carries out one machine operation per request on the worker thread and holds the items it works
 * on. RequestRun marks the worker busy and wakes it; Run makes sure there are exports to call, the
 * op code picks the operation, and Finish stores and posts the result before it clears the busy
 * flag. Operations on a list of items share RunBatch, which makes one library call per item, while
 * listing a folder and deleting a folder tree have their own routines. An item that fails in a
 * batch leaves the list, so what remains afterwards is what went through.
 */
#include "model/workers/CommunicationThread.h"

#include "model/machine/MachineFolderList.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "system/Clock.h"
#include "system/CodePage.h"

#include <algorithm>
#include <new>
#include <optional>

namespace {

// The wait before a step doubles as its cancel check, so an uncancelled run pays it in full each
// time: a batch of 50 items spends about 5 seconds waiting.
constexpr int CANCEL_WAIT_MS = 100;
constexpr char16_t PATH_SEPARATOR = u'\\';

// A folder tree deeper or larger than this is not walked: a machine's listings cannot make the
// walk run without end.
constexpr int MAX_TREE_DEPTH = 32;
// Files and folders count together, the top folder included: a total of 65536 passes and one more
// is refused.
constexpr std::size_t MAX_TREE_ENTRIES = 65536;

// What ends a batch at once, and what a batch with failed items ends with.
struct tagBatchRule {
    int op;
    int partialFailure;
    bool stopsOnFileBusy; // MACHINE_FILE_BUSY
    bool stopsOnTimeout; // COMM_TIMEOUT
    bool stopsOnMemoryFull; // MACHINE_MEMORY_FULL
};

// A code may end one kind of batch and cost another a single item: a timeout stops a receive at
// once, while a send loses only the item that timed out. The first row is also the fallback of
// RuleOf.
constexpr tagBatchRule BATCH_RULES[] = {
    {COMM_OP_SEND_FILES, MACHINE_SAVE_FAILED, true, false, true},
    {COMM_OP_RECEIVE_FILES, MACHINE_OPEN_FAILED, false, true, false},
    {COMM_OP_RENAME_FILE, MACHINE_RENAME_FAILED, true, false, false},
    {COMM_OP_ERASE_FILES, MACHINE_DELETE_FAILED, true, false, false},
    {COMM_OP_CREATE_FOLDER, MACHINE_FOLDER_FAILED, true, false, false},
    {COMM_OP_RENAME_FOLDER, MACHINE_RENAME_FAILED, true, false, false},
    {COMM_OP_DELETE_FOLDER, MACHINE_DELETE_FAILED, true, false, false},
};

const tagBatchRule& RuleOf(int op)
{
    const auto it = std::find_if(std::begin(BATCH_RULES), std::end(BATCH_RULES),
                                 [op](const tagBatchRule& rule) { return rule.op == op; });
    // An op without a row gets the send rule, so the reference is valid for whatever op is passed.
    return it != std::end(BATCH_RULES) ? *it : BATCH_RULES[0];
}

bool IsStopCode(int op, int result)
{
    const tagBatchRule& rule = RuleOf(op);
    switch (result) {
    case COMM_IO_FAILED:
    case COMM_READ_FAILED:
    case COMM_WRITE_FAILED:
    case MACHINE_NO_USB_DRIVE:
        return true;
    case MACHINE_FILE_BUSY:
        return rule.stopsOnFileBusy;
    case COMM_TIMEOUT:
        return rule.stopsOnTimeout;
    case MACHINE_MEMORY_FULL:
        return rule.stopsOnMemoryFull;
    default:
        // This relies on the numeric order of the codes from MACHINE_FAULT to MACHINE_LOCKED. The
        // codes with a case above never get here, so their own rule wins even if their value lies
        // in this range.
        return result >= MACHINE_FAULT && result <= MACHINE_LOCKED;
    }
}

std::u16string Join(const std::u16string& folder, const std::u16string& name)
{
    // Nothing is trimmed: "A" and "b" give "A\b", and an empty folder gives a path that starts
    // with the separator.
    return folder + PATH_SEPARATOR + name;
}

} // namespace

// The op stays 0 here, which no case of RunOperation takes, so SetOperation has to come before the
// first run.
CCommunicationThread::CCommunicationThread() = default;

CCommunicationThread::CCommunicationThread(HANDLE device, WORD storage, const char16_t* folder, int op)
    : m_op(op), m_device(device), m_storage(storage), m_folder(folder ? folder : u"")
{
}

CCommunicationThread::~CCommunicationThread()
{
    Stop();
}

void CCommunicationThread::SetTransferParameters(BYTE mode, BYTE kind)
{
    m_transferMode = mode;
    m_transferKind = kind;
}

WORD CCommunicationThread::DataId() const
{
    // Mode 3 with kind 2 gives 0x0203.
    return WORD(m_transferMode | WORD(m_transferKind) << 8); // mode in the low byte, as on the wire
}

void CCommunicationThread::AddItem(std::unique_ptr<CCommunicationData> item)
{
    // Null is kept out because the readers and the batch dereference the stored pointers without a
    // check.
    if (!item)
        return;
    std::lock_guard lock(m_itemsLock);
    m_items.push_back(std::move(item));
}

void CCommunicationThread::ClearItems()
{
    // The items are swapped out under the lock and destroyed after it is released, so a reader
    // does not wait while large buffers are freed.
    std::vector<std::unique_ptr<CCommunicationData>> items;
    {
        std::lock_guard lock(m_itemsLock);
        items.swap(m_items);
        m_failedNames.clear();
    }
}

bool CCommunicationThread::RequestRun(HWND owner)
{
    // Without a started thread nobody would clear the busy flag, and each later request would be
    // refused.
    if (m_busy || !IsStarted())
        return false;
    // The cancel event resets itself only when a wait consumes it; a cancel that no wait of the
    // last run took (or one made while idle) must not cancel this run.
    m_cancelEvent.reset();
    m_owner.SetOwnerAndNotify(owner, true);
    // Busy is set before the worker is woken. The other way round, a short run could finish first
    // and the flag would then stay set with no run to clear it, leaving Stop waiting forever.
    m_busy = true;
    Request();
    return true;
}

void CCommunicationThread::Stop()
{
    m_owner.SetNotify(false);
    InterruptAndStop(m_cancelEvent, m_busy);
}

int CCommunicationThread::GetItemCount() const
{
    std::lock_guard lock(m_itemsLock);
    return int(m_items.size());
}

std::vector<BYTE> CCommunicationThread::GetItemData(int index) const
{
    std::lock_guard lock(m_itemsLock);
    if (index < 0 || std::size_t(index) >= m_items.size())
        return {};
    const auto data = m_items[std::size_t(index)]->GetData();
    // The copy is complete before the lock is released, because the return value is built before
    // the guard is destroyed.
    return {data.begin(), data.end()};
}

std::u16string CCommunicationThread::GetItemName(int index) const
{
    std::lock_guard lock(m_itemsLock);
    if (index < 0 || std::size_t(index) >= m_items.size())
        return {};
    return m_items[std::size_t(index)]->GetName();
}

std::vector<std::u16string> CCommunicationThread::GetFailedNames() const
{
    std::lock_guard lock(m_itemsLock);
    return m_failedNames;
}

void CCommunicationThread::RemoveFailedItems(int first, int count)
{
    std::vector<std::unique_ptr<CCommunicationData>> removed;
    {
        std::lock_guard lock(m_itemsLock);
        // The count is compared with what is left after first, since first + count could overflow.
        // With 5 items, first 3 accepts a count of 2 and refuses 3.
        if (first < 0 || count < 0 || std::size_t(first) > m_items.size()
            || std::size_t(count) > m_items.size() - std::size_t(first))
            return;
        const auto begin = m_items.begin() + first;
        const auto end = begin + count;
        for (auto it = begin; it != end; ++it) {
            // An item without a name is removed as well but leaves no entry in the failed names.
            if (!(*it)->GetName().empty())
                m_failedNames.push_back((*it)->GetName());
        }
        // The moved-from slots are erased under the same lock, so no reader meets a null pointer;
        // the items themselves are destroyed after the lock is released.
        removed.assign(std::make_move_iterator(begin), std::make_move_iterator(end));
        m_items.erase(begin, end);
    }
}

const tagMachineLinkExports* CCommunicationThread::Exports()
{
    // A failed bind leaves the pointer null, so the next run tries again. Exports given through
    // SetExports skip the binding.
    if (!m_exports && LoadUsbLibrary())
        m_exports = GetUsbLibrary();
    return m_exports;
}

LRESULT CCommunicationThread::NotifyOwner(UINT message, WPARAM wParam)
{
    // A cancel ends the wait for an owner that has not taken the message yet.
    return m_owner.Send(message, wParam, 0, {&m_cancelEvent});
}

void CCommunicationThread::Finish(int result)
{
    m_result = result;
    // The result is widened to an unsigned wParam, so a receiver must convert it back to int to
    // recognise -1.
    m_owner.Post(WM_COMM_FINISHED, WPARAM(result), 0);
    m_busy = false;
}

bool CCommunicationThread::CancelWithin(int milliseconds)
{
    // A wait that returns true consumes the cancel, so the caller has to end the operation right
    // away: the next call would not see it again. With 0 this is a plain poll.
    return m_cancelEvent.wait(platform::Milliseconds(milliseconds));
}

void CCommunicationThread::FreeBlock(void*& block)
{
    // The block came from the library and goes back through the library's own export. Clearing the
    // pointer makes a second call harmless.
    if (block)
        m_exports->GlobalHeapFree(&block);
    block = nullptr;
}

void CCommunicationThread::Run()
{
    // Even a run that cannot begin goes through Finish, otherwise the worker would stay busy and
    // the owner would hear nothing.
    if (!Exports()) {
        Finish(COMM_LIBRARY_NOT_BOUND);
        return;
    }
    Finish(RunOperation());
}

int CCommunicationThread::RunOperation()
{
    switch (m_op) {
    case COMM_OP_LIST:
        return ListFolder();
    case COMM_OP_SEND_FILES:
        return SendFiles();
    case COMM_OP_RECEIVE_FILES:
        return ReceiveFiles();
    case COMM_OP_RENAME_FILE:
        return RenameFiles();
    case COMM_OP_ERASE_FILES:
        return EraseFiles();
    case COMM_OP_CREATE_FOLDER:
        return CreateFolders();
    case COMM_OP_RENAME_FOLDER:
        return RenameFolders();
    case COMM_OP_DELETE_FOLDER:
        return DeleteFolders();
    default:
        return COMM_BAD_OP;
    }
}

std::u16string CCommunicationThread::ItemPath(const std::u16string& name) const
{
    return Join(m_folder, name);
}

int CCommunicationThread::CallExport(int op, CCommunicationData& item)
{
    const tagMachineLinkExports& x = *m_exports;
    switch (op) {
    case COMM_OP_SEND_FILES: {
        const auto data = item.GetData();
        // The temporary path string lives until the call returns, so the pointer from c_str()
        // stays valid throughout it.
        return x.DownloadFile(m_device, m_storage, ItemPath(item.GetName()).c_str(), data.data(), DWORD(data.size()));
    }
    case COMM_OP_RECEIVE_FILES: {
        void* block = nullptr;
        int size = 0;
        int result = x.UploadFile(m_device, m_storage, ItemPath(item.GetName()).c_str(), &block, &size);
        // A call that succeeds without a block or with size 0 leaves the item's bytes as they were
        // and still counts as done.
        if (result == COMM_OK && block && size > 0) {
            bool copied = false;
            {
                // The lock covers only the copy, not the transfer before it, so the owner can read
                // other items while the machine is slow.
                std::lock_guard lock(m_itemsLock);
                copied = item.SetData(static_cast<const BYTE*>(block), UINT(size));
            }
            if (!copied)
                result = COMM_NO_MEMORY; // this item only; the batch goes on
        }
        FreeBlock(block);
        return result;
    }
    case COMM_OP_RENAME_FILE:
        // The current name goes in as a full path and the new one as a bare name; folders are
        // renamed the same way.
        return x.RenameFile(m_device, m_storage, ItemPath(item.GetOldName()).c_str(), item.GetName().c_str());
    case COMM_OP_ERASE_FILES:
        return x.EraseFile(m_device, m_storage, ItemPath(item.GetName()).c_str());
    case COMM_OP_CREATE_FOLDER:
        return x.CreateFolder(m_device, m_storage, m_folder.c_str(), item.GetName().c_str());
    case COMM_OP_RENAME_FOLDER:
        return x.RenameFolder(m_device, m_storage, ItemPath(item.GetOldName()).c_str(), item.GetName().c_str());
    default:
        return COMM_BAD_OP;
    }
}

int CCommunicationThread::RunBatch(int op)
{
    // Only this thread changes the items during a run, so it reads them without the lock.
    int n = GetItemCount();
    if (n == 0)
        return COMM_NOTHING_TO_DO;
    NotifyOwner(WM_COMM_START, WPARAM(n));
    bool anyFailed = false;
    int i = 0;
    // Suppose item 1 of 5 fails with an ordinary code: it is removed, n drops to 4 and i stays 1,
    // now naming the former item 2. The batch ends with 4 items and progress 0 to 3, although the
    // start message announced 5.
    while (i < n) {
        if (CancelWithin(CANCEL_WAIT_MS)) {
            RemoveFailedItems(i, n - i);
            return COMM_CANCELLED;
        }
        const int result = CallExport(op, *m_items[std::size_t(i)]);
        if (result == COMM_OK) {
            NotifyOwner(WM_COMM_PROGRESS, WPARAM(i));
            ++i;
        } else if (IsStopCode(op, result)) {
            // The current item and those not yet tried all count as failed; the ones before i stay
            // in the list.
            RemoveFailedItems(i, n - i);
            return result;
        } else {
            // The next item takes this index: progress counts only the items that went through.
            RemoveFailedItems(i, 1);
            --n;
            anyFailed = true;
        }
    }
    // A partial failure is reported ahead of a cancel that arrived during the last call.
    if (anyFailed)
        return RuleOf(op).partialFailure;
    // A cancel this late changes only the result: the items have gone through and stay in the
    // list.
    return CancelWithin(0) ? COMM_CANCELLED : COMM_OK;
}

void CCommunicationThread::AddReceived(const void* block, int size, int& result)
{
    auto item = std::make_unique<CCommunicationData>();
    // An empty block gives the same code as a failed copy. The result is written only on failure,
    // so the caller sets it to COMM_OK first.
    if (!block || size <= 0 || !item->SetData(static_cast<const BYTE*>(block), UINT(size))) {
        result = COMM_NO_MEMORY;
        return;
    }
    AddItem(std::move(item));
}

int CCommunicationThread::ListFolder()
{
    ClearItems();
    NotifyOwner(WM_COMM_START, 1);
    void* block = nullptr;
    int size = 0;
    const int listed = m_exports->UploadList(m_device, m_storage, m_folder.c_str(), &block, &size);
    if (listed != COMM_OK)
        return listed;
    if (CancelWithin(CANCEL_WAIT_MS)) {
        FreeBlock(block);
        return COMM_CANCELLED;
    }
    int result = COMM_OK;
    // The raw listing is stored as one unnamed item; parsing it is left to whoever reads that
    // item.
    AddReceived(block, size, result);
    FreeBlock(block);
    if (result != COMM_OK)
        return result;
    return CancelWithin(0) ? COMM_CANCELLED : COMM_OK;
}

int CCommunicationThread::ListTreeFolder(const std::u16string& path, int depth,
                                         std::vector<std::pair<std::u16string, bool>>& entries)
{
    // The folder to delete is depth 0, so 33 levels pass, 0 to 32.
    if (depth > MAX_TREE_DEPTH)
        return MACHINE_DELETE_FAILED;
    if (CancelWithin(CANCEL_WAIT_MS))
        return COMM_CANCELLED;
    void* block = nullptr;
    int size = 0;
    const int listed = m_exports->UploadList(m_device, m_storage, path.c_str(), &block, &size);
    if (listed != COMM_OK)
        return listed;
    std::optional<std::vector<tagMachineListItem>> items;
    if (block && size > 0)
        items = ParseMachineFolderList({static_cast<const std::uint8_t*>(block), std::size_t(size)});
    // The parsed items are still read below, so they must not point into this block.
    FreeBlock(block);
    if (!items)
        return COMM_READ_FAILED; // a listing that does not hold together
    entries.clear();
    for (const auto& item : *items) {
        // An entry whose name does not convert or cannot be addressed is left out of both walks:
        // it is neither counted nor erased.
        const auto name = platform::toUtf16(platform::ansiCodePage(), item.name, platform::Conversion::Strict);
        if (name && IsAddressableName(*name))
            entries.emplace_back(*name, item.IsFolder());
    }
    return COMM_OK;
}

// Adds up the steps a complete deletion reports. Two files plus a subfolder with one file give 2 +
// (1 + 1) + 1 = 5, the last being the folder itself. The count is shared by the whole recursion,
// so the limit applies to the tree and not to each folder.
int CCommunicationThread::CountFolderTree(const std::u16string& path, int depth, std::size_t& count)
{
    std::vector<std::pair<std::u16string, bool>> entries;
    if (const int listed = ListTreeFolder(path, depth, entries); listed != COMM_OK)
        return listed;
    for (const auto& [name, isFolder] : entries) {
        if (CancelWithin(CANCEL_WAIT_MS))
            return COMM_CANCELLED;
        // A folder counts once, as it ends its own walk.
        if (isFolder) {
            if (const int result = CountFolderTree(Join(path, name), depth + 1, count); result != COMM_OK)
                return result;
        } else if (++count > MAX_TREE_ENTRIES) {
            return MACHINE_DELETE_FAILED;
        }
    }
    if (CancelWithin(CANCEL_WAIT_MS))
        return COMM_CANCELLED;
    if (++count > MAX_TREE_ENTRIES)
        return MACHINE_DELETE_FAILED;
    return COMM_OK;
}

// Works from the bottom up: the contents go first and the folder last. The step number runs
// through all levels, so progress rises from 0 across the whole tree.
int CCommunicationThread::DeleteFolderTree(const std::u16string& path, int depth, std::size_t& step)
{
    std::vector<std::pair<std::u16string, bool>> entries;
    if (const int listed = ListTreeFolder(path, depth, entries); listed != COMM_OK)
        return listed;
    bool failedHere = false;
    for (const auto& [name, isFolder] : entries) {
        if (CancelWithin(CANCEL_WAIT_MS))
            return COMM_CANCELLED;
        const std::u16string child = Join(path, name);
        if (isFolder) {
            // A cancel or a stop code below ends the whole walk; any other failure below does not
            // stop this level: the machine refuses this folder itself if something is left in it.
            const int result = DeleteFolderTree(child, depth + 1, step);
            if (result == COMM_CANCELLED || IsStopCode(COMM_OP_DELETE_FOLDER, result))
                return result;
            continue;
        }
        const int erased = m_exports->EraseFile(m_device, m_storage, child.c_str());
        if (erased == COMM_OK) {
            NotifyOwner(WM_COMM_PROGRESS, WPARAM(step++));
        } else if (IsStopCode(COMM_OP_DELETE_FOLDER, erased)) {
            return erased;
        } else {
            // The remaining entries are still tried, so one file that cannot be erased does not
            // keep its neighbours.
            failedHere = true;
        }
    }
    if (failedHere) // a file failed here: the folder stays
        return MACHINE_DELETE_FAILED;
    if (CancelWithin(CANCEL_WAIT_MS))
        return COMM_CANCELLED;
    const int deleted = m_exports->DeleteFolder(m_device, m_storage, path.c_str());
    if (deleted == COMM_OK)
        NotifyOwner(WM_COMM_PROGRESS, WPARAM(step++));
    return deleted;
}

int CCommunicationThread::DeleteFolders()
{
    ClearItems();
    std::size_t total = 0;
    // The whole tree is walked once before anything is erased, so one that is too deep or too
    // large, or that has a listing that fails, is refused while still intact.
    if (const int counted = CountFolderTree(m_folder, 0, total); counted != COMM_OK)
        return counted;
    NotifyOwner(WM_COMM_START, WPARAM(total));
    ClearItems();
    std::size_t step = 0;
    return DeleteFolderTree(m_folder, 0, step);
}

int CCommunicationThread::SendData()
{
    if (GetItemCount() == 0)
        return COMM_NOTHING_TO_DO;
    NotifyOwner(WM_COMM_START, 1);
    if (CancelWithin(CANCEL_WAIT_MS)) {
        // Unlike a batch, a cancel or failure here drops the items without noting their names as
        // failed.
        ClearItems();
        return COMM_CANCELLED;
    }
    // Only the first item is sent.
    const auto data = m_items[0]->GetData();
    const int result = m_exports->DownloadData(m_device, DataId(), data.data(), DWORD(data.size()));
    if (result != COMM_OK) {
        ClearItems();
        return result;
    }
    return CancelWithin(0) ? COMM_CANCELLED : COMM_OK;
}

int CCommunicationThread::ReceiveData()
{
    ClearItems();
    // Cleared up front so that a failed or cancelled fetch does not show the flag of an earlier
    // one.
    m_received = false;
    NotifyOwner(WM_COMM_START, 1);
    void* block = nullptr;
    int size = 0;
    BYTE flags = 0;
    const int fetched = m_exports->UploadData(m_device, DataId(), &block, &size, &flags);
    if (fetched != COMM_OK)
        return fetched;
    if (CancelWithin(CANCEL_WAIT_MS)) {
        FreeBlock(block);
        return COMM_CANCELLED;
    }
    // Only bit 0 counts, and only in mode 2: flags of 3 set it there, while in mode 3 they do not.
    if (m_transferMode == 2 && (flags & 1))
        m_received = true;
    int result = COMM_OK;
    AddReceived(block, size, result);
    FreeBlock(block);
    if (result != COMM_OK)
        return result;
    return CancelWithin(0) ? COMM_CANCELLED : COMM_OK;
}
