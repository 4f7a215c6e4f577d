/*
 * Runs the transfer worker on its own thread against a fake machine link and a fake owner window.
 * A test fills the item list, requests an operation and serves the owner's queue. The worker sends
 * a start message with the item count, then progress for items that went through, and a finished
 * message whose wParam is the result. Failed or unattempted items leave the list and their names
 * are kept. The fake looks up its answers by call text, so a test can make one chosen call fail.
 * Cancelling, stopping and losing the owner are tried at set points of a run.
 */
#include "model/workers/CommunicationThread.h"

#include "FakeMachineLink.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "system/Clock.h"
#include "testing/FakeOwner.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Names = std::vector<std::u16string>;
using Steps = std::vector<WPARAM>;

// Runs operations 9 and 10 the way the USB manager's own dispatcher does.
class CDataWorker : public CCommunicationThread {
protected:
    // A run without exports still has to call Finish, or the owner would wait for a result that
    // does not come.
    void Run() override
    {
        if (!Exports()) {
            Finish(COMM_LIBRARY_NOT_BOUND);
            return;
        }
        Finish(GetOperation() == COMM_OP_SEND_DATA ? SendData() : ReceiveData());
    }
};

class TransferTest : public ::testing::Test {
protected:
    // Exports and folder are in place before the thread starts, so the first run finds them.
    void SetUp() override
    {
        worker.SetExports(fake.Exports());
        worker.SetFolder(u"\\EMB");
        ASSERT_TRUE(worker.Start());
    }

    // The data is filled with the first letter of the name. With size 0 SetData is not called,
    // since it refuses an empty block, and the item stays empty for a receive to fill.
    static std::unique_ptr<CCommunicationData> Item(const std::u16string& name, std::size_t size = 10,
                                                    const std::u16string& oldName = u"")
    {
        auto item = std::make_unique<CCommunicationData>();
        std::vector<BYTE> bytes(size, BYTE(name.empty() ? 0 : name[0]));
        if (size > 0)
            item->SetData(bytes.data(), UINT(size));
        item->SetName(name);
        item->SetOldName(oldName);
        return item;
    }

    // Serves the owner on the calling thread, because the worker waits inside its start and
    // progress messages until they are handled. The finished message can arrive before the worker
    // is idle, hence the wait on IsBusy before the result is used or another run requested.
    // Messages pile up in the owner, so tests clear them between runs.
    int RunOperation(CCommunicationThread& thread, int op)
    {
        thread.SetOperation(op);
        EXPECT_TRUE(thread.RequestRun(owner.Handle()));
        owner.ServeUntil(WM_COMM_FINISHED);
        while (thread.IsBusy())
            std::this_thread::yield();
        // The cast back to int restores negative codes, which wParam carries as large unsigned
        // values.
        return int(owner.Find(WM_COMM_FINISHED)->wParam);
    }
    int RunOperation(int op) { return RunOperation(worker, op); }

    Steps Progress() const
    {
        Steps steps;
        for (const auto& m : owner.messages) {
            if (m.id == WM_COMM_PROGRESS)
                steps.push_back(m.wParam);
        }
        return steps;
    }
    // An empty optional means that no start was sent, which differs from a start with a count of
    // 0.
    std::optional<WPARAM> StartCount() const
    {
        const auto* start = owner.Find(WM_COMM_START);
        return start ? std::optional<WPARAM>(start->wParam) : std::nullopt;
    }

    // Order matters: members are destroyed in reverse, so the worker goes first while the owner,
    // the link and the clock it uses still exist.
    platform::VirtualClock clock;
    platform::ScopedClock current{clock};
    CFakeMachineLink fake;
    CFakeOwner owner;
    CCommunicationThread worker;
};

