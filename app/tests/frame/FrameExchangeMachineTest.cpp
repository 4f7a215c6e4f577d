// The exchange chain that the machine asks for (state 3/6), against a machine simulated in
// process through the real machine link library and the USB manager, and the busy refusals
// while the manager runs a command. The pipe deliveries need the real clock.

#include "frame/FrameFixture.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "desktop/DocumentApplication.h"
#include "desktop/WaitCursor.h"
#include "hoops/MachineHoopTable.h"
#include "machine-sim/InProcessDevices.h"
#include "machine-sim/Machine.h"
#include "model/exchange/InputPipe.h"
#include "model/files/EmbFile.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "settings/SettingsKeys.h"
#include "system/Clock.h"
#include "system/DeviceProvider.h"
#include "system/MessageWindow.h"
#include "system/NamedLock.h"
#include "usb/UsbManager.h"

#include "app/tests/document/DocumentFixtures.h"
#include "testing/BuiltUsbLibrary.h"
#include "testing/DigitizerPeer.h"

#include <QApplication>
#include <QMainWindow>

#include <chrono>
#include <thread>

namespace {

using frame_test::FakeFerrydesk;
using frame_test::StartedFrame;
using testing_support::DigitizerPeer;
using namespace std::chrono_literals;

// The manager is asked for this block when the machine's status is 3/6, so the tests store the
// design under it before they set that status.
constexpr WORD CONVERSION_ID = 3; // the block the machine offers, {3, 0}
constexpr WORD RETURN_ID = 2; // the converted block, {2, 0}
// Compared with whole entries of the machine's status log. In these tests the entry stands for a
// chain that ended early or was refused, and a chain that ends well leaves none.
const std::pair<BYTE, WORD> TRANSFER_DONE = {MACHINE_SET_TRANSFER_DONE, 1};

// Runs the window thread until done() holds, or returns false after 20 seconds. The condition is
// tested first, so one that already holds returns without handling an event. The deadline uses the
// standard steady clock, so it still runs out when a test installs a virtual clock.
bool ServeUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // The frame's messages are handled on this thread, so without this call no chain would
        // move on. The short sleep after it leaves the processor to the other threads.
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A svp file of one design at a scale.
std::vector<BYTE> Svp(int scale)
{
    CEmbData design;
    CEmbFile(EMB_FILE_SVD).ReadMemory(document_test::Svd(), design);
    // The extents are updated last because centring and scaling both come before them. Svp(150)
    // gives a design at 150 %, which the chain has to convert, while Svp(100) gives one that needs
    // no conversion.
    design.Recenter();
    design.SetScale(scale);
    design.UpdateExtents();
    const CEmbNode* nodes[] = {&design};
    CEmbData flat;
    CEmbConvert().Convert(flat, nodes);
    CEmbFile file(EMB_FILE_SVP);
    file.SetHoopCode(39);
    std::vector<BYTE> bytes;
    // The file gets the flattened stitches and also the node they came from, which lets a reader
    // get the design back as a node of its own. The node array only borrows the design, so both
    // stay alive until here.
    file.WriteDesign(bytes, flat, nodes);
    return bytes;
}

// Each test gets its own simulated machine, so its logs and counters start fresh, except between
// the rounds of a loop inside one test. Start() has to run before a test uses the manager or calls
// ExpectIdle(), as it also records the cursor depth.
class FrameExchangeMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so no test has to ask for the
        // library itself.
        if (!testing_support::UseBuiltUsbLibrary())
            GTEST_SKIP() << "the machine link library is built beside the tests";
        m_devices->add(m_machine);
    }

    // The frame for the simulated machine (id 2), connected, polling every few milliseconds.
    CMainFrame* Start(StartedFrame& s)
    {
        s.settings.createKey(SETTINGS_KEY);
        // One second lets the tests without an answer end quickly. A test whose chain must stay
        // open writes 60 after Start() and before its chain begins.
        s.settings.setNumber(SETTINGS_KEY, VALUE_CONVERT_ANSWER_SECONDS, 1);
        CMainFrame* frame = s.Start();
        if (!frame || !g_UsbManager)
            return nullptr;
        g_UsbManager->SetPollInterval(5ms);
        // Wakes the loop out of its first, long wait.
        g_UsbManager->SetOwnerAndConnect(0);
        // The connection is made while events are served, so a test may set the machine's status
        // as soon as Start() returns. A null result means no frame, no manager or no device in
        // time, and callers must check it.
        if (!ServeUntil([] { return g_UsbManager->HasDevice(); }))
            return nullptr;
        // Taken after the connection, so ExpectIdle() compares with the depth this frame settled
        // at and not with zero.
        m_cursorDepth = platform::WaitCursor::depth();
        return frame;
    }
    // Whether the machine was told this since its log had that many entries.
    bool Logged(const std::pair<BYTE, WORD>& value, std::size_t since = 0) const
    {
        // One copy of the log serves both the size check and the search, so entries added
        // meanwhile cannot upset the iterators.
        const auto values = m_machine->statusValues();
        // The size check keeps the start of the search inside the log. With three entries and
        // since = 3 the answer is false, and a fourth entry is then searched from index 3.
        return values.size() > since
            && std::find(values.begin() + std::ptrdiff_t(since), values.end(), value) != values.end();
    }
    // The machine stops asking once the frame has its block.
    void AskOnce(CMainFrame& frame)
    {
        // The status is cleared before the frame handles the request, so later polls find nothing
        // to ask for even if the chain ends at once. The handler keeps a reference to the frame
        // and belongs to that frame alone, so each newly started frame needs its own call.
        frame.setHandler(WM_CONVERT_AND_RETURN, [this, &frame](const platform::Message& m) {
            m_machine->setRemoteStatus(0, 0);
            return frame.OnConvertAndReturn(m);
        });
    }
    // Both counters add up over the machine's life. A test that asks more than once has to compare
    // with a value it took earlier.
    unsigned Fetches() const { return m_machine->requestCount(IOCTL_MACHINE_DATA_IN_ID); }
    unsigned Polls() const { return m_machine->requestCount(IOCTL_MACHINE_REMOTE_STATUS); }
    void ExpectIdle(const CMainFrame& frame) const
    {
        EXPECT_EQ(frame.GetExchangeChainKind(), 0);
        EXPECT_TRUE(frame.mainWindow().isEnabled());
        EXPECT_EQ(platform::WaitCursor::depth(), m_cursorDepth);
    }

    std::shared_ptr<machine_sim::Machine> m_machine = std::make_shared<machine_sim::Machine>();
    std::shared_ptr<machine_sim::InProcessDevices> m_devices = std::make_shared<machine_sim::InProcessDevices>();
    // Declared after m_devices because members are built in this order and the provider takes the
    // device list in its initializer.
    platform::ScopedDeviceProvider provider {m_devices};
    int m_cursorDepth = 0;
};

