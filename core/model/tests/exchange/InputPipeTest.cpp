/*
 * Exercises CInputPipe from both sides: what clients write to g_RemoteTerminalPipeName reaches the
 * owner as WM_PIPE_RECEIVED, and documents given to SetSendData go out to g_DigitizerPipeName. The
 * server's messages wait in the fake owner's queue until the test thread serves or delivers them,
 * so a test decides when the server gets on. Most tests start through Serve(), do their exchange,
 * call Stop() and then look at what the owner got.
 */
#include "model/exchange/InputPipe.h"

#include "system/Clock.h"
#include "system/PipeClient.h"
#include "system/PipeConnection.h"
#include "system/PipeServer.h"
#include "testing/FakeOwner.h"
#include "testing/TimelessClock.h"

#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;
using platform::Milliseconds;

namespace {

std::vector<BYTE> Pattern(std::size_t size, BYTE seed = 1)
{
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = BYTE(i * 13 + seed);
    return bytes;
}

bool Deliver(std::string_view pipe, const std::vector<BYTE>& bytes)
{
    auto connection = platform::connectToPipe(pipe);
    if (!connection || !connection->writeAll(bytes, nullptr, 5000ms))
        return false;
    // Marks the end of the data, which the reading side waits for.
    connection->finish();
    return true;
}

std::vector<BYTE> NextDelivery(platform::PipeServer& server)
{
    for (;;) {
        // accept() may give nothing while no client is there; poll then sleeps until the pipe has
        // one.
        if (auto connection = server.accept()) {
            std::vector<BYTE> bytes;
            connection->readToEnd(bytes, 1 << 20, nullptr, platform::WAIT_FOREVER);
            return bytes;
        }
        pollfd p{server.fd(), POLLIN, 0};
        ::poll(&p, 1, -1);
    }
}

// Peers write while the server reads: no wait may time out before the data is there.
class InputPipeTest : public ::testing::Test {
protected:
    // Called by the tests and not from SetUp, so that a test can queue a document before the
    // server runs.
    void Serve()
    {
        ASSERT_TRUE(pipe.Start());
        pipe.SetOwner(owner.Handle());
        pipe.StartServing();
        // Probing is itself an empty connection, which the server must drop.
        while (!platform::isPipePresent(g_RemoteTerminalPipeName))
            std::this_thread::yield();
    }

    CTimelessClock clock;
    platform::ScopedClock current{clock};
    CFakeOwner owner;
    CInputPipe pipe;
};

TEST_F(InputPipeTest, HandsEachDeliveryToTheOwnerOnce)
{
    Serve();
    const auto document = Pattern(1000);
    ASSERT_TRUE(Deliver(g_RemoteTerminalPipeName, document));
    owner.ServeUntil(WM_PIPE_RECEIVED);
    // Stopped first, so that the delivery after it empties a queue that no longer grows, and a
    // duplicate would show.
    pipe.Stop();
    owner.Window().deliver();

    ASSERT_EQ(owner.Ids(), std::vector<UINT>{WM_PIPE_RECEIVED});
    const auto* record = owner.messages[0].payload.get<tagPipeReceived>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, 1);
    EXPECT_EQ(record->length, 1000);
    EXPECT_EQ(record->data, document);
    EXPECT_FALSE(pipe.IsRunning());
    EXPECT_FALSE(platform::isPipePresent(g_RemoteTerminalPipeName));
}

TEST(InputPipe, ASendWithoutThePeerReportsAfterTheWait)
{
    platform::VirtualClock clock; // the wait for the peer passes at once
    platform::ScopedClock current(clock);
    CFakeOwner owner;
    CInputPipe pipe;
    ASSERT_TRUE(pipe.Start());
    pipe.SetOwner(owner.Handle());
    pipe.StartServing();
    const auto document = Pattern(10);
    pipe.SetSendData(document.data(), UINT(document.size()));
    owner.ServeUntil(WM_SHOW_PIPE_ERROR);
    // Virtual time, not real: the pipe must wait at least this long for the peer before it gives
    // up.
    EXPECT_GE(clock.elapsed(), 15300ms);
    ASSERT_EQ(owner.Ids(), (std::vector<UINT>{WM_CONVERT_END, WM_SHOW_PIPE_ERROR}));
    EXPECT_EQ(owner.messages[1].wParam, WPARAM(10600));
    EXPECT_EQ(owner.messages[1].lParam, LPARAM(10502));

    pipe.SetSendData(nullptr, 0);
    // Two messages from the first send are still in the list, so this waits for the count to reach
    // 4 and not for a message number.
    while (owner.messages.size() < 4) {
        owner.Window().waiting().wait(platform::WAIT_FOREVER);
        owner.Window().deliver();
    }
    EXPECT_EQ(owner.messages[3].wParam, WPARAM(10603)); // "Invalid data."
}

TEST_F(InputPipeTest, SendsTheLatestDocumentToThePeer)
{
    auto peer = platform::PipeServer::listen(g_DigitizerPipeName);
    ASSERT_TRUE(peer);
    const auto first = Pattern(100, 1);
    const auto second = Pattern(200, 2);
    // Both are queued before serving starts; the second replaces the first.
    pipe.SetSendData(first.data(), UINT(first.size()));
    pipe.SetSendData(second.data(), UINT(second.size()));
    Serve();
    EXPECT_EQ(NextDelivery(*peer), second);
    EXPECT_TRUE(CInputPipe::IsDigitizerPipeAvailable());
    pipe.Stop();
    // A send that works tells the owner nothing.
    owner.Window().deliver();
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(InputPipeTest, StopsWhileTheServerIsInsideASendToTheOwner)
{
    Serve();
    ASSERT_TRUE(Deliver(g_RemoteTerminalPipeName, Pattern(50)));
    ASSERT_TRUE(owner.Window().waiting().wait(platform::WAIT_FOREVER)); // the send is queued
    pipe.Stop(); // on the owner's thread, without serving the queue first
    owner.Window().deliver();
    // The stop withdrew the waiting message, which must not turn up afterwards.
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_FALSE(pipe.IsRunning());
}

TEST_F(InputPipeTest, ASilentClientDoesNotHoldTheServer)
{
    Serve(); // the idle time-out never comes: only the stop can end the read
    // Never finished and kept open until the test ends, so the server's read has no natural end.
    std::unique_ptr<platform::PipeConnection> silent = platform::connectToPipe(g_RemoteTerminalPipeName);
    ASSERT_TRUE(silent);
    ASSERT_TRUE(silent->writeAll(Pattern(10), nullptr, 0ms));
    pipe.Stop();
    EXPECT_FALSE(pipe.IsRunning());
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(InputPipeTest, DropsADeliveryPastTheLimit)
{
    Serve();
    // One byte past the limit. The result is ignored, since the server may hang up before
    // everything is written.
    std::thread writer([] { Deliver(g_RemoteTerminalPipeName, std::vector<BYTE>(CInputPipe::MAX_INCOMING + 1, 'x')); });
    // Joined before the small one goes out, so the single message shows that the server dropped
    // the large one and went on serving.
    writer.join();
    const auto small = Pattern(20);
    ASSERT_TRUE(Deliver(g_RemoteTerminalPipeName, small));
    owner.ServeUntil(WM_PIPE_RECEIVED);
    pipe.Stop();
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].payload.get<tagPipeReceived>()->data, small);
}

} // namespace
