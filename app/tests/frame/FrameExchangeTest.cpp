// The design exchange chain of the main frame with the digitizing application's stand-in on
// the test's pipes and the fixture transfer dialogs: the write chain end to end, its early
// ends, the files the application names, and the transfer indicator.

#include "frame/FrameFixture.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "desktop/DocumentApplication.h"
#include "desktop/OpenUrl.h"
#include "desktop/WaitCursor.h"
#include "model/exchange/InputPipe.h"
#include "model/exchange/XmlMessage.h"
#include "model/files/EmbFile.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "model/workers/CommunicationThread.h"
#include "resources/StringIds.h"
#include "settings/SettingsKeys.h"
#include "system/MessageWindow.h"
#include "system/Paths.h"
#include "system/Utf16.h"

#include "app/tests/document/DocumentFixtures.h"
#include "testing/DigitizerPeer.h"
#include "testing/FileBytes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using frame_test::FakeFerrydesk;
using frame_test::ShownIds;
using frame_test::StartedFrame;
using testing_support::DigitizerPeer;

// Runs the window thread until done() holds; false after a few seconds.
bool ServeUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Messages to the frame are delivered here, on the test's own thread. The condition is
        // tested before each turn, so one that already holds costs no event.
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Gives late messages a chance to arrive where a test expects that nothing more happens. Several
// turns are used because handling one message can post another, which may need the next turn.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A design of the fixture svd with this many stitches, centred, at a scale.
std::unique_ptr<CEmbData> Design(int scale, int stitches = 10)
{
    auto design = std::make_unique<CEmbData>();
    CEmbFile(EMB_FILE_SVD).ReadMemory(document_test::Svd(39, stitches), *design);
    // Centring and scaling come before the extents are updated, so the extents belong to the final
    // size. The stitches themselves are those of the fixture file, whatever the scale.
    design->Recenter();
    design->SetScale(scale);
    design->UpdateExtents();
    return design;
}

// A svp design file of designs at these scales, as Write a Design makes it.
std::vector<BYTE> Svp(const std::vector<int>& scales, int stitches = 10)
{
    // This vector owns the designs and the next one borrows them. Each design has its own
    // allocation, so the borrowed pointers stay valid when the vector grows.
    std::vector<std::unique_ptr<CEmbData>> designs;
    std::vector<const CEmbNode*> nodes;
    for (const int scale : scales) {
        designs.push_back(Design(scale, stitches));
        nodes.push_back(designs.back().get());
    }
    CEmbData flat;
    CEmbConvert().Convert(flat, nodes);
    CEmbFile file(EMB_FILE_SVP);
    file.SetHoopCode(39);
    std::vector<BYTE> bytes;
    // Takes both the flattened stitches and the single nodes, so that designs at {100, 150} can be
    // read back as two edits and not as one.
    file.WriteDesign(bytes, flat, nodes);
    return bytes;
}

// Turns a recorded pipe message into UTF-8 so that it can be searched with plain strings. The
// first two bytes are skipped, and an input no longer than that gives an empty string.
std::string Utf8Of(const std::vector<std::uint8_t>& utf16)
{
    std::u16string text;
    // Two bytes make one unit, low byte first: 0x41 followed by 0x00 gives the letter A. The bound
    // i + 1 drops a single byte left over at the end.
    for (std::size_t i = 2; i + 1 < utf16.size(); i += 2)
        text.push_back(char16_t(utf16[i] | utf16[i + 1] << 8));
    return platform::utf16ToUtf8(text);
}

