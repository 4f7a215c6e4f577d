/*
 * Drives the edit view with Qt mouse, key, wheel and gesture events and checks what they do to the
 * nodes, the drag state and the undo records. Events are sent, not posted, so their effect can be
 * checked on the next line. A drag changes the node while it moves and records one step at its
 * end, or none if nothing changed. Document changes made behind the view's back reach it through
 * onUpdate, and handles are placed by painting, so tests call these before they rely on the
 * result.
 */
#include "EditViewFixture.h"

#include "GoldenImage.h"
#include "edit/EditFixture.h"
#include "model/hoop/HoopGeometry.h"
#include "model/undo/Record.h"
#include "view/JpegFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace view_test;

namespace {

// The default cursor, which the view shows when it has nothing special to say.
const platform::Cursor ARROW {};
const platform::Cursor FORBIDDEN = platform::Cursor::ofShape(platform::CursorShape::Forbidden);

} // namespace

// The designs span -200 to -100 and 100 to 200, so the band from -250 to 250 encloses both. Add
// leaves nothing selected, so toggling selects them.
TEST(HemlarkView, CtrlClickOnEmptyAreaStartsABandThatTogglesBothDesigns)
{
    ViewSetup s("view_band");
    CEmbNode* a = s.Add(edit_fixture::Square(50, -150, 0));
    CEmbNode* b = s.Add(edit_fixture::Square(50, 150, 0));
    Press(s.Widget(), s.Pixel(-250, 150), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_BAND);
    Move(s.Widget(), s.Pixel(250, -150));
    // A rectangle whose right edge is not beyond its left one is an empty band.
    EXPECT_FALSE(s.view.GetDragRect().right <= s.view.GetDragRect().left);
    Release(s.Widget(), s.Pixel(250, -150));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_NONE);
    EXPECT_EQ(s.RecordCount(), 1); // a selection is no step
}

// The node is 50 units to each side, so its centre stops at 950. The clipped move still makes 1000
// the new press point, and the refused move to 1100 leaves it there. Moving to 990 is then a step
// of -10 and gives 940. Had the refused move been taken as the press point, the step would be -110
// and the node would jump to 840.
TEST(HemlarkView, ARefusedMoveKeepsThePressPointSoMovingBackStartsFromTheBorder)
{
    ViewSetup s("view_border");
    CEmbNode* node = s.Add(edit_fixture::Square(50));
    Press(s.Widget(), s.Pixel(0, 0));
    Move(s.Widget(), s.Pixel(1000, 0)); // clipped to the border: right edge at 1000
    EXPECT_EQ(node->GetX(), 950);
    Move(s.Widget(), s.Pixel(1100, 0)); // refused
    EXPECT_EQ(node->GetX(), 950);
    Move(s.Widget(), s.Pixel(990, 0));
    EXPECT_EQ(node->GetX(), 940);
    Release(s.Widget(), s.Pixel(990, 0));
    EXPECT_EQ(s.LastKind(), RECORD_MOVE);
    EXPECT_TRUE(s.doc.document.isModified());
}

TEST(HemlarkView, StepsThatWereAllRefusedRecordNothing)
{
    ViewSetup s("view_refused");
    s.Add(edit_fixture::Square(50, 950, 0)); // at the right border
    // Counted after the design is added, so that only steps from the input below could make a
    // difference.
    const int records = s.RecordCount();
    Press(s.Widget(), s.Pixel(950, 0));
    Move(s.Widget(), s.Pixel(1100, 0));
    Release(s.Widget(), s.Pixel(1100, 0));
    // Held right arrow: every move refused.
    Key(s.Widget(), QEvent::KeyPress, Qt::Key_Right);
    Key(s.Widget(), QEvent::KeyRelease, Qt::Key_Right);
    // A gesture that began outside the current node.
    Gesture(s.Widget(), Qt::BeginNativeGesture, s.Pixel(-500, 0), 0);
    // The node lies between 900 and 1000, far from -500, so the rotation has nothing to act on.
    Gesture(s.Widget(), Qt::RotateNativeGesture, s.Pixel(-500, 0), 30);
    Gesture(s.Widget(), Qt::EndNativeGesture, s.Pixel(-500, 0), 0);
    EXPECT_EQ(s.RecordCount(), records);
    EXPECT_FALSE(s.doc.document.isModified());
}

