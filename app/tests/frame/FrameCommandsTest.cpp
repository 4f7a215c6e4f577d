/*
 * Runs the frame's commands in a started program and checks what they do to the document, the
 * ribbon, the message boxes and the fake libraries. CommandFrame starts the program and sends
 * commands through the document application, as the ribbon would. Shown leaves out boxes from
 * start-up, so a test sees just those its own commands caused. FakeFerrydesk records the library
 * calls and can script their answers. Work that arrives by posted messages, such as inserted
 * lettering, is finished only after Settle, which must come before the checks.
 */
#include "frame/FrameFixture.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "desktop/ApplicationPrinter.h"
#include "desktop/DialogRunner.h"
#include "desktop/DocumentApplication.h"
#include "desktop/KeyCodes.h"
#include "desktop/PrintCommands.h"
#include "desktop/PrintPreview.h"
#include "desktop/Ribbon.h"
#include "desktop/Window.h"
#include "libraries/FerrydeskBinding.h"
#include "lists/DesignListPane.h"
#include "model/edit/EmbCtrl.h"
#include "model/exchange/InputPipe.h"
#include "model/files/EmbFile.h"
#include "model/files/FileType.h"
#include "model/lettering/EmbCompData.h"
#include "monogram/EmbLetter.h"
#include "monogram/InsertLettering.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/EmbData.h"
#include "model/undo/Record.h"
#include "resources/StringIds.h"
#include "system/DynamicLibrary.h"
#include "system/MessageWindow.h"
#include "system/Utf16.h"
#include "usb/UsbManager.h"
#include "view/HemlarkView.h"

#include "app/tests/document/DocumentFixtures.h"
#include "app/tests/monogram/LetterFixture.h"
#include "edit/EditFixture.h"
#include "lettering/EmbCompDataFixture.h"
#include "testing/DigitizerPeer.h"
#include "testing/TestFolders.h"
#include "testing/libraries/FixtureFerrydesk.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace {

using frame_test::ShownIds;
using frame_test::FakeFerrydesk;
using frame_test::StartedFrame;

// Makes three passes, because handling one posted message may post another. Checks that depend on
// posted work come after it.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A design of count stitches (moves of one unit to and fro) in blocks colour blocks.
template <class Data = CEmbData>
std::unique_ptr<Data> Zigzag(int count, int blocks = 1)
{
    auto data = std::make_unique<Data>();
    data->AllocLayers(blocks);
    for (int i = 0; i < blocks; ++i)
        data->Layers()[std::size_t(i)].m_paletteIndex = 1;
    const std::vector<std::uint16_t> words = document_test::Stitches(count);
    // Sized from the word list and not from count, because the copy below writes exactly
    // words.size() entries.
    data->AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data->Words().begin());
    // Comes last, when both the layers and the stitch words are in place.
    data->Validate();
    return data;
}

// A started program with shortcuts for the tests. frame stays null when the start fails, so tests
// assert it before anything else.
struct CommandFrame : StartedFrame {
    explicit CommandFrame(const char* folder, DWORD machineType = 5) : StartedFrame(folder, machineType)
    {
        frame = Start();
        // Counted after Start, so that boxes from start-up fall below this mark.
        startBoxes = boxes.shown().size();
    }
    // The boxes shown since start-up (which may tell of a missing machine link).
    std::vector<UINT> Shown() const
    {
        std::vector<UINT> ids = ShownIds(boxes);
        // Drops the start-up boxes from the front: with one at start-up and two later, the two
        // later ones remain. The min keeps the erase inside the list.
        ids.erase(ids.begin(), ids.begin() + std::ptrdiff_t(std::min(startBoxes, ids.size())));
        return ids;
    }
    // Also the index in boxes.shown() of the first box a test causes; the icon checks read it that
    // way.
    std::size_t startBoxes = 0;
    void Run(UINT id) { app.GetDocumentApplication()->runCommand(id); }
    CEmbCtrl& Nodes() const { return Document().GetNodeList(); }
    // Marks the nodes directly and sends no command, so it adds no undo step of its own.
    void SelectAll() const
    {
        for (const auto& node : Nodes().GetNodes())
            node->SetSelected(true);
    }
    CMainFrame* frame = nullptr;
};