TEST_F(FrameExchangeMachine, TheMachinesBlockComesBackConverted)
{
    StartedFrame s("FrameExchangeReturn", MACHINE_TYPE_R5XF);
    CMainFrame* frame = Start(s);
    ASSERT_NE(frame, nullptr);
    DigitizerPeer peer;
    // The answer has 24 stitches, unlike the design sent out, so the returned block shows whether
    // the conversion result was used.
    peer.modify = [](const CXmlRecvData&) { return document_test::Svd(39, 24); };
    ASSERT_TRUE(peer.start());
    AskOnce(*frame);
    // The block is stored before the status asks for it. The manager polls every 5 ms and could
    // otherwise fetch before there is anything to fetch.
    m_machine->setDataBlock(CONVERSION_ID, Svp(150));
    m_machine->setRemoteStatus(3, 6);
    ASSERT_TRUE(ServeUntil([&] { return m_machine->dataBlock(RETURN_ID).has_value(); }));
    // The block reaches the machine before the manager's command is over, so the end of the
    // command and of the indicator is awaited separately before the idle check.
    ASSERT_TRUE(ServeUntil([&] { return !frame->IsTransferBusyShown() && !g_UsbManager->IsRunning(); }));
    EXPECT_EQ(peer.documents().size(), 1u);
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_FALSE(Logged(TRANSFER_DONE)) << "a chain that ends well does not end the transfer";
    const std::vector<BYTE> block = *m_machine->dataBlock(RETURN_ID);
    CEmbFile file(EMB_FILE_SVP);
    CEmbData read;
    ASSERT_TRUE(file.ReadMemory(block, read));
    ASSERT_EQ(file.GetEditCount(), 1);
    CEmbData converted;
    // The expected count comes from reading the same answer through the same reader, so the test
    // does not depend on how the reader counts stitches.
    CEmbFile(EMB_FILE_SVD).ReadMemory(document_test::Svd(39, 24), converted);
    converted.Recenter();
    converted.UpdateExtents();
    EXPECT_EQ(file.CreateNode(0)->GetStitchCount(), converted.GetStitchCount());
    EXPECT_EQ(file.GetHoopCode(), 39);
    ExpectIdle(*frame);
}