// A started frame together with the state it had before the chain, so that the checks measure what
// the chain changed. Each test must check frame before using it, because a constructor cannot hold
// a fatal assertion.
struct ExchangeFrame : StartedFrame {
    explicit ExchangeFrame(const char* folder) : StartedFrame(folder)
    {
        frame = Start();
        // Starting the frame may show boxes of its own. The number is kept so that Shown() can
        // leave them out.
        startBoxes = boxes.shown().size();
        cursorDepth = platform::WaitCursor::depth();
    }
    std::vector<UINT> Shown() const
    {
        std::vector<UINT> ids = ShownIds(boxes);
        // Drops the boxes from the start: with two of them and the ids {a, b, c}, only c remains.
        // The minimum keeps the erased range inside the vector when the list is shorter than
        // expected.
        ids.erase(ids.begin(), ids.begin() + std::ptrdiff_t(std::min(startBoxes, ids.size())));
        return ids;
    }
    void Write(std::vector<BYTE> bytes) const
    {
        // Read before the bytes are moved into the payload, since the vector's size can no longer
        // be relied on after the move.
        const auto size = LPARAM(bytes.size());
        platform::sendMessage(frame->handle(), platform::Message(WM_CONVERT_AND_WRITE, 0, size,
            platform::MessagePayload::make<std::vector<BYTE>>(std::move(bytes))));
    }
    bool AwaitChainEnd() const
    {
        // Kind 0 means that no chain runs, so this returns true at once if none was started. It is
        // meant to follow Write(), which has delivered its message by the time it returns.
        return ServeUntil([this] { return frame->GetExchangeChainKind() == 0; });
    }
    // Whatever path a chain takes, it leaves the window usable and the cursor as it found it.
    void ExpectIdle() const
    {
        EXPECT_EQ(frame->GetExchangeChainKind(), 0);
        EXPECT_TRUE(frame->mainWindow().isEnabled());
        EXPECT_EQ(platform::WaitCursor::depth(), cursorDepth);
        // The designs and file names of a finished chain must be gone as well, or the next chain
        // would start with them.
        EXPECT_TRUE(frame->GetExchangeDesigns().empty());
        EXPECT_TRUE(frame->GetExchangeFiles().empty());
    }
    CMainFrame* frame = nullptr;
    std::size_t startBoxes = 0;
    int cursorDepth = 0;
};

TEST(FrameExchange, AWriteChainConvertsTheScaledDesignAndWritesTheResult)
{
    ExchangeFrame s("FrameExchangeWrite");
    ASSERT_NE(s.frame, nullptr);
    FakeFerrydesk fake;
    DigitizerPeer peer;
    // The converted design is told apart by its stitches.
    peer.modify = [](const CXmlRecvData&) { return document_test::Svd(39, 24); };
    ASSERT_TRUE(peer.start());
    // The design in the middle is the one that needs conversion. Its neighbours at 100 % show that
    // the order is kept and that full-size designs pass unchanged.
    for (const int scale : {100, 150, 100}) {
        ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
        s.Document().GetNodeList().GetNodes().back()->SetScale(scale);
    }
    // The dialog's file name comes from the title with its extension replaced, so rose.svd+ is
    // expected there as rose.svp.
    s.Document().setTitle(u"rose.svd+");
    // Answers the question about keeping the density, which is the one box this chain may show.
    // The last check of the test confirms that it was asked.
    s.boxes.answer(platform::ANSWER_YES);
    s.app.GetDocumentApplication()->runCommand(ID_WRITE_DESIGN);
    // No event has been served since the command, so the chain and the disabled window must be in
    // place as soon as the command returns.
    EXPECT_EQ(s.frame->GetExchangeChainKind(), 1);
    EXPECT_FALSE(s.frame->mainWindow().isEnabled()) << "no editing while the chain runs";
    EXPECT_EQ(platform::WaitCursor::depth(), s.cursorDepth + 1);

    const FixtureFerrydeskCall& call = fake.Call(FIXTURE_WRITE_SEND_DIALOG);
    ASSERT_TRUE(ServeUntil([&] { return call.calls == 1; }));
    // The dialog has just been called, and by then the chain must already have given back the
    // window and the cursor.
    s.ExpectIdle();
    const auto documents = peer.documents();
    ASSERT_EQ(documents.size(), 1u) << "only the scaled design goes out";
    const std::string xml = Utf8Of(documents[0]);
    // The number in the name follows the design's place among all three and not among the
    // converted ones, so the second design is M_002. Its 150 % appears in the message as 1.50.
    const std::string expectedName = (s.frame->GetExchangeFolder() / "M_002.svd").string();
    EXPECT_NE(xml.find("name=\"" + expectedName + "\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("scale=\"1.50\""), std::string::npos) << xml;

    EXPECT_EQ(std::u16string(call.fileName), u"rose.svp");
    EXPECT_EQ(call.folderBytes, 0u);
    EXPECT_EQ(call.folderIn[0], 0);
    EXPECT_EQ(call.mode, 2);
    EXPECT_EQ(call.parent, s.frame->handle());
    EXPECT_EQ(call.offerReadyToSew, 1);
    CEmbFile file(EMB_FILE_SVP);
    CEmbData read;
    ASSERT_TRUE(file.ReadMemory(std::span(call.data, call.size), read));
    ASSERT_EQ(file.GetEditCount(), 3);
    const int plain = Design(100)->GetStitchCount();
    // The converted design in the middle is expected with the count of the 24-stitch answer, the
    // others with that of the 10-stitch design. The assertion below makes sure that the two counts
    // differ, as the comparison would prove nothing otherwise.
    const std::vector<int> stitches = {plain, Design(100, 24)->GetStitchCount(), plain};
    ASSERT_NE(stitches[0], stitches[1]);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto node = file.CreateNode(i);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetStitchCount(), stitches[std::size_t(i)]);
        EXPECT_EQ(node->GetScale(), 100) << "the converted design keeps its size at 100 %";
    }
    EXPECT_EQ(file.GetHoopCode(), s.Document().GetHoopCode());
    EXPECT_TRUE(s.Shown() == std::vector<UINT> {IDS_RESIZE_KEEP_DENSITY});
}

