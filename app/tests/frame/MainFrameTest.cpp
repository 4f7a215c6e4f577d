/*
 * Starts a main frame for each test and checks what it shows and stores: status panes, edit boxes,
 * looks, docking panes, recent files and images of the whole window. Each test stops if Start
 * returns null, because everything after it goes through the frame. Message boxes and settings end
 * up in the fixture, where the tests read them back; a setting that steers the start has to be
 * written before Start. Many displays follow only on an update call or an idle round, so the tests
 * trigger that before they read.
 */
#include "frame/FrameFixture.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "desktop/DocumentApplication.h"
#include "desktop/Looks.h"
#include "desktop/Ribbon.h"
#include "model/edit/EmbCtrl.h"
#include "model/files/FileType.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbNode.h"
#include "model/workers/UsbLibrary.h"
#include "resources/StringIds.h"
#include "system/DeviceNotifier.h"
#include "system/MessageWindow.h"
#include "system/VolumeNotifier.h"
#include "lists/DesignListPane.h"
#include "view/HemlarkView.h"

#include "app/tests/document/DocumentFixtures.h"
#include "testing/FileBytes.h"
#include "core/desktop/tests/GoldenImage.h"

#include <QApplication>
#include <QMainWindow>

namespace {

using frame_test::ShownIds;
using frame_test::StartedFrame;

// The stored images belong to this window size, so another size needs new images.
constexpr int GOLDEN_WIDTH = 1100;
constexpr int GOLDEN_HEIGHT = 640;

// Several rounds give events that are queued while others are being handled their turn as well,
// such as the layout after a resize.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

TEST(MainFrame, StatusPanesShowHoopSizeStitchesAndColours)
{
    StartedFrame s("FrameStatus");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    const platform::StatusBar& bar = frame->GetStatusBar();
    // Four panes, each followed by a separator, with their labels.
    ASSERT_EQ(bar.elements().size(), 8u);
    EXPECT_EQ(bar.find(ID_STATUS_HOOP)->label, u"Hoop size");
    EXPECT_EQ(bar.find(ID_STATUS_COLORS)->label, u"Number of thread colors");
    EXPECT_EQ(bar.elements()[1].kind, platform::StatusElement::Kind::Separator);
    EXPECT_EQ(bar.text(ID_STATUS_HOOP), u"Hoop TY3 : 200x200mm");

    // A 40 x 40 mm design moved right of the centre to x 10..50 mm: the centre is included.
    CHemlarkDoc& doc = s.Document();
    ASSERT_TRUE(doc.AddPatterns(document_test::Dst(400, 400), EMB_FILE_DST));
    // The nodes belong to the document. This reference is good only until the loop below resets
    // the contents.
    CEmbNode& node = *doc.GetNodeList().GetNodes()[0];
    const RECT placed = node.GetRect();
    // Coordinates are in tenths of a millimetre. The left edge goes to 100 and the bottom to -200,
    // so the design spans x 100..500 and y -200..200. Measured together with the centre at 0 the
    // width is 500, shown as 50 mm, while the height stays 400, shown as 40 mm.
    node.Offset(100 - placed.left, -200 - placed.bottom);
    frame->UpdateStatusInfo();
    EXPECT_EQ(bar.text(ID_STATUS_DIMENSIONS), u"W : 50 x H : 40 mm");
    EXPECT_EQ(bar.text(ID_STATUS_STITCHES), u"21 st");

    // Zero takes the singular form just like one; the plural starts at two blocks.
    const struct {
        int blocks;
        const char16_t* text;
    } colours[] = {{0, u"0 Color"}, {1, u"1 Color"}, {2, u"2 Colors"}};
    for (const auto& c : colours) {
        SCOPED_TRACE(c.blocks);
        // AddPatterns adds to the designs already in the document, so without the reset the blocks
        // of the rows before would be counted too.
        doc.ResetContents();
        // For zero blocks nothing is loaded and the pane is read from the empty document.
        if (c.blocks > 0) {
            ASSERT_TRUE(doc.AddPatterns(document_test::SvdOfBlocks(c.blocks), EMB_FILE_SVD));
        }
        frame->UpdateStatusInfo();
        EXPECT_EQ(bar.text(ID_STATUS_COLORS), c.text);
    }
    doc.ResetContents();
    // The panes change on this call, so it has to follow the reset before the zeros can be read.
    frame->UpdateStatusInfo();
    EXPECT_EQ(bar.text(ID_STATUS_DIMENSIONS), u"W : 0 x H : 0 mm");
    EXPECT_EQ(bar.text(ID_STATUS_STITCHES), u"0 st");
}

TEST(MainFrame, EditBoxesShowTheOneSelectedDesign)
{
    StartedFrame s("FrameEditBoxes");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    CHemlarkDoc& doc = s.Document();
    ASSERT_TRUE(doc.AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    ASSERT_TRUE(doc.AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    CEmbCtrl& nodes = doc.GetNodeList();
    const auto box = [&](UINT id) { return frame->GetRibbon().find(id)->editText(); };

    // Clearing first makes design 1 the only selected one, whatever selection adding the designs
    // has left.
    nodes.ClearSelection();
    nodes.GetNodes()[1]->SetSelected(true);
    nodes.GetNodes()[1]->SetAngle(45);
    frame->UpdateEditBoxes();
    EXPECT_EQ(box(ID_MODIFY_SIZE), u"100");
    EXPECT_EQ(box(ID_MODIFY_ROTATE), u"45");
    // With two designs selected there is no one size or angle to show, so both boxes go blank
    // instead of keeping the values of design 1.
    nodes.GetNodes()[0]->SetSelected(true);
    frame->UpdateEditBoxes();
    EXPECT_EQ(box(ID_MODIFY_SIZE), u"");
    EXPECT_EQ(box(ID_MODIFY_ROTATE), u"");
}

TEST(MainFrame, WriteLimitsAreTwoHundredThousandStitchesAndTwoHundredBlocks)
{
    StartedFrame s("FrameWriteLimits");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    // Both limits are inclusive: 200000 stitches in 200 blocks still fit, and one more of either
    // does not. The last row breaks both limits and expects a single box, the one about stitches,
    // so that message takes precedence.
    const struct {
        int stitches;
        int blocks;
        bool fits;
        UINT message;
    } cases[] = {
        {200000, 200, true, 0},
        {200001, 1, false, IDS_TOO_MANY_STITCHES},
        {10, 201, false, IDS_TOO_MANY_LAYERS},
        {200001, 201, false, IDS_TOO_MANY_STITCHES},
    };
    for (const auto& c : cases) {
        // The sum is just a label; it comes to 200200, 200002, 211 and 200202, so it tells the
        // rows apart.
        SCOPED_TRACE(c.stitches + c.blocks);
        CEmbData flat;
        ASSERT_TRUE(flat.AllocStitches(c.stitches));
        ASSERT_TRUE(flat.AllocLayers(c.blocks));
        // Start can show boxes of its own, such as the warning about the machine link library, and
        // the rows before add theirs. The check therefore counts from here and not from zero.
        const std::size_t before = s.boxes.shown().size();
        EXPECT_EQ(frame->CheckWriteLimits(flat), c.fits);
        // Has to hold before the last box is read below, since otherwise that box could be an
        // older one.
        ASSERT_EQ(s.boxes.shown().size(), before + (c.fits ? 0u : 1u));
        if (!c.fits) {
            EXPECT_EQ(s.boxes.shown().back().stringId, c.message);
            EXPECT_EQ(s.boxes.shown().back().caption, u"Confirm");
            EXPECT_EQ(s.boxes.shown().back().icon, platform::MessageIcon::Information);
        }
    }
}

TEST(MainFrame, TheWindowCannotShrinkBelowItsMinimum)
{
    StartedFrame s("FrameMinimum");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    // Asks for far less than the minimum; the size is read after Settle, when the resize has been
    // handled.
    frame->mainWindow().resize(100, 100);
    Settle();
    EXPECT_GE(frame->mainWindow().width(), MIN_TRACK_WIDTH);
    EXPECT_GE(frame->mainWindow().height(), MIN_TRACK_HEIGHT);
}

TEST(MainFrame, LooksFollowTheStyleMenuAndAreKeptInTheProfile)
{
    StartedFrame s("FrameLooks");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    // Nothing has been stored by this test yet, so the frame starts with the default look, which
    // is drawn as the black Office one.
    EXPECT_EQ(frame->GetApplicationLook(), DEFAULT_APPLICATION_LOOK);
    EXPECT_EQ(frame->GetShownLook(), platform::Look::OfficeBlack);
    platform::DocumentApplication& application = *s.app.GetDocumentApplication();

    // The order of the rows matters. 212 brings no style of its own and expects the silver one
    // from the row before, yet its id is still stored in the profile and gets the radio mark. The
    // file tab goes on with Windows 7 and has to go off again with the row after it.
    const struct {
        UINT id;
        platform::Look shown;
        bool fileTab;
    } steps[] = {
        {ID_VIEW_APPLOOK_OFF_2007_SILVER, platform::Look::OfficeSilver, false},
        {212, platform::Look::OfficeSilver, false}, // keeps the style
        {ID_VIEW_APPLOOK_WINDOWS_7, platform::Look::Windows7, true},
        {206, platform::Look::OfficeXp, false},
        {ID_VIEW_APPLOOK_OFF_2007_AQUA, platform::Look::OfficeAqua, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        EXPECT_TRUE(application.runCommand(step.id));
        EXPECT_EQ(frame->GetShownLook(), step.shown);
        EXPECT_EQ(frame->GetRibbon().applicationButtonAsTab(), step.fileTab);
        EXPECT_EQ(frame->mainWindow().styleSheet(), platform::lookStyleSheet(step.shown));
        // The profile keeps the command id and not the style, so 212 comes back as 212 although
        // silver is shown.
        EXPECT_EQ(s.settings.number(PROFILE_KEY, u"ApplicationLook"), step.id);
        EXPECT_TRUE(application.state(step.id).radio);
    }
    // The last command was the aqua look, so the mark must have left the Windows 7 command.
    EXPECT_FALSE(application.state(ID_VIEW_APPLOOK_WINDOWS_7).radio);
    // The style menu shows the radio mark after the idle round.
    application.updateCommandStates();
    EXPECT_TRUE(frame->GetRibbon().tabMenu()[3].state.radio);
    EXPECT_FALSE(frame->GetRibbon().tabMenu()[4].state.radio);
}

TEST(MainFrame, TheSavedLookIsTheFirstOne)
{
    StartedFrame s("FrameSavedLook");
    // Written before Start because the frame takes its first look from the profile while it
    // starts.
    s.settings.setNumber(PROFILE_KEY, u"ApplicationLook", ID_VIEW_APPLOOK_WINDOWS_7);
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetShownLook(), platform::Look::Windows7);
    EXPECT_TRUE(frame->GetRibbon().applicationButtonAsTab());
}

TEST(MainFrame, WithoutTheMachineLinkTheUserIsToldOnce)
{
    if (GetUsbLibrary())
        GTEST_SKIP() << "the machine link library is bound in this process already";
    StartedFrame s("FrameNoCordhatch");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    const auto ids = ShownIds(s.boxes);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), IDS_CORDHATCH_MISSING), 1);
    // The ids and the recorded boxes are in the same order, so the position of the id in the one
    // list picks the box in the other.
    const auto& box = s.boxes.shown()[std::size_t(std::find(ids.begin(), ids.end(), IDS_CORDHATCH_MISSING) - ids.begin())];
    EXPECT_EQ(box.caption, u"Warning");
    EXPECT_EQ(box.icon, platform::MessageIcon::Warning);
    EXPECT_EQ(box.text, u"Error in loading Cordhatch.dll.\nUSB communication function is disabled.\n"
                        u"Reinstall the application to solve this problem.");
}

