/*
 * Drives the USB manager and its worker loop against a scripted machine, from connect through
 * prepare and run to reading the items back. Calls go in through the manager. Its answers arrive
 * as messages to separate fake windows: view asks for the connect, owner for the command, and
 * frame hears that the machine is busy. The loop runs beside the test, so a test waits for a
 * message, some polls or the loop's end before it checks shared state. Without a machine the loop
 * ends, and a new connect is needed before commands can succeed.
 */
#include "UsbManagerFixture.h"

#include "model/machine/MachineFolderList.h"
#include "testing/TestFolders.h"

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Connect returns the found flag that the asking window is told. A machine of another type counts
// as none: with id 2 plugged and 0 expected the flag is 0, no device is held and the loop ends,
// just as when nothing is plugged.
TEST_F(UsbManagerTest, ConnectTellsTheAskingWindowWhetherTheExpectedMachineIsThere)
{
    const struct {
        const char* name;
        BYTE machineId; // the machine's
        BYTE expected; // the manager's
        bool plugged;
        LPARAM found;
    } cases[] = {
        {"type 5 machine", 0, 0, true, 1},
        {"type 10 machine on the first connect", 2, 2, true, 1},
        {"another type", 2, 0, true, 0},
        {"no machine", 2, 2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        machine().setMachineId(c.machineId);
        c.plugged ? machine().plug() : machine().unplug();
        EXPECT_EQ(Connect(c.expected), c.found);
        EXPECT_EQ(manager->HasDevice(), c.found == 1);
        if (c.found == 0) {
            EXPECT_TRUE(AwaitLoopEnd()) << "no machine ends the loop";
        }
        // The window that asked is told once; the next connect tells nobody unless asked.
        view.messages.clear();
        // No window is named here and the view's messages were just cleared, so a
        // WM_DEVICES_CHANGED found below could come only from an asker remembered too long.
        manager->SetOwnerAndConnect(0);
        EXPECT_TRUE(c.found == 1 ? AwaitPolls(2) : AwaitLoopEnd());
        EXPECT_EQ(view.Find(WM_DEVICES_CHANGED), nullptr);
        // A new manager for the next case, so that no open device or expected type carries over.
        // The old pointer is dead after Destroy, and the frame has to be set again on the new
        // instance.
        CUsbManager::Destroy();
        ASSERT_NE(manager = CUsbManager::GetInstance(), nullptr);
        manager->SetFrame(frame.Handle());
    }
}

TEST_F(UsbManagerTest, AnOpenMachineThatStillAnswersStaysOpen)
{
    ASSERT_EQ(Connect(2), 1);
    const HANDLE device = manager->GetDeviceHandle();
    view.messages.clear();
    manager->SetOwnerAndConnect(view.Handle());
    // Two polls let the loop get past the connect request before the handle is compared.
    ASSERT_TRUE(AwaitPolls(2));
    EXPECT_EQ(manager->GetDeviceHandle(), device) << "a machine of id 2 answers GetMachineType as another type";
    EXPECT_EQ(view.Find(WM_DEVICES_CHANGED), nullptr);
}

TEST_F(UsbManagerTest, PreparesAndRunsAreRefusedAsTheyShouldBe)
{
    ASSERT_EQ(Connect(2), 1);
    EXPECT_FALSE(manager->AddReceiveName(nullptr));
    EXPECT_FALSE(manager->PrepareSendData(nullptr, 0));
    const BYTE data[] = {1, 2, 3};
    // The first three are refused even with an item at hand. The next five work on items and are
    // refused when the list is empty, while a list and a receive of data need none. A result of -1
    // is a refusal; an error from an accepted command still counts as accepted.
    const struct {
        int op;
        bool withItem;
        bool accepted;
    } runs[] = {
        {0, true, false}, {COMM_OP_RENAME_FILE, true, false}, {11, true, false},
        {COMM_OP_SEND_FILES, false, false}, {COMM_OP_RECEIVE_FILES, false, false},
        {COMM_OP_ERASE_FILES, false, false}, {COMM_OP_DELETE_FOLDER, false, false},
        {COMM_OP_SEND_DATA, false, false}, {COMM_OP_LIST, false, true},
        {COMM_OP_RECEIVE_DATA, false, true},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.op);
        ASSERT_TRUE(manager->PrepareSendData(data, sizeof data));
        if (!r.withItem)
            manager->ClearItems();
        // Set after the prepare, so that the run sees this operation whatever the prepare chose.
        manager->SetOperation(r.op);
        EXPECT_EQ(Run() != -1, r.accepted);
    }

    // While a command runs (held in its start message), nothing is prepared or run.
    ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
    // The runs above left their own finish messages, which the search below would otherwise find.
    owner.messages.clear();
    ASSERT_TRUE(manager->RunCommand(owner.Handle(), true));
    EXPECT_TRUE(manager->IsRunning());
    EXPECT_FALSE(manager->PrepareList(STORAGE_BUILT_IN, nullptr));
    EXPECT_FALSE(manager->AddReceiveName(u"a.svd"));
    EXPECT_FALSE(manager->PrepareSendData(data, sizeof data));
    EXPECT_FALSE(manager->RunCommand(owner.Handle(), false));
    // Serving the owner lets the worker out of the start message. Until this line the command is
    // surely still running, so the refusals above do not depend on timing.
    const platform::Message* finished = ServeUntil(owner, WM_COMM_FINISHED);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->wParam, WPARAM(COMM_OK));
    EXPECT_EQ(manager->GetOperation(), COMM_OP_LIST) << "the refused prepares changed nothing";
    ASSERT_NE(frame.Find(WM_MACHINE_BUSY), nullptr);
    EXPECT_EQ(frame.Find(WM_MACHINE_BUSY)->wParam, 1u);
}