TEST_F(FrameExchangeMachine, AnEarlyEndTellsTheMachine)
{
    const struct {
        const char* name;
        bool peer;
    } cases[] = {{"an error answer", true}, {"no digitizing application", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a peer the pipe's wait for it passes on the virtual clock; with one, its
        // answer needs the real clock.
        platform::VirtualClock virtualClock;
        // Installed before the frame starts and declared after the virtual clock, so it is removed
        // before the clock it refers to is destroyed.
        std::optional<platform::ScopedClock> scoped;
        if (!c.peer)
            scoped.emplace(virtualClock);
        StartedFrame s("FrameExchangeReturnEnds", MACHINE_TYPE_R5XF);
        CMainFrame* frame = Start(s);
        ASSERT_NE(frame, nullptr);
        DigitizerPeer peer;
        peer.script(DigitizerPeer::Answer::Error, "Out of paper.");
        if (c.peer) {
            ASSERT_TRUE(peer.start());
        }
        // Both rounds share one machine, so the counts are taken before the request. After the
        // first round has fetched once, the second expects a total of two, and the old log entry
        // must not pass for a new one.
        const unsigned fetches = Fetches();
        const std::size_t logged = m_machine->statusValues().size();
        AskOnce(*frame);
        m_machine->setDataBlock(CONVERSION_ID, Svp(150));
        m_machine->setRemoteStatus(3, 6);
        ASSERT_TRUE(ServeUntil([&] { return Logged(TRANSFER_DONE, logged); }));
        ASSERT_TRUE(ServeUntil([&] { return frame->GetExchangeChainKind() == 0; }));
        EXPECT_EQ(Fetches(), fetches + 1);
        EXPECT_FALSE(m_machine->dataBlock(RETURN_ID).has_value());
        // The pipe's failure is shown by the frame, under the pipe's caption.
        const UINT box = c.peer ? 0 : IDS_PIPE_NOT_FOUND;
        // The box may come after the chain has ended, so it is awaited too. The empty check comes
        // first because back() needs an entry.
        ASSERT_TRUE(ServeUntil([&] { return !s.boxes.shown().empty() && s.boxes.shown().back().stringId == box; }));
        EXPECT_EQ(s.boxes.shown().back().caption, c.peer ? u"" : u"Communication Error");
        ExpectIdle(*frame);
    }
}

TEST_F(FrameExchangeMachine, TheMachineAskingAgainDuringAChainFetchesNothing)
{
    StartedFrame s("FrameExchangeKeepAsking", MACHINE_TYPE_R5XF);
    CMainFrame* frame = Start(s);
    ASSERT_NE(frame, nullptr);
    DigitizerPeer peer;
    // A peer that takes the design and stays silent holds the chain open while the machine goes on
    // asking. AskOnce() is left out here for the same reason.
    peer.script(DigitizerPeer::Answer::Nothing);
    ASSERT_TRUE(peer.start());
    m_machine->setDataBlock(CONVERSION_ID, Svp(150));
    m_machine->setRemoteStatus(3, 6);
    ASSERT_TRUE(ServeUntil([&] { return peer.documents().size() == 1; }));
    const unsigned polls = Polls();
    // Five more polls have each seen the status 3/6 by then, which gives a second fetch ample
    // chance to happen within the one second of the watchdog.
    ASSERT_TRUE(ServeUntil([&] { return Polls() >= polls + 5; }));
    EXPECT_EQ(Fetches(), 1u) << "the kept request is not fetched again while it converts";
    // Cleared before the chain ends, since a request still standing at that point could start a
    // new chain and spoil the idle check.
    m_machine->setRemoteStatus(0, 0);
    // The watchdog ends the chain that has no answer, and the machine hears of it.
    ASSERT_TRUE(ServeUntil([&] { return frame->GetExchangeChainKind() == 0; }));
    ASSERT_TRUE(ServeUntil([&] { return Logged(TRANSFER_DONE); }));
    ExpectIdle(*frame);
}

TEST_F(FrameExchangeMachine, ClosingEndsARunningChainAndTellsTheMachine)
{
    StartedFrame s("FrameExchangeClose", MACHINE_TYPE_R5XF);
    CMainFrame* frame = Start(s);
    ASSERT_NE(frame, nullptr);
    // With a minute to wait, the watchdog cannot be what ends this chain, so the log entry must
    // come from closing the window.
    s.settings.setNumber(SETTINGS_KEY, VALUE_CONVERT_ANSWER_SECONDS, 60);
    DigitizerPeer peer;
    peer.script(DigitizerPeer::Answer::Nothing);
    ASSERT_TRUE(peer.start());
    AskOnce(*frame);
    m_machine->setDataBlock(CONVERSION_ID, Svp(150));
    m_machine->setRemoteStatus(3, 6);
    ASSERT_TRUE(ServeUntil([&] { return peer.documents().size() == 1; }));
    frame->DestroyWindow();
    // Checked without serving events, so the machine has to be told before DestroyWindow()
    // returns.
    EXPECT_TRUE(Logged(TRANSFER_DONE)) << "told before the manager closed the machine";
    ExpectIdle(*frame);
}

TEST_F(FrameExchangeMachine, AConversionAskedForDuringAWriteChainIsRefused)
{
    StartedFrame s("FrameExchangeDuringWrite", MACHINE_TYPE_R5XF);
    CMainFrame* frame = Start(s);
    ASSERT_NE(frame, nullptr);
    s.settings.setNumber(SETTINGS_KEY, VALUE_CONVERT_ANSWER_SECONDS, 60);
    FakeFerrydesk fake;
    DigitizerPeer peer;
    peer.script(DigitizerPeer::Answer::Nothing);
    ASSERT_TRUE(peer.start());
    std::vector<BYTE> write = Svp(150);
    platform::sendMessage(frame->handle(), platform::Message(WM_CONVERT_AND_WRITE, 0, LPARAM(write.size()),
        platform::MessagePayload::make<std::vector<BYTE>>(write)));
    ASSERT_TRUE(ServeUntil([&] { return peer.documents().size() == 1; }));
    m_machine->setDataBlock(CONVERSION_ID, Svp(150));
    m_machine->setRemoteStatus(3, 6);
    // Here the entry reports the refusal of the machine's own request. The write chain is still
    // open at this point, as the two checks below show.
    ASSERT_TRUE(ServeUntil([&] { return Logged(TRANSFER_DONE); }));
    m_machine->setRemoteStatus(0, 0);
    EXPECT_EQ(frame->GetExchangeChainKind(), 1) << "the write chain goes on";
    EXPECT_EQ(frame->GetExchangeDesigns().size(), 1u) << "nothing appended";
    // Ends the open write chain by hand, as its peer stays silent. An ended chain must not go on
    // to the dialog.
    platform::sendMessage(frame->handle(), platform::Message(WM_CONVERT_END));
    ExpectIdle(*frame);
    EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 0);
}