// Some failures drop one item and let the batch go on; it then ends with the operation's own code,
// such as MACHINE_SAVE_FAILED for sending. Others stop the batch, return their code unchanged and
// fail the current and remaining items. The same code can fall on either side: a time-out drops
// one item when sending but stops a receive, while a busy file or full memory does the reverse.
TEST_F(TransferTest, BatchRulesPerOperation)
{
    const std::u16string a = u"DownloadFile \\EMB\\a", b = u"DownloadFile \\EMB\\b";
    const struct {
        const char* what;
        int op;
        // Keyed by the full call text; calls without an entry succeed.
        std::map<std::u16string, int> results;
        int expected;
        // Counts successes, not positions: when b fails, a reports 0 and c reports 1.
        Steps progress;
        Names failed;
    } cases[] = {
        {"send, all through", COMM_OP_SEND_FILES, {}, COMM_OK, {0, 1, 2}, {}},
        {"send, the second fails", COMM_OP_SEND_FILES, {{b, MACHINE_SAVE_FAILED}}, MACHINE_SAVE_FAILED, {0, 1}, {u"b"}},
        {"send, the first is too large", COMM_OP_SEND_FILES, {{a, MACHINE_MEMORY_FULL}}, MACHINE_MEMORY_FULL, {},
         {u"a", u"b", u"c"}},
        {"send, a time-out drops one item", COMM_OP_SEND_FILES, {{b, COMM_TIMEOUT}}, MACHINE_SAVE_FAILED, {0, 1}, {u"b"}},
        {"send, a busy file stops", COMM_OP_SEND_FILES, {{b, MACHINE_FILE_BUSY}}, MACHINE_FILE_BUSY, {0}, {u"b", u"c"}},
        {"receive, a time-out stops", COMM_OP_RECEIVE_FILES, {{u"UploadFile \\EMB\\b", COMM_TIMEOUT}}, COMM_TIMEOUT, {0},
         {u"b", u"c"}},
        {"receive, a busy file drops one item", COMM_OP_RECEIVE_FILES, {{u"UploadFile \\EMB\\a", MACHINE_FILE_BUSY}},
         MACHINE_OPEN_FAILED, {0, 1}, {u"a"}},
        {"receive, a full memory drops one item", COMM_OP_RECEIVE_FILES, {{u"UploadFile \\EMB\\c", MACHINE_MEMORY_FULL}},
         MACHINE_OPEN_FAILED, {0, 1}, {u"c"}},
        {"rename files", COMM_OP_RENAME_FILE, {{u"RenameFile \\EMB\\old-a a", MACHINE_REFUSED}}, MACHINE_RENAME_FAILED,
         {0, 1}, {u"a"}},
        {"erase, a link failure stops", COMM_OP_ERASE_FILES, {{u"EraseFile \\EMB\\a", COMM_IO_FAILED}}, COMM_IO_FAILED, {},
         {u"a", u"b", u"c"}},
        {"erase, a refusal drops one item", COMM_OP_ERASE_FILES, {{u"EraseFile \\EMB\\c", MACHINE_REFUSED}},
         MACHINE_DELETE_FAILED, {0, 1}, {u"c"}},
        {"create folders", COMM_OP_CREATE_FOLDER, {{u"CreateFolder \\EMB b", MACHINE_FOLDER_FAILED}},
         MACHINE_FOLDER_FAILED, {0, 1}, {u"b"}},
        {"create folders, no flash drive stops", COMM_OP_CREATE_FOLDER, {{u"CreateFolder \\EMB b", MACHINE_NO_USB_DRIVE}},
         MACHINE_NO_USB_DRIVE, {0}, {u"b", u"c"}},
        {"rename folders, a locked machine stops", COMM_OP_RENAME_FOLDER, {{u"RenameFolder \\EMB\\old-b b", MACHINE_LOCKED}},
         MACHINE_LOCKED, {0}, {u"b", u"c"}},
        {"rename folders, a busy name drops nothing else", COMM_OP_RENAME_FOLDER,
         {{u"RenameFolder \\EMB\\old-a a", MACHINE_NAME_REFUSED}}, MACHINE_RENAME_FAILED, {0, 1}, {u"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        owner.messages.clear();
        fake.results = c.results;
        worker.ClearItems();
        for (const char16_t* name : {u"a", u"b", u"c"})
            worker.AddItem(Item(name, 10, std::u16string(u"old-") + name));
        EXPECT_EQ(RunOperation(c.op), c.expected);
        EXPECT_EQ(worker.GetResult(), c.expected);
        // The start announces all three items, however few get through.
        EXPECT_EQ(StartCount(), WPARAM(3));
        EXPECT_EQ(Progress(), c.progress);
        EXPECT_EQ(worker.GetFailedNames(), c.failed);
        // Items that went through stay in the list, so the two groups add up to 3.
        EXPECT_EQ(worker.GetItemCount(), int(3 - c.failed.size()));
    }
    EXPECT_EQ(fake.liveBlocks, 0);
}

TEST_F(TransferTest, ReceivedFilesReplaceTheItemsBytes)
{
    fake.files[u"\\EMB\\a"] = {1, 2, 3};
    fake.files[u"\\EMB\\b"] = {4, 5};
    worker.AddItem(Item(u"a", 0));
    worker.AddItem(Item(u"b", 0));
    ASSERT_EQ(RunOperation(COMM_OP_RECEIVE_FILES), COMM_OK);
    EXPECT_EQ(worker.GetItemData(0), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(worker.GetItemData(1), (std::vector<BYTE>{4, 5}));
    EXPECT_EQ(worker.GetItemName(1), u"b");
    // An index past the end gives empty data instead of failing.
    EXPECT_TRUE(worker.GetItemData(2).empty());
    EXPECT_EQ(fake.liveBlocks, 0);
}

TEST_F(TransferTest, CancelBeforeTheFirstItemCallsNothing)
{
    for (const char16_t* name : {u"a", u"b"})
        worker.AddItem(Item(name));
    // The worker is still inside its start message when the cancel is set, so it must notice it
    // before the first export. Both items count as failed although neither was tried.
    owner.onMessage = [&](const platform::Message& m) {
        if (m.id == WM_COMM_START)
            worker.Cancel();
        return LRESULT(0);
    };
    EXPECT_EQ(RunOperation(COMM_OP_SEND_FILES), COMM_CANCELLED);
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(worker.GetFailedNames(), (Names{u"a", u"b"}));
}

TEST_F(TransferTest, CancelBetweenItemsKeepsWhatWentThrough)
{
    for (const char16_t* name : {u"a", u"b", u"c"})
        worker.AddItem(Item(name));
    // Cancelled while the owner handles the first item's progress, as a dialog's button would.
    owner.onMessage = [&](const platform::Message& m) {
        if (m.id == WM_COMM_PROGRESS)
            worker.Cancel();
        return LRESULT(0);
    };
    // Item a has already reported its progress and is not undone; b and c are listed as failed.
    EXPECT_EQ(RunOperation(COMM_OP_ERASE_FILES), COMM_CANCELLED);
    EXPECT_EQ(fake.calls, Names{u"EraseFile \\EMB\\a"});
    EXPECT_EQ(Progress(), Steps{0});
    EXPECT_EQ(worker.GetFailedNames(), (Names{u"b", u"c"}));
}

TEST_F(TransferTest, ACancelDuringTheLastItemIsReported)
{
    worker.AddItem(Item(u"a"));
    // The export succeeds with the cancel already pending. No item is left to skip, so the result
    // code is the one sign of the cancel.
    fake.onCall = [&](const std::u16string&) { worker.Cancel(); };
    EXPECT_EQ(RunOperation(COMM_OP_SEND_FILES), COMM_CANCELLED);
    EXPECT_TRUE(worker.GetFailedNames().empty());
}

// A test worker that shows whether a cancel is pending without consuming it.
class CWatchedWorker : public CCommunicationThread {
public:
    bool CancelPending() const { return m_cancelEvent.isSet(); }
};

TEST_F(TransferTest, ACancelNoRunTookDoesNotCancelTheNextRun)
{
    // Cancelled while idle.
    worker.AddItem(Item(u"a"));
    // No run is there to take this cancel, and it has to be forgotten when the next one begins.
    worker.Cancel();
    EXPECT_EQ(RunOperation(COMM_OP_SEND_FILES), COMM_OK);

    // Cancelled while the last item's export fails: the run ends with its partial-failure code
    // and never looks at the cancel again.
    owner.messages.clear();
    worker.ClearItems();
    worker.AddItem(Item(u"b"));
    fake.results = {{u"DownloadFile \\EMB\\b", MACHINE_SAVE_FAILED}};
    fake.onCall = [&](const std::u16string&) { worker.Cancel(); };
    EXPECT_EQ(RunOperation(COMM_OP_SEND_FILES), MACHINE_SAVE_FAILED);

    owner.messages.clear();
    fake.results.clear();
    fake.onCall = nullptr;
    fake.calls.clear();
    worker.ClearItems();
    worker.AddItem(Item(u"c"));
    // Had the second cancel survived, this run would end as cancelled without a single call.
    EXPECT_EQ(RunOperation(COMM_OP_SEND_FILES), COMM_OK);
    EXPECT_EQ(fake.calls, Names{u"DownloadFile \\EMB\\c"});
}

TEST_F(TransferTest, AStopDuringAFailingLastItemDoesNotCancelTheNextRun)
{
    CWatchedWorker watched;
    watched.SetExports(fake.Exports());
    watched.SetFolder(u"\\EMB");
    ASSERT_TRUE(watched.Start());
    watched.AddItem(Item(u"a"));
    watched.SetOperation(COMM_OP_SEND_FILES);
    fake.results = {{u"DownloadFile \\EMB\\a", MACHINE_SAVE_FAILED}};
    std::atomic<bool> inExport{false};
    // Runs on the worker's thread and holds the export until Stop has raised the cancel. The
    // failing item then ends the run without the cancel being consumed, which is the leftover the
    // restart has to clear.
    fake.onCall = [&](const std::u16string&) {
        inExport = true;
        while (!watched.CancelPending()) // the stop's cancel arrives while the export runs
            std::this_thread::yield();
    };
    ASSERT_TRUE(watched.RequestRun(owner.Handle()));
    // The worker cannot reach the export until its start message is handled, so this must come
    // before the wait on inExport.
    owner.ServeUntil(WM_COMM_START);
    while (!inExport)
        std::this_thread::yield();
    watched.Stop();
    // Stop has returned by now, yet the finished message is still in the queue and carries the
    // failure rather than a cancel.
    owner.ServeUntil(WM_COMM_FINISHED);
    EXPECT_EQ(int(owner.Find(WM_COMM_FINISHED)->wParam), MACHINE_SAVE_FAILED);

    fake.onCall = nullptr;
    fake.results.clear();
    owner.messages.clear();
    ASSERT_TRUE(watched.Start());
    // The failed item has left the list, so this run sends b alone, with the exports and folder
    // set before the stop.
    watched.AddItem(Item(u"b"));
    EXPECT_EQ(RunOperation(watched, COMM_OP_SEND_FILES), COMM_OK);
}

TEST_F(TransferTest, NothingToDoSendsNoStart)
{
    EXPECT_EQ(RunOperation(COMM_OP_SEND_FILES), COMM_NOTHING_TO_DO);
    EXPECT_EQ(owner.Ids(), std::vector<UINT>{WM_COMM_FINISHED});
    owner.messages.clear();
    // The list is empty here too, so an unknown operation is reported ahead of having nothing to
    // do.
    EXPECT_EQ(RunOperation(42), COMM_BAD_OP);
}

TEST_F(TransferTest, ListingIsOneItemWithoutProgress)
{
    const auto listing = CFakeMachineLink::Listing({{"a.svd"}, {"sub", true}});
    fake.listings[u"\\EMB"] = listing;
    // A listing replaces whatever the item list held, so this item must be gone afterwards.
    worker.AddItem(Item(u"stale"));
    ASSERT_EQ(RunOperation(COMM_OP_LIST), COMM_OK);
    EXPECT_EQ(owner.Ids(), (std::vector<UINT>{WM_COMM_START, WM_COMM_FINISHED}));
    EXPECT_EQ(StartCount(), WPARAM(1));
    ASSERT_EQ(worker.GetItemCount(), 1);
    EXPECT_EQ(worker.GetItemData(0), listing);
    EXPECT_EQ(fake.liveBlocks, 0);

    owner.messages.clear();
    fake.results[u"UploadList \\EMB"] = MACHINE_REFUSED;
    EXPECT_EQ(RunOperation(COMM_OP_LIST), MACHINE_REFUSED);
    // A refused listing also drops the previous one, so old contents cannot pass for the folder's
    // current state.
    EXPECT_EQ(worker.GetItemCount(), 0);
}

// Folder F holds files a and b and subfolder S, which holds c. With both folders that makes five
// things to delete.
class DeleteTreeTest : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        worker.SetFolder(u"\\EMB\\F");
        fake.listings[u"\\EMB\\F"] = CFakeMachineLink::Listing({{"a"}, {"b"}, {"S", true}});
        fake.listings[u"\\EMB\\F\\S"] = CFakeMachineLink::Listing({{"c"}});
    }
};

// The tree is walked twice. The first pass lists F and S to get the count for the start message.
// The second lists them again and erases files, then subfolders, and each folder after its
// contents, since it has to be empty by then.
TEST_F(DeleteTreeTest, CountsThenDeletesInListingOrder)
{
    ASSERT_EQ(RunOperation(COMM_OP_DELETE_FOLDER), COMM_OK);
    EXPECT_EQ(StartCount(), WPARAM(5));
    EXPECT_EQ(Progress(), (Steps{0, 1, 2, 3, 4}));
    EXPECT_EQ(fake.calls, (Names{
                              u"UploadList \\EMB\\F",
                              u"UploadList \\EMB\\F\\S",
                              u"UploadList \\EMB\\F",
                              u"EraseFile \\EMB\\F\\a",
                              u"EraseFile \\EMB\\F\\b",
                              u"UploadList \\EMB\\F\\S",
                              u"EraseFile \\EMB\\F\\S\\c",
                              u"DeleteFolder \\EMB\\F\\S",
                              u"DeleteFolder \\EMB\\F",
                          }));
    EXPECT_EQ(fake.liveBlocks, 0);
}

// A broken link or a locked machine ends the walk at once. A refusal inside S does not, and the
// run then returns the machine's answer for F. A refusal directly in F is different: S is still
// handled, but F is known not to be empty, so its deletion is not requested and the result is
// MACHINE_DELETE_FAILED.
TEST_F(DeleteTreeTest, WhatHappensBelowReachesTheTop)
{
    const std::u16string c = u"EraseFile \\EMB\\F\\S\\c";
    const std::u16string deleteS = u"DeleteFolder \\EMB\\F\\S", deleteF = u"DeleteFolder \\EMB\\F";
    const struct {
        const char* what;
        std::map<std::u16string, int> results;
        int expected;
        std::u16string lastCall;
    } cases[] = {
        {"a link failure below stops everything", {{c, COMM_IO_FAILED}}, COMM_IO_FAILED, c},
        {"a locked machine below stops everything", {{c, MACHINE_LOCKED}}, MACHINE_LOCKED, c},
        {"a refused file leaves its folder, the top is still asked",
         {{c, MACHINE_REFUSED}, {deleteF, MACHINE_REFUSED}}, MACHINE_REFUSED, deleteF},
        {"a failed subfolder does not stop the top, whose answer is the result", {{c, MACHINE_REFUSED}}, COMM_OK,
         deleteF},
        {"a subfolder the machine keeps", {{deleteS, MACHINE_DELETE_FAILED}}, COMM_OK, deleteF},
        {"a refused file at the top keeps the top", {{u"EraseFile \\EMB\\F\\a", MACHINE_REFUSED}},
         MACHINE_DELETE_FAILED, deleteS},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        fake.calls.clear();
        fake.results = k.results;
        EXPECT_EQ(RunOperation(COMM_OP_DELETE_FOLDER), k.expected);
        EXPECT_EQ(fake.calls.back(), k.lastCall);
        // Cleared for the next round, which must wait for its own finished message.
        owner.messages.clear();
    }
}

// The cancel comes two levels down while the erase itself succeeds. It has to pass up through both
// folders, so neither S nor F is deleted afterwards.
TEST_F(DeleteTreeTest, ACancelBelowIsNotLost)
{
    fake.onCall = [&](const std::u16string& call) {
        if (call == u"EraseFile \\EMB\\F\\S\\c")
            worker.Cancel();
    };
    EXPECT_EQ(RunOperation(COMM_OP_DELETE_FOLDER), COMM_CANCELLED);
    EXPECT_EQ(fake.calls.back(), u"EraseFile \\EMB\\F\\S\\c");
}

TEST_F(DeleteTreeTest, SkipsNamesThatCannotBeAddressed)
{
    // Joined to the folder path, these names would mean the folder itself, its parent or something
    // deeper. Of the six entries just ok is left, and with F the count is 2. The skipped ones do
    // not keep F from being deleted.
    fake.listings[u"\\EMB\\F"] = CFakeMachineLink::Listing({{""}, {"."}, {".."}, {"x\\y"}, {"ok"}, {"..", true}});
    ASSERT_EQ(RunOperation(COMM_OP_DELETE_FOLDER), COMM_OK);
    EXPECT_EQ(StartCount(), WPARAM(2));
    EXPECT_EQ(fake.calls, (Names{u"UploadList \\EMB\\F", u"UploadList \\EMB\\F", u"EraseFile \\EMB\\F\\ok",
                                 u"DeleteFolder \\EMB\\F"}));
}

TEST_F(DeleteTreeTest, RefusesListingsThatDoNotHoldTogetherOrNeverEnd)
{
    // These bytes are not accepted as a listing, and the run ends as a read failure instead of
    // deleting on a partial reading.
    fake.listings[u"\\EMB\\F"] = {9, 0, 0, 0, 1};
    EXPECT_EQ(RunOperation(COMM_OP_DELETE_FOLDER), COMM_READ_FAILED);
    owner.messages.clear();

    // Every folder holds another: the walk stops at its depth limit before deleting anything.
    fake.listings.clear();
    // With listings empty, this answer serves each folder asked for, so the tree has no bottom.
    fake.otherListing = CFakeMachineLink::Listing({{"d", true}});
    fake.calls.clear();
    EXPECT_EQ(RunOperation(COMM_OP_DELETE_FOLDER), MACHINE_DELETE_FAILED);
    EXPECT_LT(fake.calls.size(), 40u);
    // No start message shows that the walk gave up while still counting, before its deleting pass.
    EXPECT_EQ(owner.Find(WM_COMM_START), nullptr);
    EXPECT_EQ(fake.liveBlocks, 0);
}

// Data transfers carry a mode and a second parameter instead of a name and folder, so no folder is
// set. The block sent is 7 bytes with id 0x0002, from mode 2 and parameter 0.
TEST_F(TransferTest, DataBlocksGoOutAndComeBack)
{
    CDataWorker data;
    data.SetExports(fake.Exports());
    ASSERT_TRUE(data.Start());
    data.SetTransferParameters(2, 0);
    data.AddItem(Item(u"", 7));
    EXPECT_EQ(RunOperation(data, COMM_OP_SEND_DATA), COMM_OK);
    ASSERT_EQ(fake.dataIds, std::vector<WORD>{0x0002});
    EXPECT_EQ(fake.downloaded.back().size(), 7u);

    const struct {
        BYTE mode;
        BYTE flags;
        // Needs both mode 2 and flag 1. The block itself is stored in all three cases, so the flag
        // tells more than whether bytes arrived.
        bool received;
    } cases[] = {{2, 1, true}, {3, 1, false}, {2, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode) * 10 + c.flags);
        owner.messages.clear();
        fake.dataBlock = {1, 2, 3, 4};
        fake.dataFlags = c.flags;
        data.SetTransferParameters(c.mode, 1);
        EXPECT_EQ(RunOperation(data, COMM_OP_RECEIVE_DATA), COMM_OK);
        EXPECT_EQ(data.IsReceived(), c.received);
        EXPECT_EQ(data.GetItemData(0), (std::vector<BYTE>{1, 2, 3, 4}));
        // With parameter 1 in the high byte, mode 2 gives 0x0102 and mode 3 gives 0x0103.
        EXPECT_EQ(fake.dataIds.back(), WORD(c.mode | 1 << 8)); // mode in the low byte
    }
    owner.messages.clear();
    fake.results[u"DownloadData"] = MACHINE_DATA_FAILED;
    data.ClearItems();
    data.AddItem(Item(u"", 7));
    EXPECT_EQ(RunOperation(data, COMM_OP_SEND_DATA), MACHINE_DATA_FAILED);
    // As with files, an item whose send failed leaves the list.
    EXPECT_EQ(data.GetItemCount(), 0);
    EXPECT_EQ(fake.liveBlocks, 0);
}