TEST(FrameCommands, CornerTakesThreeTimesTheSelectionWithinFiftyDesigns)
{
    // Corner adds three copies of each selected design, one for each remaining corner. Twelve
    // become 48, which fits the limit of 50; thirteen would become 52 and are refused.
    for (const int count : {13, 12}) {
        SCOPED_TRACE(count);
        CommandFrame s("FrameCorner");
        ASSERT_NE(s.frame, nullptr);
        for (int i = 0; i < count; ++i)
            s.Nodes().AppendNode(edit_fixture::Square(20));
        s.SelectAll();
        s.Run(ID_DATA_ARRANGE_CORNER);
        if (count == 13) {
            EXPECT_EQ(s.Shown(), (std::vector<UINT> {IDS_TOO_MANY_PATTERNS}));
            // A refusal must leave everything as it was: no partial copies and no modified mark.
            EXPECT_EQ(s.Nodes().GetCount(), 13);
            EXPECT_FALSE(s.Document().isModified());
        } else {
            EXPECT_TRUE(s.Shown().empty());
            EXPECT_EQ(s.Nodes().GetCount(), 48);
            EXPECT_TRUE(s.Document().isModified());
        }
    }
}

TEST(FrameCommands, CopyRefusesWhatWouldBreakALimit)
{
    // Copying doubles the design, and the limits hold for the total. Twice 100001 stitches is
    // 200002, over 200000, while twice 99990 is 199980. Twice 101 blocks is 202, over 200, while
    // twice 100 lands exactly on the limit and is allowed.
    const struct {
        int stitches;
        int blocks;
        UINT message;
    } cases[] = {{100001, 1, IDS_TOO_MANY_STITCHES}, {10, 101, IDS_TOO_MANY_LAYERS}, {99990, 1, 0}, {10, 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CommandFrame s("FrameCopy");
        ASSERT_NE(s.frame, nullptr);
        // The stitches column matters only for rows of one block; the others are built from their
        // block count alone.
        ASSERT_TRUE(s.Document().AddPatterns(
            c.blocks > 1 ? document_test::SvdOfBlocks(c.blocks) : document_test::Svd(39, c.stitches), EMB_FILE_SVD));
        s.SelectAll();
        s.Run(ID_DATA_COPY);
        // A message of 0 stands for success: no box, and two designs where there was one.
        EXPECT_EQ(s.Shown(), c.message ? std::vector<UINT> {c.message} : std::vector<UINT> {});
        EXPECT_EQ(s.Nodes().GetCount(), c.message ? 1 : 2);
    }
}

TEST(FrameCommands, ResizeAndRotateBoxesApplyOnlyIntegers)
{
    CommandFrame s("FrameBoxes");
    ASSERT_NE(s.frame, nullptr);
    s.Nodes().AppendNode(edit_fixture::Square(20));
    s.SelectAll();
    CEmbNode& node = *s.Nodes().GetNodes()[0];
    platform::RibbonElement& size = *s.frame->GetRibbon().find(ID_MODIFY_SIZE);
    platform::RibbonElement& rotate = *s.frame->GetRibbon().find(ID_MODIFY_ROTATE);

    size.setEditText(u"150");
    s.Run(ID_MODIFY_SIZE);
    EXPECT_EQ(node.GetScale(), 120);
    // The command writes the clamped value back, so the box shows what was applied: 150 was typed,
    // 120 is the scale.
    EXPECT_EQ(size.editText(), u"120");
    EXPECT_TRUE(s.Document().isModified());
    rotate.setEditText(u"-30");
    s.Run(ID_MODIFY_ROTATE);
    EXPECT_EQ(node.GetAngle(), 330);
    EXPECT_EQ(rotate.editText(), u"330");

    // Taken after both successful changes, so the check at the end shows that refused texts add no
    // undo step.
    const int steps = s.Document().GetRecords().GetCount();
    // Neither text can be read as a number, so the design keeps its values and the box gets the
    // last applied ones back.
    for (const char16_t* text : {u"abc", u""}) {
        size.setEditText(text);
        s.Run(ID_MODIFY_SIZE);
        rotate.setEditText(text);
        s.Run(ID_MODIFY_ROTATE);
        EXPECT_EQ(node.GetScale(), 120);
        EXPECT_EQ(node.GetAngle(), 330);
        EXPECT_EQ(size.editText(), u"120");
        EXPECT_EQ(rotate.editText(), u"330");
    }
    EXPECT_EQ(s.Document().GetRecords().GetCount(), steps);
}

TEST(FrameCommands, ArcAndSpacingMarkTheDocumentModified)
{
    // The fixture's lettering is at its tightest spacing: only Loose changes it.
    for (const UINT id : {ID_MODIFY_ARC_PLUS, ID_MODIFY_ARC_MINUS, ID_MODIFY_SPACE_PLUS}) {
        SCOPED_TRACE(id);
        CommandFrame s("FrameArc");
        ASSERT_NE(s.frame, nullptr);
        s.Nodes().AppendNode(comp_data_test::ExpandedText(2));
        s.SelectAll();
        // Clears the mark after the setup, so that only the command under test can set it again.
        s.Document().setModified(false);
        const int steps = s.Document().GetRecords().GetCount();
        s.Run(id);
        EXPECT_TRUE(s.Document().isModified());
        // Exactly one undo step is added. Records count from 0, so with steps records before, the
        // new one sits at index steps.
        ASSERT_EQ(s.Document().GetRecords().GetCount(), steps + 1);
        EXPECT_EQ(s.Document().GetRecords().GetRecord(steps)->GetKind(), RECORD_ARC_SPACING);
    }
}

TEST(FrameCommands, DeleteUndoAndRedoWithTheDesignListShown)
{
    CommandFrame s("FrameDelete");
    ASSERT_NE(s.frame, nullptr);
    CHemlarkDoc& doc = s.Document();
    ASSERT_TRUE(doc.AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    ASSERT_TRUE(doc.AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    // The first undo has to bring back both designs, so the state holding both is recorded before
    // anything is deleted.
    doc.GetRecords().Add(RECORD_ADD);
    s.frame->ShowDesignList(true);
    Settle();
    // With one of the two designs selected, the first Delete removes just that one.
    s.Nodes().ClearSelection();
    s.Nodes().GetNodes()[0]->SetSelected(true);
    // The list's rows follow the nodes at each step (its rows point at them).
    const struct {
        // Follows the count from two designs: delete leaves one, undo gives two, redo one, delete
        // all none, and the last undo returns to the one before it.
        UINT id;
        int count;
    } steps[] = {{ID_DATA_DELETE, 1}, {ID_DATA_UNDO, 2}, {ID_DATA_REDO, 1}, {ID_DATA_DELETE_ALL, 0}, {ID_DATA_UNDO, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        s.Run(step.id);
        Settle();
        EXPECT_EQ(s.Nodes().GetCount(), step.count);
        EXPECT_EQ(s.frame->GetDesignListCtrl()->model().rowCount(), step.count);
    }
}

TEST(FrameCommands, DeletingTheLastDesignDropsThePicture)
{
    CommandFrame s("FrameDeletePicture");
    ASSERT_NE(s.frame, nullptr);
    CHemlarkDoc& doc = s.Document();
    ASSERT_TRUE(doc.AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    // Three arbitrary bytes are enough, since the test only asks whether the picture is still
    // there.
    doc.SetPicture({std::make_shared<std::vector<BYTE>>(std::vector<BYTE> {1, 2, 3}), 1, 1});
    s.SelectAll();
    s.Run(ID_DATA_DELETE);
    EXPECT_TRUE(doc.GetPicture().IsEmpty());
}

// The monogram text control's stand-in: what WM_CLEAR_LETTERS brought.
struct LetterTarget {
    // The handler captures this, so the target has to stay where it was built for as long as its
    // window can receive messages.
    LetterTarget()
    {
        window.setHandler(WM_CLEAR_LETTERS, [this](const platform::Message& message) {
            received.push_back({message.wParam, message.lParam});
            return 0;
        });
    }
    platform::Window window;
    std::vector<std::pair<WPARAM, LPARAM>> received;
};

TEST(FrameCommands, InsertedLetteringWithinTheLimitsAndBeyond)
{
    // Each limit is tried one past it and exactly on it. One lettering on top of 50 designs makes
    // 51 and is refused; on top of 49 it makes 50 and lands. The stitch and block rows start from
    // an empty document, so the lettering alone reaches the limit.
    const struct {
        int designs;
        int stitches;
        int blocks;
        UINT message;
    } cases[] = {
        {50, 10, 1, IDS_TOO_MANY_PATTERNS},
        {49, 10, 1, 0},
        {0, 200001, 1, IDS_TOO_MANY_STITCHES},
        {0, 200000, 1, 0},
        {0, 10, 201, IDS_TOO_MANY_LAYERS},
        {0, 10, 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designs + c.stitches + c.blocks);
        CommandFrame s("FrameLettering");
        ASSERT_NE(s.frame, nullptr);
        LetterTarget target;
        s.frame->SetMonogramTextWindow(target.window.handle());
        for (int i = 0; i < c.designs; ++i)
            s.Nodes().AppendNode(edit_fixture::Square(5));
        // The lettering is posted, not handled at once, so nothing has changed until Settle runs.
        // The 77 is a marker that must come back in the answer.
        ASSERT_TRUE(PostInsertLettering(s.frame->handle(), Zigzag<CEmbCompData>(c.stitches, c.blocks), 77));
        Settle();
        const bool refused = c.message != 0;
        EXPECT_EQ(s.Shown(), refused ? std::vector<UINT> {c.message} : std::vector<UINT> {});
        EXPECT_EQ(s.Nodes().GetCount(), c.designs + (refused ? 0 : 1));
        EXPECT_EQ(s.Document().isModified(), !refused);
        // The text control is answered exactly once in either case: wParam is 1 for refused and 0
        // for landed, and lParam returns the sender's value.
        EXPECT_EQ(target.received, (std::vector<std::pair<WPARAM, LPARAM>> {{refused ? 1 : 0, 77}}));
    }
}

std::string Text(const char16_t* text)
{
    return platform::utf16ToUtf8(text);
}

TEST(FrameCommands, WriteADesignNamesTheFileAfterTheTitle)
{
    // The ending is added unless the title already has it. The leading dot of ".hidden" does not
    // count as the start of an ending, and "a.b.svd+" does not get a second one.
    const struct {
        const char16_t* title;
        const char* file;
    } cases[] = {{u".hidden", ".hidden.svd+"}, {u"rose", "rose.svd+"}, {u"a.b.svd+", "a.b.svd+"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CommandFrame s("FrameWriteName");
        ASSERT_NE(s.frame, nullptr);
        FakeFerrydesk fake;
        ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
        s.Document().setTitle(c.title);
        s.Run(ID_WRITE_DESIGN);
        const FixtureFerrydeskCall& call = fake.Call(FIXTURE_WRITE_SEND_DIALOG);
        ASSERT_EQ(call.calls, 1);
        EXPECT_EQ(Text(call.fileName), c.file);
        EXPECT_EQ(call.offerReadyToSew, 1);
        EXPECT_EQ(call.folderBytes, 520u);
        EXPECT_EQ(call.parent, s.frame->GetEditView().handle());
        // Whether a USB manager exists depends on the surroundings of the test, so the expected
        // mode follows it.
        EXPECT_EQ(call.mode, CUsbManager::GetInstance() ? 2 : 0);
        EXPECT_EQ(call.machineId, s.app.GetMachineDeviceId());
        // The bytes are the design as a svd+ file.
        CEmbFile file(EMB_FILE_SVD_PLUS);
        CEmbData read;
        EXPECT_TRUE(file.ReadMemory(std::span(call.data, call.size), read));
    }
}

TEST(FrameCommands, WriteADesignStopsAtTheLimitsAndAFailedFlattening)
{
    {
        CommandFrame s("FrameWriteLimit");
        ASSERT_NE(s.frame, nullptr);
        FakeFerrydesk fake;
        // Each design alone is within the limit; only their sum, 200001, is one stitch over. The
        // check therefore has to add up the whole document.
        s.Nodes().AppendNode(Zigzag(100001));
        s.Nodes().AppendNode(Zigzag(100000));
        s.Run(ID_WRITE_DESIGN);
        EXPECT_EQ(s.Shown(), (std::vector<UINT> {IDS_TOO_MANY_STITCHES}));
        EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 0);
    }
    {
        CommandFrame s("FrameWriteFlatten");
        ASSERT_NE(s.frame, nullptr);
        FakeFerrydesk fake;
        // A design without any stitches cannot be flattened, so the command ends with a warning
        // before the dialog opens.
        s.Nodes().AppendNode(std::make_unique<CEmbData>());
        s.Run(ID_WRITE_DESIGN);
        ASSERT_EQ(s.Shown(), (std::vector<UINT> {IDS_SAVE_FAILED}));
        // The assertion above proves that a box came after start-up, so this index exists.
        EXPECT_EQ(s.boxes.shown()[s.startBoxes].icon, platform::MessageIcon::Warning);
        EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 0);
    }
}

TEST(FrameCommands, WriteADesignKeepsTheDialogsValuesAndClearsModifiedOnDone)
{
    CommandFrame s("FrameWriteKeep");
    ASSERT_NE(s.frame, nullptr);
    FakeFerrydesk fake;
    ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    s.Document().setModified(true);
    // The values the dialog hands back: folder, storage and the ready to sew choice. The scripted
    // result 0 means the writing was not done.
    FixtureFerrydeskWriteBack back {u"/media/card/designs", 4, 0};
    fake.script(FIXTURE_WRITE_SEND_DIALOG, 0, &back);
    s.Run(ID_WRITE_DESIGN);
    // A reference to the fake's own record, so after the second run it shows that second call.
    const FixtureFerrydeskCall& call = fake.Call(FIXTURE_WRITE_SEND_DIALOG);
    // The first call gets the starting values: no folder, storage -1 and ready to sew on.
    EXPECT_EQ(Text(call.folderIn), "");
    EXPECT_EQ(call.storageIn, -1);
    EXPECT_EQ(call.readyToSewIn, 1);
    EXPECT_TRUE(s.Document().isModified());

    fake.script(FIXTURE_WRITE_SEND_DIALOG, 1, nullptr);
    s.Run(ID_WRITE_DESIGN);
    EXPECT_EQ(call.calls, 2);
    // The values are kept although the first dialog ended with 0; only the modified mark waits for
    // a result of 1.
    EXPECT_EQ(Text(call.folderIn), "/media/card/designs");
    EXPECT_EQ(call.storageIn, 4);
    EXPECT_EQ(call.readyToSewIn, 0);
    EXPECT_FALSE(s.Document().isModified());
}

TEST(FrameCommands, ARunningChainRefusesWriteFileManagerAndDesign)
{
    CommandFrame s("FrameChainBusy");
    ASSERT_NE(s.frame, nullptr);
    FakeFerrydesk fake;
    ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    // Any exchange in progress makes the link busy. Kind 1 plays that part here without a real
    // transfer.
    s.frame->SetExchangeChainKind(1);
    for (const UINT id : {ID_WRITE_DESIGN, ID_FILE_MANAGER, ID_INSERT_DESIGN})
        s.Run(id);
    const FixtureFerrydeskCall& error = fake.Call(FIXTURE_SHOW_ERROR_MESSAGE);
    // Each of the three commands reports the busy link once, and none of them opens its dialog or
    // changes the view.
    EXPECT_EQ(error.calls, 3);
    EXPECT_EQ(error.code, MACHINE_LINK_BUSY);
    EXPECT_EQ(error.parent, s.frame->handle());
    EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 0);
    EXPECT_EQ(fake.Call(FIXTURE_MANAGE_DIALOG).calls, 0);
    EXPECT_EQ(s.app.GetShownView(), 0);
    s.frame->SetExchangeChainKind(0);
    // With the chain cleared the same command goes through, which shows that the chain alone was
    // holding it back.
    s.Run(ID_FILE_MANAGER);
    EXPECT_EQ(fake.Call(FIXTURE_MANAGE_DIALOG).calls, 1);
}

TEST(FrameCommands, FileManagerNamesTheMachineByItsType)
{
    // The id handed to the library follows from the machine type: type 5 gives 0 and type 10 gives
    // 2.
    for (const auto& [type, id] : {std::pair<DWORD, BYTE> {5, 0}, {10, 2}}) {
        SCOPED_TRACE(type);
        CommandFrame s("FrameFileManager", type);
        ASSERT_NE(s.frame, nullptr);
        FakeFerrydesk fake;
        s.Run(ID_FILE_MANAGER);
        const FixtureFerrydeskCall& call = fake.Call(FIXTURE_MANAGE_DIALOG);
        ASSERT_EQ(call.calls, 1);
        EXPECT_EQ(call.parent, s.frame->handle());
        EXPECT_EQ(call.machineId, id);
        EXPECT_EQ(call.mode, CUsbManager::GetInstance() ? 2 : 0);
    }
}

TEST(FrameCommands, TheResizeQuestionNeedsTheDigitizerTheServerAndAScaledDesign)
{
    CommandFrame s("FrameWriteAsk");
    ASSERT_NE(s.frame, nullptr);
    // The question needs another program's digitizer pipe, so the peer has to be running before
    // the first write.
    testing_support::DigitizerPeer peer;
    ASSERT_TRUE(peer.start());
    FakeFerrydesk fake;
    ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    // Unscaled: no question.
    s.Run(ID_WRITE_DESIGN);
    EXPECT_TRUE(s.Shown().empty());
    EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 1);

    s.Nodes().GetNodes()[0]->SetSelected(true);
    // A scale other than the original is the last condition. The next two lines assert the other
    // conditions, so a missing question cannot be blamed on the setup.
    ASSERT_TRUE(s.Nodes().ScaleSelection(110));
    ASSERT_TRUE(g_InputPipe.IsRunning());
    ASSERT_TRUE(CInputPipe::IsDigitizerPipeAvailable());
    s.boxes.answer(platform::ANSWER_CANCEL);
    s.Run(ID_WRITE_DESIGN);
    ASSERT_EQ(s.Shown(), (std::vector<UINT> {IDS_RESIZE_KEEP_DENSITY}));
    EXPECT_EQ(s.boxes.shown()[s.startBoxes].icon, platform::MessageIcon::Question);
    // Cancel ends the command after the question; the one call counted is still that of the
    // unscaled write.
    EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).calls, 1);

    // No with a picture: svp, which reads back.
    s.Document().SetPicture({std::make_shared<std::vector<BYTE>>(std::vector<BYTE> {1, 2, 3}), 1, 1});
    s.boxes.answer(platform::ANSWER_NO);
    s.Run(ID_WRITE_DESIGN);
    const FixtureFerrydeskCall& call = fake.Call(FIXTURE_WRITE_SEND_DIALOG);
    ASSERT_EQ(call.calls, 2);
    // A document with a picture is written as svp, where the earlier tests without one get svd+.
    EXPECT_EQ(Text(call.fileName), std::string(platform::utf16ToUtf8(s.Document().title())) + ".svp");
    CEmbFile file(EMB_FILE_SVP);
    CEmbData read;
    EXPECT_TRUE(file.ReadMemory(std::span(call.data, call.size), read));

    // Yes: the converted hand-off with the bytes.
    std::size_t handedOff = 0;
    // Catches the hand-off on the frame and keeps only the size of its bytes. The handler refers
    // to a local variable, so it must not run after this test ends.
    s.frame->setHandler(WM_CONVERT_AND_WRITE, [&](const platform::Message& message) {
        if (const auto* bytes = message.payload.get<std::vector<BYTE>>())
            handedOff = bytes->size();
        return 0;
    });
    s.boxes.answer(platform::ANSWER_YES);
    s.Run(ID_WRITE_DESIGN);
    EXPECT_GT(handedOff, 0u);
    // Yes goes to the conversion and not to the dialog, so the count stays at two.
    EXPECT_EQ(call.calls, 2);

    // Without this program's server the question is not asked.
    g_InputPipe.Stop();
    s.Run(ID_WRITE_DESIGN);
    EXPECT_EQ(call.calls, 3);
    // Cancel, No and Yes account for the three questions; the fourth write went straight to the
    // dialog.
    EXPECT_EQ(s.Shown().size(), 3u);
}