TEST_F(FrameExchangeMachine, AReturnTheManagerCannotTakeEndsTheChain)
{
    StartedFrame s("FrameExchangeReturnRefused", MACHINE_TYPE_R5XF);
    CMainFrame* frame = Start(s);
    ASSERT_NE(frame, nullptr);
    {
        // A command of the manager waits for the machine's lock, so the result cannot be prepared.
        const platform::NamedLock lock("R5X_CORDHATCH_MUTEX");
        const auto hold = lock.acquire(platform::WAIT_FOREVER);
        ASSERT_TRUE(hold.has_value());
        ASSERT_TRUE(g_UsbManager->PrepareList(1, u"\\EMB"));
        ASSERT_TRUE(g_UsbManager->RunCommand(frame->handle(), false));
        // A design at 100 % needs no conversion, so the chain reaches the return step without a
        // peer and meets the busy manager there.
        std::vector<BYTE> block = Svp(100);
        platform::sendMessage(frame->handle(), platform::Message(WM_CONVERT_AND_RETURN, 0, LPARAM(block.size()),
            platform::MessagePayload::make<std::vector<BYTE>>(block)));
        ASSERT_TRUE(ServeUntil([&] { return frame->GetExchangeChainKind() == 0; }));
        ExpectIdle(*frame);
    }
    // Awaited after the scope has released the lock, which frees the manager's blocked command and
    // the way to the machine.
    ASSERT_TRUE(ServeUntil([&] { return Logged(TRANSFER_DONE); }));
    EXPECT_FALSE(m_machine->dataBlock(RETURN_ID).has_value());
}