TEST(FrameExchange, DesignsAtFullSizeGoStraightToTheDialog)
{
    ExchangeFrame s("FrameExchangeFull");
    ASSERT_NE(s.frame, nullptr);
    FakeFerrydesk fake;
    DigitizerPeer peer;
    // The peer is started although no design should reach it. Without a listening peer, an empty
    // list of documents would say nothing about what the frame tried to send.
    ASSERT_TRUE(peer.start());
    const std::vector<BYTE> svp = Svp({100, 100});
    s.Write(svp);
    ASSERT_TRUE(s.AwaitChainEnd());
    EXPECT_TRUE(peer.documents().empty());
    EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 1);
    s.ExpectIdle();
}

TEST(FrameExchange, ASentAnswerInsertsItsDesignAndTheChainGoesOn)
{
    ExchangeFrame s("FrameExchangeSent");
    ASSERT_NE(s.frame, nullptr);
    FakeFerrydesk fake;
    DigitizerPeer peer;
    peer.script(DigitizerPeer::Answer::Sent);
    ASSERT_TRUE(peer.start());
    // Counted before the chain so that the check below measures the one design that the answer
    // inserts into the document.
    const int before = s.Document().GetNodeList().GetCount();
    s.Write(Svp({150}));
    // The dialog still comes after a Sent answer, so that answer settles the design and does not
    // end the chain.
    ASSERT_TRUE(ServeUntil([&] { return fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls == 1; }));
    EXPECT_EQ(s.Document().GetNodeList().GetCount(), before + 1);
    EXPECT_TRUE(s.Document().isModified());
    s.ExpectIdle();
}