TEST(HemlarkView, ResizeSnapsOnceTo80ThenForbidsAndComesBackAt90)
{
    ViewSetup s("view_resize");
    CEmbNode* node = s.Add(edit_fixture::Square(100));
    // The tracker belongs to the current node, and Add clears the selection, so the node is picked
    // first and then painted to place its handles.
    s.Nodes().SelectAt(0, 0);
    s.Paint();
    const RECT t = s.Nodes().GetTrackerRect();
    // The tracker rectangle may have its sides in either order, so the smaller values give the
    // upper left corner in the window.
    POINT corner {std::min(t.left, t.right), std::min(t.top, t.bottom)};
    ASSERT_GE(s.Nodes().HitTestTracker(true, corner.x, corner.y), 0);
    const POINT pivot = s.Pixel(0, 0);
    // A point on the line from the pivot through the corner, at the given percentage of the
    // corner's distance. The whole-number division can lose a pixel, hence the tolerance of 1
    // below.
    const auto at = [&](int percent) {
        return POINT {pivot.x + (corner.x - pivot.x) * percent / 100, pivot.y + (corner.y - pivot.y) * percent / 100};
    };
    Press(s.Widget(), corner);
    ASSERT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_RESIZE);
    Move(s.Widget(), at(111));
    EXPECT_NEAR(node->GetScale(), 110, 1);
    // 70 percent is under the limit, yet this first move is carried out as far as 80 and keeps the
    // arrow. The same move again can change nothing more, and that is when the forbidden cursor
    // appears.
    Move(s.Widget(), at(70));
    EXPECT_EQ(node->GetScale(), 80);
    EXPECT_EQ(s.view.cursor(), ARROW);
    Move(s.Widget(), at(70));
    EXPECT_EQ(node->GetScale(), 80);
    EXPECT_EQ(s.view.cursor(), FORBIDDEN);
    // The scale is counted from the press, not from the last move: 91 percent of the way out gives
    // about 90, where 80 * 91 / 70 would give 104.
    Move(s.Widget(), at(91));
    EXPECT_NEAR(node->GetScale(), 90, 1);
    EXPECT_EQ(s.view.cursor(), ARROW);
    Release(s.Widget(), at(91));
    EXPECT_EQ(s.LastKind(), RECORD_RESIZE);
    // The last value is static and outlives the view, which is why ViewSetup resets it for each
    // test.
    EXPECT_EQ(CHemlarkView::GetLastResizeValue(), node->GetScale());
}

// The scale comes from the pointer's distance to the pivot compared with that at the press. With a
// press distance of 0 there is no ratio to form, so the move must leave the scale and the last
// value at 100.
TEST(HemlarkView, ResizePressedOnThePivotScalesNothingAndKeepsTheLastValue)
{
    ViewSetup s("view_resize_pivot");
    CEmbNode* node = s.Add(edit_fixture::Square(100));
    s.Nodes().SelectAt(0, 0);
    s.Paint();
    const RECT t = s.Nodes().GetTrackerRect();
    const POINT corner {std::min(t.left, t.right), std::min(t.top, t.bottom)};
    Press(s.Widget(), corner);
    ASSERT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_RESIZE);
    // Move the pivot under the press point: both offsets 0.
    node->SetPosExact(node->GetX() + (corner.x - s.Pixel(0, 0).x), node->GetY() - (corner.y - s.Pixel(0, 0).y));
    Release(s.Widget(), corner);
    // There is no Paint after the node was moved, as it would place the handles around the new
    // centre and away from this corner.
    Press(s.Widget(), corner);
    Move(s.Widget(), {corner.x + 30, corner.y + 30});
    EXPECT_EQ(node->GetScale(), 100);
    EXPECT_EQ(CHemlarkView::GetLastResizeValue(), 100);
}