TEST_F(FrameExchangeMachine, WriteADesignIsRefusedWhileTheManagerRunsACommand)
{
    StartedFrame s("FrameExchangeBusyWrite", MACHINE_TYPE_R5XF);
    CMainFrame* frame = Start(s);
    ASSERT_NE(frame, nullptr);
    FakeFerrydesk fake;
    ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    // A reference to the live record, so the later checks see the calls made after this line.
    const FixtureFerrydeskCall& errors = fake.Call(FIXTURE_SHOW_ERROR_MESSAGE);
    {
        // The command waits for the machine's lock, so it is still running at the write.
        const platform::NamedLock lock("R5X_CORDHATCH_MUTEX");
        const auto hold = lock.acquire(platform::WAIT_FOREVER);
        ASSERT_TRUE(hold.has_value());
        ASSERT_TRUE(g_UsbManager->PrepareList(1, u"\\EMB"));
        ASSERT_TRUE(g_UsbManager->RunCommand(frame->handle(), true));
        s.app.GetDocumentApplication()->runCommand(ID_WRITE_DESIGN);
        EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 0);
        ASSERT_EQ(errors.calls, 1);
        EXPECT_EQ(errors.code, MACHINE_LINK_BUSY);
    }
    // The command's end reaches the frame, which takes the indicator down.
    ASSERT_TRUE(ServeUntil([&] { return !g_UsbManager->IsRunning() && !frame->IsTransferBusyShown(); }));
    // The same command now passes, which shows that the refusal came from the running command and
    // not from the document. The error count stays at one.
    s.app.GetDocumentApplication()->runCommand(ID_WRITE_DESIGN);
    EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 1);
    EXPECT_EQ(errors.calls, 1);
}

} // namespace
