// The select screen in the started program: Design enters it with the Folders pane beside the
// browser, the browser's commands act on it and show its state, Exit leaves it.

#include "frame/FrameFixture.h"

#include "AppCommands.h"
#include "desktop/DocumentApplication.h"
#include "desktop/RecentFileList.h"
#include "folders/PlacePaths.h"

#include "system/VolumeProvider.h"

#include "app/tests/document/DocumentFixtures.h"
#include "core/desktop/tests/GoldenImage.h"
#include "testing/FakeVolumes.h"
#include "testing/FileBytes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>

namespace {

using frame_test::StartedFrame;

} // namespace

// Goes in and out through runCommand, so the routing of the two commands is covered along with the
// panes.
TEST(FrameBrowser, DesignShowsTheBrowserWithTheFoldersTreeLinkedAndExitHidesIt)
{
    StartedFrame s("FrameBrowserEnter");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    platform::DocumentApplication& application = *s.app.GetDocumentApplication();
    CEmbFileListCtrl& list = frame->GetSelectView()->GetList();
    CEmbFolderTreeCtrl& tree = frame->GetFoldersPane().GetTree();

    // The tree follows the place that entering the screen chooses, the PC root page.
    tree.model().select(tree.FindChild(tree.GetPcRoot(), FOLDER_KIND_DOCUMENTS));
    ASSERT_TRUE(application.runCommand(ID_INSERT_DESIGN));
    EXPECT_EQ(list.GetKind(), FOLDER_KIND_PC);
    // Documents was selected just before, so this holds only if entering the screen really moved
    // the tree.
    EXPECT_EQ(tree.model().selectedItem(), tree.GetPcRoot());
    EXPECT_TRUE(frame->IsSelectScreen());
    EXPECT_TRUE(frame->isDockPaneVisible(frame->GetFoldersPane()));
    // The link runs both ways: the tree holds the list's handle and the list holds the tree's.
    // Checking one side would miss a half-made link.
    EXPECT_EQ(tree.GetList(), list.handle());
    EXPECT_EQ(list.GetTree(), tree.handle());
    // Design and Exit are enabled in turn: on the select screen Design is off and Exit on, and
    // after leaving Exit is off.
    EXPECT_FALSE(application.state(ID_INSERT_DESIGN).enabled);
    EXPECT_TRUE(application.state(ID_SELECT_CLOSE).enabled);

    ASSERT_TRUE(application.runCommand(ID_SELECT_CLOSE));
    EXPECT_FALSE(frame->IsSelectScreen());
    EXPECT_EQ(s.app.GetShownView(), 0);
    EXPECT_FALSE(frame->isDockPaneVisible(frame->GetFoldersPane()));
    EXPECT_FALSE(application.state(ID_SELECT_CLOSE).enabled);
}