TEST(HemlarkView, WheelZoomsWithCtrlButNotDuringADrag)
{
    ViewSetup s("view_wheel");
    s.Add(edit_fixture::Square(50));
    // Fit mode is switched on by hand to see which wheel turn ends it: the one during the drag
    // must leave it alone, the one after the release turns it off.
    s.doc.frame.fitMode = true;
    const int zoom = s.view.GetZoom();
    Press(s.Widget(), s.Pixel(0, 0));
    Wheel(s.Widget(), s.Pixel(0, 0), 120, Qt::ControlModifier);
    EXPECT_EQ(s.view.GetZoom(), zoom);
    EXPECT_TRUE(s.doc.frame.fitMode);
    Release(s.Widget(), s.Pixel(0, 0));
    // A delta of 120 is one notch of a common wheel and changes the zoom by 10.
    Wheel(s.Widget(), s.Pixel(0, 0), -120, Qt::ControlModifier);
    EXPECT_EQ(s.view.GetZoom(), zoom - 10);
    EXPECT_FALSE(s.doc.frame.fitMode);
}

TEST(HemlarkView, TwentyRepeatsOfAnArrowKeyMoveTwentyUnitsInOneStep)
{
    ViewSetup s("view_keys");
    CEmbNode* node = s.Add(edit_fixture::Square(50));
    s.Nodes().SelectAt(0, 0);
    const int records = s.RecordCount();
    Key(s.Widget(), QEvent::KeyPress, Qt::Key_Up);
    // The first press and 19 repeats make 20 moves of one unit. A release marked as a repeat must
    // not close the step, or there would be 20 records; the real release after the loop closes it.
    for (int i = 1; i < 20; ++i) {
        Key(s.Widget(), QEvent::KeyRelease, Qt::Key_Up, true); // Qt's repeats come in pairs
        Key(s.Widget(), QEvent::KeyPress, Qt::Key_Up, true);
    }
    Key(s.Widget(), QEvent::KeyRelease, Qt::Key_Up);
    EXPECT_EQ(node->GetY(), 20);
    EXPECT_EQ(s.RecordCount(), records + 1);
    EXPECT_EQ(s.LastKind(), RECORD_KEY_MOVE);
    // The view leaves deleting to the frame, which counts the call here.
    Key(s.Widget(), QEvent::KeyPress, Qt::Key_Delete);
    EXPECT_EQ(s.doc.frame.calls["delete"], 1);
}

TEST(HemlarkView, RightDragRotatesOnlyFromTheCurrentNode)
{
    ViewSetup s("view_rotate");
    CEmbNode* node = s.Add(edit_fixture::Square(100));
    Press(s.Widget(), s.Pixel(300, 300), Qt::RightButton); // no current node
    EXPECT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_NONE);
    s.Nodes().SelectAt(0, 0);
    // Inside the node, which reaches 100 units from its centre. The starting direction is to the
    // right, angle 0.
    Press(s.Widget(), s.Pixel(50, 0), Qt::RightButton);
    ASSERT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_ROTATE);
    EXPECT_EQ(s.view.cursor(), platform::Cursor::ofPicture(platform::CURSOR_ROTATE));
    // This point is straight below the centre on screen, so the pointer has gone clockwise from
    // right to down, which counts as plus 90.
    Move(s.Widget(), s.Pixel(0, -50), Qt::RightButton); // a quarter turn, y down in the window
    EXPECT_EQ(node->GetAngle(), 90);
    Release(s.Widget(), s.Pixel(0, -50)); // the left button does not end it
    EXPECT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_ROTATE);
    Release(s.Widget(), s.Pixel(0, -50), Qt::RightButton);
    EXPECT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_NONE);
    // A rotation is recorded under the same kind as a move.
    EXPECT_EQ(s.LastKind(), RECORD_MOVE);
    EXPECT_EQ(s.view.cursor(), ARROW);
}

TEST(HemlarkView, CaptureLossEndsADragAsItsReleaseWould)
{
    ViewSetup s("view_capture");
    CEmbNode* node = s.Add(edit_fixture::Square(50));
    platform::Window other;
    Press(s.Widget(), s.Pixel(0, 0));
    Move(s.Widget(), s.Pixel(10, 0));
    // Another window takes the mouse in the middle of the drag, so the view will never see the
    // release. The 10 units moved so far are kept and recorded.
    other.setCapture();
    EXPECT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_NONE);
    EXPECT_EQ(s.LastKind(), RECORD_MOVE);
    // The drag is over, so the node must stay at 10 and not follow to 40.
    Move(s.Widget(), s.Pixel(40, 0), Qt::NoButton);
    EXPECT_EQ(node->GetX(), 10);
    // Gives the capture back before the second drag begins.
    platform::Window::releaseCapture();

    // A rubber band is dropped without selecting.
    s.Nodes().ClearSelection();
    Press(s.Widget(), s.Pixel(-300, 300));
    ASSERT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_BAND);
    // The band covers the node, which spans -40 to 60, so a node left unselected shows that the
    // band was dropped and not applied.
    Move(s.Widget(), s.Pixel(300, -300));
    other.setCapture();
    platform::Window::releaseCapture();
    EXPECT_EQ(s.view.GetDragState(), CHemlarkView::DRAG_NONE);
    EXPECT_TRUE(s.view.GetDragRect().right <= s.view.GetDragRect().left);
    EXPECT_FALSE(node->IsSelected());
}