TEST(MainFrame, VolumeNoticesReachTheActiveView)
{
    StartedFrame s("FrameVolumes");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    std::vector<platform::Message> seen;
    // Catches what the frame passes on to the edit view, so that the messages can be counted and
    // their parameters read.
    frame->GetEditView().setHandler(WM_DEVICES_CHANGED, [&](const platform::Message& m) {
        seen.push_back(m);
        return 0;
    });
    // The third value is neither an arrival nor a removal and must be dropped by the frame: three
    // notices go in, two messages come out.
    const WPARAM changes[] = {platform::DEVICE_ARRIVED, platform::DEVICE_REMOVED, 0x8001};
    for (WPARAM change : changes)
        frame->OnDeviceChange(platform::Message(platform::DEVICE_CHANGE_MESSAGE, change, 0,
            platform::MessagePayload::make<platform::VolumeNotice>()));
    // Lets messages that are still queued reach the view before they are counted.
    Settle();
    ASSERT_EQ(seen.size(), 2u) << "only arrivals and removals";
    EXPECT_EQ(seen[0].wParam, 2u);
    EXPECT_EQ(seen[0].lParam, 0);
}

TEST(MainFrame, ClosingOnTheSelectScreenReturnsToTheEditScreen)
{
    StartedFrame s("FrameClose");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    s.app.ShowDesignSelect();
    EXPECT_TRUE(frame->GetRibbon().IsSelectMode());
    // On the select screen a close request is refused and only leads back to the edit screen, view
    // 0. The closing flag must be down again afterwards, so that the second request below is
    // judged afresh and can succeed.
    EXPECT_FALSE(frame->OnClose());
    EXPECT_EQ(s.app.GetShownView(), 0);
    EXPECT_FALSE(frame->IsSelectScreen());
    EXPECT_FALSE(frame->GetRibbon().IsSelectMode());
    EXPECT_FALSE(frame->IsClosing());
    EXPECT_TRUE(frame->OnClose()) << "an unmodified document lets the window close";
}