TEST(FrameExchange, AChainThatCannotFinishEndsAndGivesTheWindowBack)
{
    // Each row makes the chain fail at a different step and names the single box that may follow.
    // The last row fails on its 200001 stitches with a design at 100 %, so no conversion is
    // involved.
    const struct {
        const char* name;
        std::vector<int> scales;
        int stitches;
        DigitizerPeer::Answer answer;
        std::string error;
        bool stopServer;
        UINT box; // the one box shown; 0 for the application's own text
        std::u16string caption;
    } cases[] = {
        {"the density error", {150}, 10, DigitizerPeer::Answer::Error,
            "Conversion failed. Return code: ERROR_INVALID_DESIGN_EXTENTS_STITCH", false, IDS_CONVERT_DENSITY_FAILED,
            u""},
        {"another error", {150}, 10, DigitizerPeer::Answer::Error, "Out of paper.", false, 0, u""},
        {"no answer", {150}, 10, DigitizerPeer::Answer::Nothing, "", false, IDS_DIGITIZER_NO_ANSWER,
            u"Communication Error"},
        {"no server for the answer", {150}, 10, DigitizerPeer::Answer::Modified, "", true, IDS_PIPE_NOT_FOUND + 2,
            u"Communication Error"},
        {"too many stitches", {100}, 200001, DigitizerPeer::Answer::Modified, "", false, IDS_TOO_MANY_STITCHES,
            u"Confirm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeFrame s("FrameExchangeEarlyEnd");
        ASSERT_NE(s.frame, nullptr);
        s.settings.createKey(SETTINGS_KEY);
        // Keeps the row without an answer short, as the chain there ends when this time has run
        // out.
        s.settings.setNumber(SETTINGS_KEY, VALUE_CONVERT_ANSWER_SECONDS, 1);
        FakeFerrydesk fake;
        DigitizerPeer peer;
        peer.script(c.answer, c.error);
        ASSERT_TRUE(peer.start());
        // Stopped after the frame has started its server and before the chain begins, so the chain
        // finds no way for an answer to come back.
        if (c.stopServer)
            g_InputPipe.Stop();
        // Stays true only if the window was enabled at each box. One box shown over the disabled
        // window turns it false for the rest of the round.
        bool answerable = true;
        s.boxes.setShowListener(
            [&](const platform::MessageBoxRequest&) { answerable &= s.frame->mainWindow().isEnabled(); });
        s.Write(Svp(c.scales, c.stitches));
        ASSERT_TRUE(s.AwaitChainEnd());
        // A second box or a late dialog would turn up in these turns, before the counts are
        // checked.
        Settle();
        EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 0);
        // Fatal on a mismatch because the next line takes the last box, which has to exist.
        ASSERT_EQ(s.Shown(), std::vector<UINT> {c.box});
        const auto& box = s.boxes.shown().back();
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_TRUE(answerable) << "a box over the disabled window could not be answered";
        if (c.box == 0) {
            EXPECT_EQ(box.text, u"Out of paper.");
        }
        if (c.stopServer) {
            EXPECT_TRUE(peer.documents().empty()) << "nothing goes out that could not come back";
        }
        s.ExpectIdle();
    }
}

TEST(FrameExchange, ASecondStartWhileAChainRunsIsDropped)
{
    ExchangeFrame s("FrameExchangeTwice");
    ASSERT_NE(s.frame, nullptr);
    FakeFerrydesk fake;
    DigitizerPeer peer;
    ASSERT_TRUE(peer.start());
    // Both starts are sent before any event is served, so the second one meets the first chain
    // still running. Appending it would give two conversions and four edits instead of one and
    // two.
    s.Write(Svp({150, 100}));
    s.Write(Svp({150, 100}));
    ASSERT_TRUE(ServeUntil([&] { return fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls == 1; }));
    // Leaves time for a second conversion or dialog to show itself before the counts are read.
    Settle();
    EXPECT_EQ(peer.documents().size(), 1u) << "converted once";
    CEmbFile file(EMB_FILE_SVP);
    CEmbData read;
    const FixtureFerrydeskCall& call = fake.Call(FIXTURE_WRITE_SEND_DIALOG);
    ASSERT_TRUE(file.ReadMemory(std::span(call.data, call.size), read));
    EXPECT_EQ(file.GetEditCount(), 2) << "written once";
    s.ExpectIdle();
}

TEST(FrameExchange, OnlyRegularFilesDirectlyInTheExchangeFolderAreDeleted)
{
    ExchangeFrame s("FrameExchangeFiles");
    ASSERT_NE(s.frame, nullptr);
    FakeFerrydesk fake;
    const std::filesystem::path folder = s.frame->GetExchangeFolder();
    ASSERT_FALSE(folder.empty());
    // One file lies outside the exchange folder and the other is reached through a link inside it.
    // The same known text in both shows afterwards whether either was deleted or overwritten.
    const std::filesystem::path outside = platform::processPaths().temporary / "canary.svd";
    const std::filesystem::path target = platform::processPaths().temporary / "target.svd";
    for (const auto& canary : {outside, target})
        std::ofstream(canary) << "canary";
    const std::filesystem::path link = folder / "link.svd";
    std::filesystem::create_symlink(target, link);
    const std::filesystem::path inside = folder / "M_003.svd";
    // The application answers the three designs under these names and leaves the last behind.
    const std::vector<std::filesystem::path> names = {outside, link, inside};
    DigitizerPeer peer;
    int answered = 0;
    peer.answerName = [&](const CXmlRecvData&) { return names[std::size_t(answered++)].u16string(); };
    peer.leaveFile = [&](const std::u16string& name, const std::vector<std::uint8_t>& bytes) {
        // The peer writes a file under the last name alone, so the frame has one regular file in
        // its folder to delete and the other names stay as the test made them.
        if (std::filesystem::path(name) == inside)
            testing_support::writeBytes(inside, bytes);
    };
    ASSERT_TRUE(peer.start());
    s.Write(Svp({150, 150, 150}));
    ASSERT_TRUE(s.AwaitChainEnd());
    EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 1);
    EXPECT_FALSE(std::filesystem::exists(inside));
    // Looks at the link itself and does not follow it. Checking the target alone would miss a link
    // that had been removed.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    for (const auto& canary : {outside, target})
        EXPECT_EQ(testing_support::readBytes(canary), (std::vector<std::uint8_t> {'c', 'a', 'n', 'a', 'r', 'y'}));
    s.ExpectIdle();
}