TEST(HemlarkView, GestureRotatesTheCurrentNodeAndRecordsOneStep)
{
    ViewSetup s("view_gesture");
    CEmbNode* node = s.Add(edit_fixture::Square(100));
    s.Nodes().SelectAt(0, 0);
    const int records = s.RecordCount();
    Gesture(s.Widget(), Qt::BeginNativeGesture, s.Pixel(0, 0), 0);
    Gesture(s.Widget(), Qt::RotateNativeGesture, s.Pixel(0, 0), -45); // degrees, clockwise
    Gesture(s.Widget(), Qt::EndNativeGesture, s.Pixel(0, 0), 0);
    // Pins only that the node turned, not by how much.
    EXPECT_NE(node->GetAngle(), 0);
    EXPECT_EQ(s.RecordCount(), records + 1);
    EXPECT_EQ(s.LastKind(), RECORD_MOVE);
}

TEST(HemlarkView, FitIsCappedAt200OnlyForTheSmallHoops)
{
    const struct {
        int hoop;
        bool capped;
    } cases[] = {{42, true}, {39, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoop);
        ViewSetup s("view_fit", {platform::SCREEN_DPI, platform::SCREEN_DPI});
        // Large enough for the fit to go beyond 200, without which the cap would not be put to the
        // test.
        s.view.widget().resize(2000, 2000);
        // A false result is accepted for 39 alone; for 42 the hoop has to change.
        ASSERT_TRUE(s.doc.document.SetHoop(c.hoop) || c.hoop == 39);
        // The view has to take over the new hoop before it fits the window to it.
        s.view.onUpdate(nullptr, 0);
        s.view.FitToWindow(c.hoop);
        if (c.capped)
            EXPECT_EQ(s.view.GetZoom(), 200);
        else
            EXPECT_GT(s.view.GetZoom(), 200);
    }
}

TEST(HemlarkView, LightDesignsGetTheGreyAreaUnlessTheUserChoseAColour)
{
    ViewSetup s("view_grey");
    s.Add(edit_fixture::Square(50));
    EXPECT_EQ(s.view.GetAreaColor(), RGB(255, 255, 255));
    // Changes the design directly, which the view learns of only through the onUpdate that
    // follows.
    s.Nodes().GetNodes()[0]->AsData()->Layers()[0].m_paletteIndex = 2; // White
    s.view.onUpdate(nullptr, 0);
    EXPECT_EQ(s.view.GetAreaColor(), CHemlarkView::LIGHT_AREA_COLOR);
    s.view.SetAreaColor(RGB(1, 2, 3));
    // The design is still white, so without this flag the next update would bring the grey back
    // over the chosen colour.
    s.doc.document.SetUserBackgroundColor(true);
    s.view.onUpdate(nullptr, 0);
    EXPECT_EQ(s.view.GetAreaColor(), RGB(1, 2, 3));
}

TEST(HemlarkView, SewingOrderClickMovesTheNodeLastAndReplacesItsStep)
{
    ViewSetup s("view_order");
    CEmbNode* a = s.Add(edit_fixture::Square(50, -150, 0));
    s.Add(edit_fixture::Square(50, 150, 0));
    s.doc.frame.sewingOrderMode = true;
    // The node clicked goes to the end of the order: a, b becomes b, a.
    Press(s.Widget(), s.Pixel(-150, 0));
    EXPECT_EQ(s.Nodes().GetNodes()[1].get(), a);
    const int records = s.RecordCount();
    // The second click restores a, b. The count stays the same because successive order clicks
    // share one record.
    Press(s.Widget(), s.Pixel(150, 0));
    EXPECT_EQ(s.RecordCount(), records);
    EXPECT_EQ(s.LastKind(), RECORD_ORDER);
    // The list's rows follow the sewing order, so row 1 shows the node that is now last.
    EXPECT_EQ(s.list.GetItem(1)->m_node, s.Nodes().GetNodes()[1].get());
}

