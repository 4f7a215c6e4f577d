/*
 * Tests the folder pane as a whole: how it places its toolbar and tree, how it looks against a
 * stored image, and where the keyboard focus goes when it opens and closes. Each test creates the
 * pane first and shows it before relying on geometry, pixels or focus. The machine's state comes
 * from the fixture through a callable.
 */
#include "FoldersFixture.h"

#include "GoldenImage.h"
#include "desktop/SystemColors.h"
#include "folders/FolderPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <functional>

namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 220;

} // namespace

TEST_F(FoldersTest, PaneLaysOutItsToolbarAndTheInsetTree)
{
    CFolderPane pane(nullptr, [this] { return machineOpen; });
    ASSERT_TRUE(pane.Create());
    EXPECT_EQ(pane.caption(), u"Folders");
    EXPECT_EQ(pane.GetTree().backgroundColor(), CFolderPane::TREE_BACKGROUND);
    EXPECT_FALSE(pane.GetToolBar().IsOfferedInToolbarList());
    EXPECT_EQ(pane.GetToolBar().GetCommandTarget(), &pane) << "commands go to the parent without an owner";
    pane.show(true);
    pane.widget().resize(WIDTH, HEIGHT);
    EXPECT_EQ(pane.GetToolBar().widget().geometry(), QRect(0, 0, WIDTH, CFolderToolBar::HEIGHT));
    // A frame of one pixel stays free around the tree. With the pane 200 wide, the tree starts at
    // x 1 and is 198 wide, and its height gives up two pixels in the same way.
    EXPECT_EQ(pane.GetTree().widget().geometry(),
              QRect(1, CFolderToolBar::HEIGHT + 1, WIDTH - 2, HEIGHT - CFolderToolBar::HEIGHT - 2));

    // The saved layout has the pane hidden.
    pane.PrepareSaveState();
    EXPECT_FALSE(pane.isVisible());
}

TEST_F(FoldersTest, PaneGolden)
{
    MakeFolders(Documents(), {"Designs/Flowers"});
    CFolderPane pane(nullptr, [this] { return machineOpen; });
    ASSERT_TRUE(pane.Create());
    // A fixed font and size keep the picture from depending on the default font.
    pane.GetTree().setFont({u"DejaVu Sans", 12});
    pane.show(true);
    pane.widget().resize(WIDTH, HEIGHT);
    pane.GetTree().model().expand(pane.GetTree().GetMachineRoot());
    const QImage image = pane.widget().grab().toImage();
    // The frame around the tree is the button-shadow colour.
    const COLORREF shadow = platform::systemColor(platform::SystemColor::Shadow);
    // The point at x 0 lies just left of the tree, and 5 pixels below the toolbar it is clear of
    // the corner.
    EXPECT_EQ(image.pixelColor(0, CFolderToolBar::HEIGHT + 5), QColor(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow)));
    const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / "folders_pane.png";
    // An empty string means the images match.
    EXPECT_EQ(golden_image::CompareWithGolden(image, golden), "");
}

TEST_F(FoldersTest, PaneHandsTheFocusToItsTreeAndToTheFrameWhenItCloses)
{
    platform::Window frame;
    CFolderPane pane(&frame, [this] { return machineOpen; });
    ASSERT_TRUE(pane.Create());
    pane.SetFrameWindow(frame.handle());
    // A view beside the pane, that Qt would hand the focus to by itself.
    platform::Window view(&frame);
    view.widget().setGeometry(200, 0, 100, 100);
    view.widget().show();
    frame.widget().resize(300, 300);
    frame.widget().show();
    pane.show(true);
    frame.widget().activateWindow();
    // Activation and focus arrive through the event loop, so the test handles events in slices of
    // about 10 ms until the condition holds or 5 seconds are over. The condition is asked once
    // more at the end for the result.
    const auto pumpUntil = [](const std::function<bool()>& done) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done() && elapsed.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        return done();
    };
    // A widget gets the keyboard focus only inside the active window, so the frame must become
    // active before the pane asks for it.
    ASSERT_TRUE(pumpUntil([&] { return QApplication::activeWindow() == &frame.widget(); }));
    pane.setFocus();
    ASSERT_TRUE(pumpUntil([&] { return pane.GetTree().hasFocus(); }));
    pane.show(false);
    EXPECT_TRUE(pumpUntil([&] { return frame.hasFocus(); }));
}
