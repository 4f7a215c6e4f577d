// The window thread and the loop at the same time. Each case repeats what a race needs a few
// hundred times; a lost request shows as a result that never comes.

#include "UsbManagerFixture.h"

#include "model/machine/MachineFolderList.h"

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int ROUNDS = 200;

// A manager whose abort pauses, as long as the test says, between finding a command running
// and marking the abort.
class CPausingUsbManager : public CUsbManager {
public:
    bool Begin() { return Start() && Exports(); }
    std::function<void()> onFoundRunning;

protected:
    void AbortFoundRunning() override
    {
        if (onFoundRunning)
            onFoundRunning();
    }
};

TEST_F(UsbManagerTest, CommandsRunWhilePollsFetchConversionsKeepTheirOwnOperation)
{
    machine().setDataBlock(3, {1, 2, 3});
    machine().setRemoteStatus(3, 6); // asks for a conversion on every poll
    ASSERT_EQ(Connect(2), 1);
    int accepted = 0;
    int started = 0;
    int finished = 0;
    owner.onMessage = [&](const platform::Message& m) {
        started += m.id == WM_COMM_START;
        finished += m.id == WM_COMM_FINISHED;
        return LRESULT(0);
    };
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE(round);
        owner.messages.clear();
        // Refused while a poll fetches; asked again, as the design browser would.
        while (!manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB") || !manager->RunCommand(owner.Handle(), false))
            ServeOnce();
        ++accepted;
        ASSERT_NE(ServeUntil(owner, WM_COMM_FINISHED), nullptr);
        EXPECT_EQ(owner.Find(WM_COMM_FINISHED)->wParam, WPARAM(COMM_OK));
        std::vector<BYTE> listing;
        ASSERT_TRUE(manager->GetItemData(0, listing));
        EXPECT_TRUE(ParseMachineFolderList(listing)) << "a listing, not the conversion block";
    }
    // Late duplicates would show here.
    ASSERT_TRUE(AwaitPolls(3));
    EXPECT_EQ(finished, accepted);
    EXPECT_EQ(started, accepted) << "the poll notifies no owner";
    EXPECT_TRUE(frame.Find(WM_CONVERT_AND_RETURN));
}

TEST_F(UsbManagerTest, AnAbortRacingTheEndOfACommandReturns)
{
    ASSERT_EQ(Connect(2), 1);
    for (int round = 0; round < ROUNDS; ++round) {
        ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
        ASSERT_TRUE(manager->RunCommand(owner.Handle(), false));
        if (round % 2)
            ServeWhile([&] { return owner.messages.empty(); });
        manager->AbortCommand();
        EXPECT_NE(manager->GetState(), CUsbManager::STATE_ABORT_WAITING);
    }
    // A window of its own: the aborted commands' results may still be on their way to the owner.
    ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
    ASSERT_TRUE(manager->RunCommand(view.Handle(), false));
    const platform::Message* finished = ServeUntil(view, WM_COMM_FINISHED);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->wParam, WPARAM(COMM_OK)) << "the next command is not cancelled";
}

TEST_F(UsbManagerTest, ACommandEndingAsTheAbortFindsItRunningLetsTheAbortReturn)
{
    CPausingUsbManager pausing;
    ASSERT_TRUE(pausing.Begin());
    pausing.SetFrame(frame.Handle());
    CUsbManager* const shared = std::exchange(manager, &pausing);
    ASSERT_EQ(Connect(2), 1);
    ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
    ASSERT_TRUE(manager->RunCommand(owner.Handle(), false));
    // The list waits in its start message to the owner until the pause serves it; then it may
    // run to its end before the abort goes on. Told of a command that ended after it was found
    // running, an abort in two steps would wait for ever.
    owner.Window().waiting().wait(platform::WAIT_FOREVER);
    pausing.onFoundRunning = [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (!owner.Find(WM_COMM_FINISHED) && std::chrono::steady_clock::now() < until)
            ServeOnce();
    };
    manager->AbortCommand();
    pausing.onFoundRunning = nullptr;
    EXPECT_NE(manager->GetState(), CUsbManager::STATE_ABORT_WAITING);
    // The next command is not cancelled by what the abort left.
    ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
    EXPECT_EQ(Run(), COMM_OK);
    manager = shared;
}

TEST_F(UsbManagerTest, CancelForgetsTheOwnerAndEndsTheBusyNotice)
{
    ASSERT_EQ(Connect(2), 1);
    ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
    ASSERT_TRUE(manager->RunCommand(owner.Handle(), true));
    manager->CancelCommand();
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_EQ(manager->GetOwner(), 0u);
    EXPECT_EQ(manager->GetItemCount(), 0);
    ASSERT_NE(ServeUntil(frame, WM_MACHINE_BUSY), nullptr);
    ASSERT_TRUE(ServeWhile([&] { return frame.messages.size() < 2; }));
    EXPECT_EQ(frame.messages[0].wParam, 1u);
    EXPECT_EQ(frame.messages[1].id, WM_MACHINE_BUSY);
    EXPECT_EQ(frame.messages[1].wParam, 0u);
}

TEST_F(UsbManagerTest, ACancelLeftOverFromTheLastCommandDoesNotCancelTheNext)
{
    ASSERT_EQ(Connect(2), 1);
    // As an abort that lands after the operation's last look at its cancel leaves it.
    manager->Cancel();
    ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
    EXPECT_EQ(Run(), COMM_OK);
}

TEST_F(UsbManagerTest, ARunRequestedAsTheLoopEndsIsServed)
{
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE(round);
        machine().plug();
        ASSERT_EQ(Connect(2), 1);
        ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
        owner.onMessage = [&](const platform::Message& m) {
            if (m.id == WM_COMM_START)
                script().unplugAtRequest(1);
            return LRESULT(0);
        };
        ASSERT_EQ(Run(), COMM_IO_FAILED);
        owner.onMessage = nullptr;
        // At once, while the loop closes the machine and ends.
        ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, nullptr));
        ASSERT_EQ(Run(), COMM_NOT_CONNECTED);
    }
}

TEST_F(UsbManagerTest, DestroyReturnsWhileTheWorkerSendsToTheFrame)
{
    machine().setDataBlock(3, {1, 2, 3});
    ASSERT_EQ(Connect(2), 1);
    machine().setRemoteStatus(3, 6);
    // The frame is not served: the worker waits in its send until Destroy handles it.
    const unsigned fetches = machine().requestCount(IOCTL_MACHINE_DATA_IN);
    while (machine().requestCount(IOCTL_MACHINE_DATA_IN) == fetches)
        std::this_thread::yield();
    CUsbManager::Destroy();
    EXPECT_EQ(g_UsbManager, nullptr);
}

TEST_F(UsbManagerTest, DestroyReturnsWhileAListRuns)
{
    ASSERT_EQ(Connect(2), 1);
    ASSERT_TRUE(manager->PrepareList(STORAGE_BUILT_IN, u"\\EMB"));
    // The list waits in its start message to the owner, which is not served.
    ASSERT_TRUE(manager->RunCommand(owner.Handle(), false));
    CUsbManager::Destroy();
    EXPECT_EQ(g_UsbManager, nullptr);
}

} // namespace