TEST(HemlarkView, PaintsTheHoopTheDesignsAndTheSelection)
{
    ViewSetup s("view_golden", {platform::SCREEN_DPI, platform::SCREEN_DPI});
    s.view.widget().resize(400, 400);
    s.view.FitToWindow(HOOP_CODE_DEFAULT);
    s.Add(edit_fixture::Square(300, -300, 200));
    s.Add(edit_fixture::Box(200, 100, 200, 100, 300, -300));
    s.Nodes().SelectAt(-300, 200);
    // The golden image is looked up beside this source file.
    const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / "view_selection.png";
    EXPECT_EQ(golden_image::CompareWithGolden(s.view.widget().grab().toImage(), golden), "");
}

TEST(HemlarkView, ShowingAndHidingTakeTheDesignListAlongAndResetTheEditState)
{
    // The list goes with the view only if the setting asks for it and the frame is not minimized.
    // Hiding a view because its frame was minimized leaves the list as it is.
    const struct {
        bool setting;
        bool minimized;
        bool listFollows;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << c.minimized);
        ViewSetup s("view_show");
        FakeFrame& frame = s.doc.frame;
        frame.designListSetting = c.setting;
        frame.minimized = c.minimized;
        frame.designListShown = true;
        // Setting up the view has already made such calls; the counts below start here and run on
        // from hiding to showing.
        frame.calls.clear();
        s.view.widget().hide();
        EXPECT_EQ(frame.designListShown, !c.listFollows);
        EXPECT_EQ(frame.calls["hide monogram"], 1);
        EXPECT_EQ(frame.calls["clear edit boxes"], 1);
        EXPECT_EQ(frame.calls["sewing order off"], 1);
        EXPECT_EQ(frame.calls["status"], 0);
        s.view.widget().show();
        // True in all three cases: the list was either brought back or never hidden.
        EXPECT_TRUE(frame.designListShown);
        EXPECT_EQ(frame.calls["hide monogram"], 2);
        EXPECT_EQ(frame.calls["status"], 1);
        // The edit boxes are cleared on hiding and filled on showing, so the clear count stays at
        // 1.
        EXPECT_EQ(frame.calls["edit boxes"], 1);
        EXPECT_EQ(frame.calls["clear edit boxes"], 1);
    }
}

TEST(HemlarkView, TheDocumentsPictureIsShownAtItsPositionAndAnUndecodableOneIsDropped)
{
    ViewSetup s("view_picture");
    CHemlarkDoc& doc = s.doc.document;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const auto show = [&](std::vector<BYTE> bytes) {
        tagPictureData picture;
        // Without bytes the pointer stays unset, which is how the document says that it has no
        // picture.
        if (!bytes.empty())
            picture.bytes = std::make_shared<const std::vector<BYTE>>(std::move(bytes));
        picture.valueA = 70;
        picture.valueB = -80;
        doc.SetPicture(picture);
        doc.SetPictureChanged(true);
        s.view.onUpdate(nullptr, 0);
        // The view takes the flag down once it has handled the change, so later updates need not
        // decode the picture again.
        EXPECT_FALSE(doc.IsPictureChanged());
    };
    show(jpeg_fixture::Encoded(image));
    EXPECT_TRUE(s.view.HasPicture());
    EXPECT_EQ(s.view.GetPicturePosition(), (POINT {70, -80}));
    EXPECT_FALSE(doc.GetPicture().IsEmpty());

    show({0xFF, 0xD8, 0xFF, 0xD9}); // no picture in it
    EXPECT_FALSE(s.view.HasPicture());
    // The picture is removed from the document as well, along with its position: valueA goes from
    // 70 to 0.
    EXPECT_TRUE(doc.GetPicture().IsEmpty());
    EXPECT_EQ(doc.GetPicture().valueA, 0);

    // A valid picture is put back first, so that the next call goes from a shown picture to none.
    show(jpeg_fixture::Encoded(image));
    show({}); // the document dropped its picture
    EXPECT_FALSE(s.view.HasPicture());
    EXPECT_EQ(s.view.GetPicturePosition(), (POINT {0, 0}));
}
