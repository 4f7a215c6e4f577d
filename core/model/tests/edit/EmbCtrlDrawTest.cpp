#include "model/edit/EmbCtrl.h"

#include "edit/EditFixture.h"
#include "system/RectTracker.h"
#include "testing/RecordingSurface.h"

#include <gtest/gtest.h>

using namespace edit_fixture;
using platform::RectTracker;
using testing_support::RecordingSurface;
using Kind = RecordingSurface::Kind;

namespace {

CEmbNode* NodeAt(const CEmbCtrl& ctrl, int i) { return ctrl.GetNodes()[std::size_t(i)].get(); }

constexpr platform::Pen GREEN {platform::PenStyle::Solid, 1, RGB(0, 255, 0)};
constexpr platform::Pen BLACK {platform::PenStyle::Solid, 1, RGB(0, 0, 0)};

// Two selected squares, the first current, drawn at 254 dpi (a pixel is a unit) about (500, 500).
class EmbCtrlDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctrl.AppendNode(Square(100, 0, 0));
        ctrl.AppendNode(Square(20, 300, 0));
        ctrl.AppendNode(Square(20, -300, 0));
        ASSERT_TRUE(ctrl.SelectAt(0, 0));
        NodeAt(ctrl, 1)->SetSelected(true);
    }
    CEmbCtrl ctrl;
    RecordingSurface dc;
};

} // namespace

TEST_F(EmbCtrlDrawTest, FramesSurroundTheSelectionAndHandlesTheCurrentNode)
{
    ctrl.DrawSelection(dc, 100, 500, 500);
    const auto& e = dc.entries();
    ASSERT_EQ(e.size(), 6u);
    // The current node: its rectangle with the margin of 10, one pixel further out, in the green pen.
    EXPECT_EQ(e[0].kind, Kind::Rectangle);
    EXPECT_EQ(e[0].pen, GREEN);
    EXPECT_EQ(e[0].brush.style, platform::BrushStyle::Null);
    EXPECT_EQ(e[0].device, (std::vector<POINT> {{389, 389}, {611, 611}}));
    // Its corner handles: circles of twice the drawn handle size about the corners.
    const int n = RectTracker::DEFAULT_HANDLE_SIZE;
    const POINT corners[] = {{390, 390}, {610, 390}, {610, 610}, {390, 610}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[1 + i].kind, Kind::Ellipse);
        EXPECT_EQ(e[1 + i].pen, BLACK);
        EXPECT_EQ(e[1 + i].brush.color, RGB(255, 255, 255));
        const POINT c = corners[i];
        EXPECT_EQ(e[1 + i].device, (std::vector<POINT> {{c.x - n, c.y - n}, {c.x + n, c.y + n}}));
    }
    // The other selected node: a frame only.
    EXPECT_EQ(e[5].kind, Kind::Rectangle);
    EXPECT_EQ(e[5].device, (std::vector<POINT> {{769, 469}, {831, 531}}));
    EXPECT_EQ(ctrl.GetTrackerRect(), (RECT {390, 390, 610, 610}));
    // The surface is left as it was.
    EXPECT_EQ(dc.mappingMode(), platform::MappingMode::Pixel);
    EXPECT_EQ(dc.viewportOrigin(), (POINT {0, 0}));
    EXPECT_EQ(dc.pen(), platform::Pen {});
}

TEST_F(EmbCtrlDrawTest, FramesFollowTheZoom)
{
    ctrl.DrawSelection(dc, 50, 500, 500);
    EXPECT_EQ(ctrl.GetTrackerRect(), (RECT {445, 445, 555, 555}));
    ctrl.DrawSelection(dc, 0, 500, 500); // no zoom: nothing
    EXPECT_EQ(dc.entries().size(), 6u);
}

TEST_F(EmbCtrlDrawTest, HitTestTrackerCodes)
{
    ctrl.DrawSelection(dc, 100, 500, 500);
    // The hit rectangle lies 8 pixels inside the frame (398..602), its handles 24 pixels.
    const struct {
        POINT p;
        int kept; // with keep selection
        int taken; // without
    } cases[] = {
        {{380, 380}, RectTracker::HIT_TOP_LEFT, RectTracker::HIT_TOP_LEFT},
        {{397, 397}, RectTracker::HIT_TOP_LEFT, RectTracker::HIT_TOP_LEFT},
        {{620, 380}, RectTracker::HIT_TOP_RIGHT, RectTracker::HIT_TOP_RIGHT},
        {{620, 620}, RectTracker::HIT_BOTTOM_RIGHT, RectTracker::HIT_BOTTOM_RIGHT},
        {{374, 625}, RectTracker::HIT_BOTTOM_LEFT, RectTracker::HIT_BOTTOM_LEFT},
        {{500, 390}, RectTracker::HIT_TOP, RectTracker::HIT_NOTHING},
        {{500, 500}, RectTracker::HIT_MIDDLE, RectTracker::HIT_NOTHING},
        {{373, 373}, RectTracker::HIT_NOTHING, RectTracker::HIT_NOTHING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(ctrl.HitTestTracker(true, c.p.x, c.p.y), c.kept);
        EXPECT_EQ(ctrl.GetSelectedCount(), 2);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(ctrl.HitTestTracker(false, c.p.x, c.p.y), c.taken);
    }
    // The corners left only the current node selected.
    EXPECT_EQ(ctrl.GetSelectedCount(), 1);
    EXPECT_TRUE(NodeAt(ctrl, 0)->IsSelected());
}

TEST_F(EmbCtrlDrawTest, HitTestTrackerMiddleChangesNothingAndNeedsACurrentNode)
{
    ctrl.DrawSelection(dc, 100, 500, 500);
    EXPECT_EQ(ctrl.HitTestTracker(false, 500, 500), RectTracker::HIT_NOTHING);
    EXPECT_EQ(ctrl.GetSelectedCount(), 2);
    ctrl.ClearSelection();
    EXPECT_EQ(ctrl.HitTestTracker(true, 380, 380), RectTracker::HIT_NOTHING);
}

TEST_F(EmbCtrlDrawTest, DrawsEveryNodeInOrderAboutTheOrigin)
{
    dc.setBackgroundMode(platform::BackgroundMode::Opaque);
    ctrl.Draw(dc, 100, 500, 400);
    const auto lines = dc.polylines();
    ASSERT_EQ(lines.size(), 3u);
    // Each square's stitches start at its centre and end at its top-right corner.
    EXPECT_EQ(lines[0].device.front(), (POINT {500, 400}));
    EXPECT_EQ(lines[0].device.back(), (POINT {600, 300}));
    EXPECT_EQ(lines[1].device.back(), (POINT {820, 380}));
    EXPECT_EQ(lines[2].device.back(), (POINT {220, 380}));
    EXPECT_EQ(dc.mappingMode(), platform::MappingMode::Pixel);
    EXPECT_EQ(dc.viewportOrigin(), (POINT {0, 0}));
    EXPECT_EQ(dc.backgroundMode(), platform::BackgroundMode::Opaque);
    dc.clear();
    ctrl.Draw(dc, 200, 500, 400);
    EXPECT_EQ(dc.polylines()[0].device.back(), (POINT {700, 200}));
}