TEST(FrameCommands, HoopSelectTakesTheGalleryRowAndShowsTheDocumentsHoop)
{
    CommandFrame s("FrameHoop");
    ASSERT_NE(s.frame, nullptr);
    const std::vector<machine_hoop_info>& rows = s.app.GetHoopTable();
    ASSERT_GE(rows.size(), 2u);
    platform::RibbonElement& gallery = *s.frame->GetRibbon().GetHoopGallery();
    const int before = s.Document().GetHoopCode();
    // Picks whichever of the first two rows is not the current hoop, so the later selection is a
    // real change.
    const int other = int(rows[0].hoopCode) == before ? 1 : 0;

    // One past the last row, so no hoop belongs to it. The command must keep the document's hoop
    // and move the gallery back to that hoop's row.
    gallery.selectGalleryItem(int(rows.size()));
    s.Run(ID_HOOP_SELECT);
    EXPECT_EQ(s.Document().GetHoopCode(), before);
    EXPECT_EQ(int(rows[std::size_t(gallery.selectedItem())].hoopCode), before);

    const int steps = s.Document().GetRecords().GetCount();
    gallery.selectGalleryItem(other);
    s.Run(ID_HOOP_SELECT);
    EXPECT_EQ(s.Document().GetHoopCode(), int(rows[std::size_t(other)].hoopCode));
    EXPECT_EQ(gallery.selectedItem(), other);
    ASSERT_EQ(s.Document().GetRecords().GetCount(), steps + 1);
    EXPECT_EQ(s.Document().GetRecords().GetRecord(steps)->GetKind(), RECORD_HOOP);
    EXPECT_FALSE(s.Document().isModified()); // no designs
}