TEST(MainFrame, TheEditViewAndTheDesignListArePlacedInTheFrame)
{
    StartedFrame s("FramePanes");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isDockPaneVisible(frame->GetDesignListPane()));
    EXPECT_FALSE(frame->isDockPaneVisible(frame->GetMonogramPane()));
    EXPECT_FALSE(frame->isDockPaneVisible(frame->GetFoldersPane()));
    // Frame and view must hand out the same list object, or the row count read below through the
    // frame would miss what the view fills in.
    EXPECT_EQ(frame->GetDesignListCtrl(), frame->GetEditView().GetDesignListCtrl());
    ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    // The hint has to be set before the update, which then rebuilds the list and gives the added
    // design its row.
    s.Document().SetUpdateHint(UPDATE_HINT_REBUILD);
    s.Document().updateAllViews(nullptr, 0);
    EXPECT_EQ(frame->GetDesignListCtrl()->model().rowCount(), 1);
    frame->ShowDesignList(false);
    EXPECT_FALSE(frame->isDockPaneVisible(frame->GetDesignListPane()));
}

TEST(MainFrame, TheDockingStateIsKeptInTheProfile)
{
    StartedFrame s("FrameDockState");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    // The docking state is stored when the window is destroyed, so the setting is read only after
    // this.
    frame->DestroyWindow();
    const auto state = s.settings.bytes(u"software\\sorvel\\Tavelnor\\Workspace", u"DockState");
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->empty());
    EXPECT_TRUE(frame->restoreDockState(*state));
    EXPECT_FALSE(frame->restoreDockState({1, 2, 3})) << "bytes that are no docking state";
}