TEST(FrameExchange, AnAnswerWithoutAChainChangesNothing)
{
    ExchangeFrame s("FrameExchangeNoChain");
    ASSERT_NE(s.frame, nullptr);
    ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    // The answer has 30 stitches and the document's design 10, so the stitch count would give away
    // an answer that was applied after all.
    const std::vector<BYTE> svd = document_test::Svd(39, 30);
    const CXmlRecvData design(svd, (s.frame->GetExchangeFolder() / "M_001.svd").u16string(), true, true);
    // The record is built by hand and sent straight to the window, so the frame gets a well-formed
    // answer that no chain is waiting for.
    auto record = std::make_shared<tagPipeReceived>();
    record->data = DigitizerPeer().answerFor({&design}, DigitizerPeer::Answer::Modified, {});
    record->length = int(record->data.size());
    platform::sendMessage(
        s.frame->handle(), platform::Message(WM_PIPE_RECEIVED, 0, 0, platform::MessagePayload(record)));
    Settle();
    ASSERT_EQ(s.Document().GetNodeList().GetCount(), 1);
    EXPECT_EQ(s.Document().GetNodeList().GetNodes()[0]->GetStitchCount(), Design(100)->GetStitchCount());
    s.ExpectIdle();
    // An end without a chain must also change nothing. It must not enable, free or restore
    // anything a second time.
    platform::sendMessage(s.frame->handle(), platform::Message(WM_CONVERT_END));
    s.ExpectIdle();
}

TEST(FrameExchange, TheTransferIndicatorComesOnceAndGoesWhole)
{
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow);
        ExchangeFrame s("FrameExchangeBusy");
        ASSERT_NE(s.frame, nullptr);
        platform::StatusBar& bar = s.frame->GetStatusBar();
        // The measured width decides whether the progress element fits beside the text. At 19 it
        // is left out, and at 500 it appears with a width of 200.
        if (narrow)
            bar.setMeasure([](const platform::StatusBar&, int) { return 19; });
        else
            bar.setMeasure([](const platform::StatusBar&, int) { return 500; });
        // Taken before the first On, so one or two elements are expected on top of it, and exactly
        // this number again after the Off.
        const std::size_t elements = bar.elements().size();
        // The second round shows that an indicator that was taken down can come back in full.
        for (int round = 0; round < 2; ++round) {
            // On is sent twice and Off once. The indicator is a state and not a count, so the
            // single Off below must clear it, and the cursor depth rises by one and not by two.
            for (int on = 0; on < 2; ++on)
                platform::sendMessage(s.frame->handle(), platform::Message(WM_MACHINE_BUSY, 1));
            ASSERT_NE(bar.find(ID_STATUS_TRANSFER), nullptr);
            EXPECT_EQ(bar.text(ID_STATUS_TRANSFER), u"Transferring the data.");
            const platform::StatusElement* progress = bar.find(ID_STATUS_PROGRESS);
            EXPECT_EQ(bar.elements().size(), elements + (narrow ? 1 : 2)) << "a second On adds nothing";
            if (narrow) {
                EXPECT_EQ(progress, nullptr);
            } else {
                ASSERT_NE(progress, nullptr);
                EXPECT_EQ(progress->width, 200);
                EXPECT_EQ(progress->height, 22);
                EXPECT_TRUE(progress->infinite);
            }
            EXPECT_EQ(platform::WaitCursor::depth(), s.cursorDepth + 1);
            platform::sendMessage(s.frame->handle(), platform::Message(WM_MACHINE_BUSY, 0));
            EXPECT_EQ(bar.elements().size(), elements);
            EXPECT_EQ(platform::WaitCursor::depth(), s.cursorDepth);
        }
    }
}