TEST(FrameCommands, SewingOrderEndsBelowTwoDesigns)
{
    CommandFrame s("FrameSewingOrder");
    ASSERT_NE(s.frame, nullptr);
    s.Nodes().AppendNode(edit_fixture::Square(5));
    s.Nodes().AppendNode(edit_fixture::Square(5, 100, 0));
    s.Run(ID_DATA_ARRANGE_ORDER);
    EXPECT_TRUE(s.frame->IsSewingOrderMode());
    EXPECT_TRUE(s.app.GetDocumentApplication()->state(ID_DATA_ARRANGE_ORDER).checked);
    EXPECT_FALSE(s.app.GetDocumentApplication()->state(ID_DATA_DELETE).enabled);
    s.Nodes().GetNodes()[1]->SetSelected(true);
    // Deletes through the node list, because the Delete command is disabled while sewing order is
    // on.
    s.Nodes().DeleteSelected();
    // Ask for the state before reading the mode: by then the command's update has run with a
    // single design left.
    EXPECT_FALSE(s.app.GetDocumentApplication()->state(ID_DATA_ARRANGE_ORDER).enabled);
    EXPECT_FALSE(s.frame->IsSewingOrderMode());
}

TEST(FrameCommands, PrintPreviewTakesTheViewsPlaceAndItsCommandsReachTheFrame)
{
    CommandFrame s("FramePreview");
    ASSERT_NE(s.frame, nullptr);
    const std::filesystem::path pdf = testing_support::freshFolder("frame_preview_pdf") / "out.pdf";
    // Sends the print job to a file, so no real printer is needed and the file's existence can
    // prove the printing.
    platform::applicationPrinter().setOutputFile(QString::fromStdString(pdf.string()));
    s.Nodes().AppendNode(edit_fixture::Square(200));
    platform::DocumentApplication& application = *s.app.GetDocumentApplication();
    s.Run(UINT(platform::ID_FILE_PRINT_PREVIEW));
    platform::PrintPreview* preview = s.frame->GetEditView().GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(s.frame->IsPrintPreview());
    // The preview becomes a child of the frame and the edit view is hidden, not destroyed, so it
    // can return when the preview closes.
    EXPECT_EQ(preview->widget().parentWidget(), &s.frame->widget());
    EXPECT_FALSE(s.frame->GetEditView().isVisible());
    EXPECT_TRUE(application.state(UINT(platform::ID_FILE_PRINT_PREVIEW)).checked);
    EXPECT_TRUE(application.state(UINT(platform::ID_FILE_PRINT)).enabled);
    EXPECT_FALSE(application.state(ID_DATA_DELETE).enabled);

    // Print Preview again closes it, through the preview's close command.
    s.Run(UINT(platform::ID_FILE_PRINT_PREVIEW));
    // The preview is closed through its own command, so events have to run before it is gone.
    Settle();
    EXPECT_EQ(s.frame->GetEditView().GetPrintPreview(), nullptr);
    EXPECT_FALSE(s.frame->IsPrintPreview());
    EXPECT_TRUE(s.frame->GetEditView().isVisible());
    EXPECT_FALSE(application.state(UINT(platform::ID_FILE_PRINT_PREVIEW)).checked);

    // Print while previewing prints from the preview, which closes it.
    s.Run(UINT(platform::ID_FILE_PRINT_PREVIEW));
    ASSERT_NE(s.frame->GetEditView().GetPrintPreview(), nullptr);
    // Queued before the command, because the print dialog asks for its answer while Run is still
    // working.
    s.dialogs.queue(QDialog::Accepted);
    s.Run(UINT(platform::ID_FILE_PRINT));
    Settle();
    EXPECT_FALSE(s.frame->IsPrintPreview());
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST(FrameCommands, ColorsWithTwoSelectedDesignsTellsWhy)
{
    CommandFrame s("FrameColors");
    ASSERT_NE(s.frame, nullptr);
    s.Nodes().AppendNode(edit_fixture::Square(5));
    s.Nodes().AppendNode(edit_fixture::Square(5, 100, 0));
    s.SelectAll();
    s.Run(ID_DATA_COLOR_CHANGE);
    // Colours are changed for one design at a time, so with two selected the command explains
    // itself and opens nothing.
    EXPECT_EQ(s.Shown(), (std::vector<UINT> {IDS_MULTIPLE_COLOR_CHANGE}));
}

} // namespace