TEST(MainFrame, TheApplicationMenuListsTheRecentFiles)
{
    StartedFrame s("FrameRecent");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    platform::DocumentApplication& application = *s.app.GetDocumentApplication();
    const auto design = s.paths.paths().documents / "rose.svd";
    testing_support::writeBytes(design, document_test::Svd());
    ASSERT_TRUE(application.openDocumentFile(design));
    // The ribbon takes over the list of recent files in this update, so it has to run before the
    // list is read.
    application.updateCommandStates();
    EXPECT_EQ(frame->GetRibbon().recentFiles(), (std::vector<std::u16string> {u"rose.svd"}));
    // Its entry opens the file again through the framework.
    ASSERT_TRUE(application.runCommand(platform::ID_FILE_NEW));
    // The new document has replaced rose.svd in the meantime, so finding its name in the title
    // again shows that the click really opened the file.
    EXPECT_TRUE(frame->GetRibbon().click(platform::Ribbon::RECENT_FILE_FIRST_ID));
    EXPECT_EQ(frame->title(), u"rose.svd - Tavelnor");
}

TEST(MainFrame, GoldenImagesOfTheMainWindow)
{
    const struct {
        UINT look;
        const char* golden;
    } cases[] = {{ID_VIEW_APPLOOK_OFF_2007_BLACK, "frame_look216.png"}, {ID_VIEW_APPLOOK_WINDOWS_7, "frame_look219.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // Each look gets a frame of its own, because the look is chosen through the profile before
        // the start.
        StartedFrame s("FrameGolden");
        s.settings.setNumber(PROFILE_KEY, u"ApplicationLook", c.look);
        CMainFrame* frame = s.Start();
        ASSERT_NE(frame, nullptr);
        frame->mainWindow().resize(GOLDEN_WIDTH, GOLDEN_HEIGHT);
        // Brings the command states up to date before the picture is taken, so that buttons and
        // marks do not depend on when an idle round happens to run.
        s.app.GetDocumentApplication()->updateCommandStates();
        Settle();
        // The golden folder is found beside this source file by its path at compile time, so the
        // test needs the source tree in that place.
        const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / c.golden;
        // An empty text means that the images agree.
        EXPECT_EQ(golden_image::CompareWithGolden(frame->mainWindow().grab().toImage(), golden), "");
    }
}

} // namespace