TEST(FrameExchange, TheCursorWaitsWhileATransferIsShownOrAChainRuns)
{
    const struct {
        bool busy;
        int chain;
        platform::CursorShape shape;
    } cases[] = {{false, 0, platform::CursorShape::Arrow}, {true, 0, platform::CursorShape::Wait},
        {false, 2, platform::CursorShape::Wait}};
    for (const auto& c : cases) {
        // Gives each case its own number in the trace, with the cursor shape in the tens and the
        // chain kind in the last digit.
        SCOPED_TRACE(int(c.shape) * 10 + c.chain);
        ExchangeFrame s("FrameExchangeCursor");
        ASSERT_NE(s.frame, nullptr);
        platform::sendMessage(s.frame->handle(), platform::Message(WM_MACHINE_BUSY, c.busy ? 1 : 0));
        // Sets the kind directly, so the cursor is tested without a chain behind it, and the test
        // has to reset the kind itself before the frame goes.
        s.frame->SetExchangeChainKind(c.chain);
        QWidget& widget = s.frame->widget();
        const QPointF point(5, 5);
        // The cursor is checked after a mouse move over the frame, so one is sent to the widget
        // directly and no real pointer is needed.
        QMouseEvent move(
            QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
        EXPECT_EQ(s.frame->cursor().shape, c.shape);
        s.frame->SetExchangeChainKind(0);
        platform::sendMessage(s.frame->handle(), platform::Message(WM_MACHINE_BUSY, 0));
    }
}

TEST(FrameExchange, AFinishedCommandEndsTheIndicatorAndShowsItsFailure)
{
    // A cancelled command leaves the indicator up and reports nothing. Success takes it down in
    // silence, and the other code takes it down and is passed on to the error message.
    const struct {
        int result;
        bool indicatorStays;
        int errorCalls;
    } cases[] = {{COMM_CANCELLED, true, 0}, {COMM_OK, false, 0}, {0x8011, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        ExchangeFrame s("FrameExchangeFinished");
        ASSERT_NE(s.frame, nullptr);
        FakeFerrydesk fake;
        platform::sendMessage(s.frame->handle(), platform::Message(WM_MACHINE_BUSY, 1));
        platform::sendMessage(s.frame->handle(), platform::Message(WM_COMM_FINISHED, WPARAM(c.result)));
        // The checks come after a few turns of the loop, so an error message that is posted rather
        // than shown at once is counted as well.
        Settle();
        EXPECT_EQ(s.frame->IsTransferBusyShown(), c.indicatorStays);
        const FixtureFerrydeskCall& error = fake.Call(FIXTURE_SHOW_ERROR_MESSAGE);
        ASSERT_EQ(error.calls, c.errorCalls);
        if (c.errorCalls) {
            EXPECT_EQ(error.code, c.result);
            EXPECT_EQ(error.parent, s.frame->handle());
        }
        // In the cancelled case the indicator is still up here, and this Off takes it down before
        // the frame is destroyed.
        platform::sendMessage(s.frame->handle(), platform::Message(WM_MACHINE_BUSY, 0));
    }
}

TEST(FrameExchange, TheShopCommandOpensTheAddressOfTheSettings)
{
    ExchangeFrame s("FrameExchangeShop");
    ASSERT_NE(s.frame, nullptr);
    // Collects the addresses that the command opens, so the test can compare them. It has to exist
    // before the first command runs.
    platform::ScriptedUrls urls;
    s.app.GetDocumentApplication()->runCommand(ID_OPEN_DESIGN_SHOP);
    EXPECT_TRUE(urls.opened().empty()) << "no address, no page";
    // The first run had no address in the settings. The same frame then finds the new one without
    // a restart, so the address is read when the command runs.
    s.settings.createKey(SETTINGS_KEY);
    s.settings.setText(SETTINGS_KEY, VALUE_DESIGN_SHOP_ADDRESS, u"https://shop.example/designs");
    s.app.GetDocumentApplication()->runCommand(ID_OPEN_DESIGN_SHOP);
    // Compares the whole list, so the first command must have added nothing and the second exactly
    // one entry.
    EXPECT_EQ(urls.opened(), std::vector<std::u16string> {u"https://shop.example/designs"});
}

} // namespace