TEST(FrameBrowser, TheBrowserCommandsActOnlyOnTheSelectScreenAndShowTheBrowsersState)
{
    StartedFrame s("FrameBrowserCommands");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    platform::DocumentApplication& application = *s.app.GetDocumentApplication();
    CEmbFileListCtrl& list = frame->GetSelectView()->GetList();

    // Sent from the edit screen they change nothing.
    for (UINT id : {ID_SELECT_PAGE_HOOP, ID_SELECT_LARGEIMAGE, ID_SELECT_KINDICON})
        application.runCommand(id);
    // These are the starting values, group view and fit on and information off. The three commands
    // sent above would each have flipped one of them.
    EXPECT_TRUE(list.GetGroupView());
    EXPECT_TRUE(list.GetFitToDesign());
    EXPECT_FALSE(list.GetShowInformation());
    EXPECT_FALSE(application.state(ID_SELECT_PAGE_HOOP).enabled);

    s.app.ShowDesignSelect();
    // The command states mirror the list's flags: the hoop page's radio mark is group view, the
    // large image check is fit to design, and the kind icon check is show information.
    EXPECT_TRUE(application.state(ID_SELECT_PAGE_HOOP).radio);
    EXPECT_TRUE(application.state(ID_SELECT_PAGE_NEXT).enabled);
    EXPECT_TRUE(application.state(ID_SELECT_LARGEIMAGE).checked);
    EXPECT_FALSE(application.state(ID_SELECT_KINDICON).checked);
    // The steps build on each other, each flipping one flag and keeping the other two. From on,
    // on, off the kind icon command gives on, on, on; the large image command then gives on, off,
    // on; the hoop page command ends at off, off, on.
    const struct {
        UINT id;
        bool groupView;
        bool fitToDesign;
        bool showInformation;
    } steps[] = {
        {ID_SELECT_KINDICON, true, true, true},
        {ID_SELECT_LARGEIMAGE, true, false, true},
        {ID_SELECT_PAGE_HOOP, false, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        ASSERT_TRUE(application.runCommand(step.id));
        EXPECT_EQ(list.GetGroupView(), step.groupView);
        EXPECT_EQ(list.GetFitToDesign(), step.fitToDesign);
        EXPECT_EQ(list.GetShowInformation(), step.showInformation);
        // Asks for the command state after the list has changed, so a ribbon that lags behind the
        // list fails at the step that caused it.
        EXPECT_EQ(application.state(ID_SELECT_PAGE_HOOP).radio, step.groupView);
        EXPECT_EQ(application.state(ID_SELECT_LARGEIMAGE).checked, step.fitToDesign);
        EXPECT_EQ(application.state(ID_SELECT_KINDICON).checked, step.showInformation);
    }
    // Paging needs group view.
    EXPECT_FALSE(application.state(ID_SELECT_PAGE_NEXT).enabled);
    EXPECT_FALSE(application.state(ID_SELECT_PAGE_PREV).enabled);

    // Up from a folder of Documents.
    const auto sub = s.paths.paths().documents / "sub";
    std::filesystem::create_directories(sub);
    // The last argument is the depth below the Documents root. Going up once from depth 1 must end
    // at depth 0 with the path of Documents itself.
    list.SetFolder(FOLDER_KIND_DOCUMENTS, FromFileSystemPath(sub), 1);
    ASSERT_TRUE(application.runCommand(ID_SELECT_FOLDER_UP));
    EXPECT_EQ(list.GetPath(), FromFileSystemPath(s.paths.paths().documents));
    EXPECT_EQ(list.GetDepth(), 0);
}

TEST(FrameBrowser, RecentFilesOpenOnlyFromTheEditScreen)
{
    StartedFrame s("FrameBrowserRecent");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    platform::DocumentApplication& application = *s.app.GetDocumentApplication();
    const auto design = s.paths.paths().documents / "rose.svd";
    // The file needs real design bytes, because only an opened document gives the first recent
    // file command something to enable.
    testing_support::writeBytes(design, document_test::Svd());
    ASSERT_TRUE(application.openDocumentFile(design));
    EXPECT_TRUE(application.state(platform::RECENT_FILE_COMMAND_FIRST).enabled);
    s.app.ShowDesignSelect();
    // Walks the whole id range, both ends included, so no recent file slot stays usable on the
    // select screen.
    for (UINT id = platform::RECENT_FILE_COMMAND_FIRST; id <= platform::RECENT_FILE_COMMAND_LAST; ++id)
        EXPECT_FALSE(application.state(id).enabled) << id;
    s.app.ShowEditView();
    // The same entry is enabled again, so the select screen switches the commands off without
    // losing the list.
    EXPECT_TRUE(application.state(platform::RECENT_FILE_COMMAND_FIRST).enabled);
}

TEST(FrameBrowser, EnteringTheScreenGivesTheListTheKeys)
{
    StartedFrame s("FrameBrowserFocus");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    // Handles events until the condition holds or five seconds pass. It returns a fresh evaluation
    // of the condition, so a timeout is reported as false.
    const auto pumpUntil = [](const std::function<bool()>& done) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done() && elapsed.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        return done();
    };
    frame->mainWindow().activateWindow();
    // Activation comes from the window system and may take a while. A widget has keyboard focus
    // only in the active window, so the focus check below would mean nothing before this holds.
    ASSERT_TRUE(pumpUntil([&] { return QApplication::activeWindow() == &frame->mainWindow(); }));
    s.app.ShowDesignSelect();
    EXPECT_TRUE(pumpUntil([&] { return frame->GetSelectView()->GetList().hasFocus(); }));
}

TEST(FrameBrowser, GoldenImageOfTheSelectScreen)
{
    StartedFrame s("FrameBrowserGolden");
    // One fixed drive, whatever this machine mounts.
    const auto volumes = std::make_shared<CFakeVolumes>(s.paths.paths().temporary / "volumes");
    volumes->Plug("system", platform::VolumeKind::Fixed, "System");
    // Has to be installed before Start, so that the frame meets only the fake drive from its first
    // look at the volumes.
    const platform::ScopedVolumeProvider useVolumes(volumes);
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    // The picture is compared with a stored one, so the window needs a fixed size.
    frame->mainWindow().resize(1100, 640);
    s.app.ShowDesignSelect();
    // Refreshes the buttons by hand, so the picture shows the states of the select screen and not
    // those of the screen before it.
    s.app.GetDocumentApplication()->updateCommandStates();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // Built from the path of this source file, so the stored picture is found beside the test and
    // not in the build folder.
    const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / "frame_select_screen.png";
    // An empty result means the pictures agree; any other text appears in the failure message.
    EXPECT_EQ(golden_image::CompareWithGolden(frame->mainWindow().grab().toImage(), golden), "");
}