// The letter control typed into, the frame taking its lettering: Enter lands the node with its
// undo step and empties the control; a monogram's insertion (lParam 0) leaves the control alone.
TEST(FrameCommands, TypedLetteringLandsInTheDocumentAndEmptiesTheControl)
{
    CommandFrame s("FrameTypedLettering");
    ASSERT_NE(s.frame, nullptr);
    letter_test::FakeLetterHost host("FrameTypedLetteringFonts");
    // The fonts have to be on disk before the control is built and told to use font 0.
    letter_test::WriteLetterFonts(host.folder);
    host.frame = s.frame->handle();
    CEmbLetter letter(host);
    letter.m_alwaysActive = true;
    letter.SetFont(0);
    // The frame sends its answer to this window; without the handle the control would not learn
    // that its text has landed.
    s.frame->SetMonogramTextWindow(letter.handle());
    s.Document().setModified(false);
    const int steps = s.Document().GetRecords().GetCount();

    letter_test::Type(letter.handle(), u"AB");
    letter_test::Press(letter.handle(), platform::KEY_RETURN);
    Settle();
    ASSERT_EQ(s.Nodes().GetCount(), 1);
    // The node has to remain lettering and not turn into plain stitches, since the spacing and arc
    // commands work on lettering.
    EXPECT_NE(dynamic_cast<const CEmbCompData*>(s.Nodes().GetNodes().front().get()), nullptr);
    EXPECT_TRUE(s.Document().isModified());
    ASSERT_EQ(s.Document().GetRecords().GetCount(), steps + 1);
    EXPECT_EQ(s.Document().GetRecords().GetRecord(steps)->GetKind(), RECORD_ADD);
    EXPECT_EQ(letter.GetCount(), 0);

    letter_test::Type(letter.handle(), u"A");
    ASSERT_TRUE(PostInsertLettering(s.frame->handle(), Zigzag<CEmbCompData>(10, 1), 0));
    Settle();
    EXPECT_EQ(s.Nodes().GetCount(), 2);
    // The typed A is still there although a second design has landed.
    EXPECT_EQ(letter.GetCount(), 1);
}

TEST(FrameCommands, TheMonogramCommandsOpenTheMonogramDialog)
{
    CommandFrame s("FrameMonogramCommands");
    ASSERT_NE(s.frame, nullptr);
    platform::ScriptedDialogs dialogs;
    // Both answers are queued before the commands run, one for each dialog, since a dialog needs
    // its answer when it opens.
    dialogs.queue(platform::DIALOG_CANCEL);
    dialogs.queue(platform::DIALOG_CANCEL);
    s.Run(ID_INSERT_TWO_LETTERS);
    s.Run(ID_INSERT_THREE_LETTERS);
    Settle();
    // Both commands open the same dialog. No unscripted dialog may appear beside them, and
    // cancelling must add no design.
    EXPECT_EQ(dialogs.shown(), (std::vector<QString> {QStringLiteral("324"), QStringLiteral("324")}));
    EXPECT_EQ(dialogs.unscripted(), 0u);
    EXPECT_EQ(s.Nodes().GetCount(), 0);
}