TEST_F(UsbManagerTest, ListsAndReceivesThroughCopiesOfTheItems)
{
    const std::vector<BYTE> design = {'s', 'v', 'd', 0, 7};
    ASSERT_TRUE(machine().storage(STORAGE_BUILT_IN)->writeFile("\\EMB\\a.svd", design));
    ASSERT_EQ(Connect(2), 1);

    ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
    ASSERT_EQ(Run(), COMM_OK);
    std::vector<BYTE> listing;
    ASSERT_TRUE(manager->GetItemData(0, listing));
    const auto items = ParseMachineFolderList(listing);
    ASSERT_TRUE(items);
    EXPECT_TRUE(std::any_of(items->begin(), items->end(), [](const auto& item) { return item.name == "a.svd"; }));

    // No clearing is needed after the list: the received file takes index 0, where the listing
    // was, and index 1 stays out of range.
    ASSERT_TRUE(manager->AddReceiveName(u"a.svd"));
    ASSERT_EQ(Run(), COMM_OK);
    std::vector<BYTE> received;
    ASSERT_TRUE(manager->GetItemData(0, received));
    EXPECT_EQ(received, design);
    received[0] = 'X';
    std::vector<BYTE> again;
    ASSERT_TRUE(manager->GetItemData(0, again));
    EXPECT_EQ(again, design) << "a copy";
    std::u16string name;
    EXPECT_TRUE(manager->GetItemName(0, name));
    EXPECT_EQ(name, u"a.svd");
    EXPECT_FALSE(manager->GetItemData(1, again));
    EXPECT_FALSE(manager->GetItemName(-1, name));
}

TEST_F(UsbManagerTest, AnUnplugDuringAListEndsTheLoopUntilTheNextConnect)
{
    // The list's first request, and a later one.
    for (const unsigned request : {1u, 3u}) {
        SCOPED_TRACE(request);
        ASSERT_EQ(Connect(2), 1);
        // Kept from before the unplug, to try the stale handle once the manager has let go of the
        // device.
        const HANDLE device = manager->GetDeviceHandle();
        ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
        // Scripted while the worker waits in the start message, so no poll comes in between.
        owner.onMessage = [&](const platform::Message& m) {
            if (m.id == WM_COMM_START)
                script().unplugAtRequest(request);
            return LRESULT(0);
        };
        EXPECT_EQ(Run(), COMM_IO_FAILED);
        // The callback would script another unplug at the start of the next run.
        owner.onMessage = nullptr;
        EXPECT_TRUE(AwaitLoopEnd());
        EXPECT_FALSE(manager->HasDevice());
        EXPECT_EQ(manager->GetState(), CUsbManager::STATE_ENDED);
        EXPECT_EQ(GetUsbLibrary()->SetStatus(device, MACHINE_SET_TRANSFER_DONE, 1), COMM_IO_FAILED)
            << "a window thread that still holds the handle fails cleanly";

        ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
        // A machine lost during the command gives COMM_IO_FAILED; a command begun after the loop
        // has ended gives COMM_NOT_CONNECTED.
        EXPECT_EQ(Run(), COMM_NOT_CONNECTED) << "no machine until a connect";
        machine().plug();
    }
    EXPECT_EQ(Connect(2), 1);
}

TEST_F(UsbManagerTest, TheWindowToldOfAConnectAndTheCommandsOwnerAreEachTold)
{
    machine().unplug();
    // The command is queued right behind the connect, and the worker may take them up at different
    // moments. Many rounds give a mix-up of the two windows a chance to show.
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        view.messages.clear();
        owner.messages.clear();
        manager->SetOwnerAndConnect(view.Handle());
        ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
        ASSERT_TRUE(manager->RunCommand(owner.Handle(), false));
        const platform::Message* finished = ServeUntil(owner, WM_COMM_FINISHED);
        ASSERT_NE(finished, nullptr);
        EXPECT_EQ(finished->wParam, WPARAM(COMM_NOT_CONNECTED));
        const platform::Message* changed = ServeUntil(view, WM_DEVICES_CHANGED);
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->lParam, 0);
        EXPECT_EQ(view.Find(WM_COMM_FINISHED), nullptr);
        // The next round must start from an ended loop, not from one still on its way out.
        ASSERT_TRUE(AwaitLoopEnd());
    }
}

TEST(UsbManagerInstance, IsNullWhenTheMachineLinkCannotBeBound)
{
    // In a fresh process, where the library is not bound yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 when both the returned pointer and the global are
    // null. The library folder has to be set before the first GetInstance, which binds the
    // library.
    EXPECT_EXIT(
        {
            SetUsbLibraryFolder(testing_support::freshFolder("no-library"));
            // _exit: the static objects of the test process are not for the child to destroy.
            ::_exit(CUsbManager::GetInstance() == nullptr && g_UsbManager == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(UsbManagerTest, ACommandWithoutAMachineIsNotConnected)
{
    // No connect comes first here. The prepare is accepted without a machine, and the lack of one
    // shows in the result of the run.
    ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, nullptr));
    EXPECT_EQ(Run(), COMM_NOT_CONNECTED);
    EXPECT_TRUE(AwaitLoopEnd());
}

} // namespace
