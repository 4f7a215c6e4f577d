// What the loop does on every poll: the machine's conversion request and the PC flags.

#include "UsbManagerFixture.h"

#include "testing/DigitizerPeer.h"

#include <poll.h>

#include <vector>

namespace {

const std::vector<BYTE> BLOCK = {0x10, 0x20, 0x30, 0x40, 0x50};
constexpr WORD CONVERSION_ID = 3; // {3, 0}

// Gives the machine a block to hand out and a frame that records what it receives, so that a test
// has only to set the remote status and wait.
class UsbConversion : public UsbManagerTest {
protected:
    void SetUp() override
    {
        UsbManagerTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        machine().setDataBlock(CONVERSION_ID, BLOCK);
        // The frame takes what it is handed while the call lasts; the machine then stops asking.
        frame.onMessage = [this](const platform::Message& m) {
            if (m.id == WM_CONVERT_AND_RETURN) {
                // wParam carries the address of the block and lParam its length in bytes.
                const auto* data = reinterpret_cast<const BYTE*>(m.wParam);
                handed.emplace_back(data, data + m.lParam);
                // Left at 3, 6 the machine would be asked again on a later poll, and handed would
                // grow past one entry.
                machine().setRemoteStatus(0, 0);
            }
            return LRESULT(0);
        };
    }

    // The frame's messages as (id, wParam).
    std::vector<std::pair<UINT, WPARAM>> FrameMessages() const
    {
        std::vector<std::pair<UINT, WPARAM>> seen;
        // The wParam of a conversion is an address that differs from run to run, so 0 stands in
        // for it.
        for (const auto& m : frame.messages)
            seen.emplace_back(m.id, m.id == WM_CONVERT_AND_RETURN ? 0 : m.wParam);
        return seen;
    }

    std::vector<std::vector<BYTE>> handed;
};

TEST_F(UsbConversion, StateThreeSixFetchesTheBlockAndSendsItToTheFrame)
{
    ASSERT_EQ(Connect(2), 1);
    machine().setRemoteStatus(3, 6);
    ASSERT_NE(ServeUntil(frame, WM_CONVERT_AND_RETURN), nullptr);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], BLOCK);
    // The id travels low byte first: 3 goes out as 3, 0.
    const auto id = machine().lastInput(IOCTL_MACHINE_DATA_IN_ID);
    EXPECT_EQ(id[0], 3);
    EXPECT_EQ(id[1], 0);
    // The busy state is over before the frame gets the block, so the frame may take its time
    // without the machine being shown as busy.
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_MACHINE_BUSY, 1}, {WM_MACHINE_BUSY, 0}, {WM_CONVERT_AND_RETURN, 0}};
    EXPECT_EQ(FrameMessages(), expected);
    EXPECT_FALSE(manager->IsRunning());
}

TEST_F(UsbConversion, OtherRemoteStatesFetchNothing)
{
    ASSERT_EQ(Connect(2), 1);
    // Near misses: the right state with the wrong substate, the reverse, the two swapped, and
    // idle.
    for (const auto& [state, subState] : {std::pair<BYTE, BYTE>{3, 5}, {2, 6}, {6, 3}, {0, 0}}) {
        SCOPED_TRACE(int(state) * 10 + subState);
        machine().setRemoteStatus(state, subState);
        // A poll may already be under way when the status changes; of three, a later one is sure
        // to see it.
        ASSERT_TRUE(AwaitPolls(3));
    }
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_DATA_IN_ID), 0u);
    EXPECT_TRUE(frame.messages.empty());
}

TEST_F(UsbConversion, AFailedFetchIsDroppedAndAskedForAgain)
{
    script().refuse(IOCTL_MACHINE_DATA_IN_ID, 0, 0);
    ASSERT_EQ(Connect(2), 1);
    machine().setRemoteStatus(3, 6);
    ASSERT_NE(ServeUntil(frame, WM_CONVERT_AND_RETURN), nullptr);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], BLOCK);
    // The refused request counts too: one refused and one answered.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_DATA_IN_ID), 2u);
    // Both tries have their own busy pair, and the failed one hands nothing to the frame.
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_MACHINE_BUSY, 1}, {WM_MACHINE_BUSY, 0},
                                                           {WM_MACHINE_BUSY, 1}, {WM_MACHINE_BUSY, 0},
                                                           {WM_CONVERT_AND_RETURN, 0}};
    EXPECT_EQ(FrameMessages(), expected);
}

// The virtual clock, except that a timed wait nothing satisfies also takes a millisecond of real
// time: the loop then probes the digitizer's pipe at most a thousand times a second, which its
// stand-in keeps up with (a flood of probes would fill the pipe's backlog and fail some).
class CPacedClock final : public platform::Clock {
public:
    TimePoint now() const override { return m_clock.now(); }
    void sleep(platform::Milliseconds duration) override { m_clock.sleep(duration); }
    int poll(std::span<pollfd> fds, platform::Milliseconds timeout) override
    {
        // Waits of zero and endless waits go straight to the virtual clock. A descriptor that
        // becomes ready within the real millisecond is returned with no virtual time spent.
        if (timeout != platform::WAIT_FOREVER && timeout > platform::Milliseconds(0)) {
            if (const int r = ::poll(fds.data(), nfds_t(fds.size()), 1); r > 0)
                return r;
        }
        return m_clock.poll(fds, timeout);
    }

private:
    platform::VirtualClock m_clock;
};

TEST_F(UsbManagerTest, PcFlagsFollowTheDigitizerWithinOnePollAndClearWhenTheLoopEnds)
{
    // Declared before the scope that installs it, so it is destroyed after that scope has ended.
    CPacedClock paced;
    platform::ScopedClock pacing(paced);
    // Packs the last status sent into one number, the code above bit 16 and the value below; -1
    // means that nothing was sent.
    const auto lastFlags = [this] {
        const auto values = machine().statusValues();
        return values.empty() ? -1 : int(values.back().first) << 16 | values.back().second;
    };
    constexpr int ACTIVE = MACHINE_SET_PC_FLAGS << 16 | PC_FLAG_ACTIVE;
    constexpr int WITH_DIGITIZER = MACHINE_SET_PC_FLAGS << 16 | PC_FLAG_ACTIVE | PC_FLAG_DIGITIZER;
    ASSERT_EQ(Connect(2), 1);
    EXPECT_EQ(lastFlags(), ACTIVE) << "sent on connect";

    testing_support::DigitizerPeer digitizer;
    ASSERT_TRUE(digitizer.start());
    ASSERT_TRUE(AwaitPolls(2));
    EXPECT_EQ(lastFlags(), WITH_DIGITIZER);
    digitizer.stop();
    ASSERT_TRUE(AwaitPolls(2));
    EXPECT_EQ(lastFlags(), ACTIVE);
    // The number of sends is compared, as a repeat of the same flags would not show in the last
    // value.
    const std::size_t sent = machine().statusValues().size();
    ASSERT_TRUE(AwaitPolls(3));
    EXPECT_EQ(machine().statusValues().size(), sent) << "sent only when the answer changes";

    // Ends the loop. The machine belongs to the fixture and can still be asked what it was sent
    // last, which is the flags code with value 0.
    CUsbManager::Destroy();
    EXPECT_EQ(lastFlags(), MACHINE_SET_PC_FLAGS << 16);
}

} // namespace