// The worker waits for the owner to handle its message while the owner's thread waits in Stop.
// Without a way to release that send, the two would block each other for good.
TEST_F(TransferTest, StopsWhileTheWorkerIsInsideASendToItsOwner)
{
    worker.AddItem(Item(u"a"));
    ASSERT_TRUE(worker.RequestRun(owner.Handle()));
    // Returns once the start message is queued but not handled, which fixes the point at which
    // Stop strikes.
    ASSERT_TRUE(owner.Window().waiting().wait(platform::WAIT_FOREVER)); // the start message waits
    worker.Stop(); // on the owner's thread, which does not serve its queue meanwhile
    EXPECT_FALSE(worker.IsBusy());
    owner.Window().deliver();
    for (const auto& m : owner.messages)
        EXPECT_EQ(m.id, WM_COMM_FINISHED); // no start or progress after notification went off
}

TEST_F(TransferTest, AnOwnerCanGoWhileTheWorkerRuns)
{
    auto gone = std::make_unique<CFakeOwner>();
    for (const char16_t* name : {u"a", u"b"})
        worker.AddItem(Item(name));
    worker.SetOperation(COMM_OP_SEND_FILES);
    ASSERT_TRUE(worker.RequestRun(gone->Handle()));
    ASSERT_TRUE(gone->Window().waiting().wait(platform::WAIT_FOREVER));
    // Destroys the window with the worker's start message unanswered. The send has to return, and
    // the run carries on without an owner.
    gone.reset();
    // No finished message can be read any more, so IsBusy is the way to see the end.
    while (worker.IsBusy())
        std::this_thread::yield();
    EXPECT_EQ(fake.calls.size(), 2u);
    EXPECT_EQ(worker.GetItemCount(), 2);
}

// No exports are set here, so the worker depends on the library bound for the whole process. The
// run must still finish, with -1 and without a start message, so an owner is not left waiting.
TEST(TransferWorker, AnUnboundLibraryEndsTheRunWithMinusOne)
{
    // The binding outlasts a single test, and once it exists the unbound case cannot be shown.
    if (GetUsbLibrary())
        GTEST_SKIP() << "an earlier test of this process bound the library";
    platform::VirtualClock clock;
    platform::ScopedClock current(clock);
    CFakeOwner owner;
    CCommunicationThread worker(INVALID_HANDLE_VALUE, STORAGE_BUILT_IN, u"\\EMB", COMM_OP_LIST);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.RequestRun(owner.Handle()));
    owner.ServeUntil(WM_COMM_FINISHED);
    EXPECT_EQ(owner.Ids(), std::vector<UINT>{WM_COMM_FINISHED});
    EXPECT_EQ(int(owner.messages[0].wParam), -1);
    EXPECT_FALSE(LoadUsbLibrary());
}

} // namespace
