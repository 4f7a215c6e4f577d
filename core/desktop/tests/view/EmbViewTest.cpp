/*
 * Tests the view by the numbers it reports and by what it paints. Zoom, scroll size, origin and
 * point conversion are read directly after calls or after Qt events sent to the widget. Grid,
 * frame and picture are painted on a recording surface, and their logical coordinates are compared
 * as offsets from the design origin, with y growing upwards. A view is opened before it is
 * recorded, because the surface takes the size of its client area.
 */
#include "desktop/view/EmbView.h"

#include "desktop/ImageSurface.h"
#include "testing/RecordingSurface.h"
#include "view/JpegFixture.h"
#include "view/ViewFixture.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using testing_support::RecordingSurface;
using view_fixture::CTestView;

namespace {

void CtrlWheel(CTestView& view, int delta, bool sideways = false)
{
    // Qt reports wheel turns in eighths of a degree, so 120 is one notch of 15 degrees. The pixel
    // delta stays empty and the turn is carried by the angle alone.
    const QPoint angle = sideways ? QPoint(delta, 0) : QPoint(0, delta);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::ControlModifier,
        Qt::NoScrollPhase, false);
    // Delivered before the call returns, so the zoom can be read straight afterwards.
    QApplication::sendEvent(&view.widget(), &wheel);
}

// The lines drawn with a pen, each as its two logical end points.
std::vector<std::vector<POINT>> LinesWith(const RecordingSurface& dc, const platform::Pen& pen)
{
    std::vector<std::vector<POINT>> lines;
    for (const auto& e : dc.polylines()) {
        // The whole pen is compared, not just its colour. Telling grid, centre lines and frame
        // apart relies on the view giving them different pens.
        if (e.pen == pen)
            lines.push_back(e.logical);
    }
    return lines;
}

// The distinct offsets from the origin of the horizontal lines among them.
std::set<int> HorizontalOffsets(const std::vector<std::vector<POINT>>& lines, POINT origin)
{
    std::set<int> ys;
    for (const auto& l : lines) {
        // Offsets are taken from the origin, so the result does not depend on the scroll position;
        // lines drawn twice at one height count once.
        if (l[0].y == l[1].y)
            ys.insert(l[0].y - origin.y);
    }
    return ys;
}

std::set<int> Steps(int from, int to, int step)
{
    // The upper end is included when a step lands on it: from -950 to 950 by 50 makes 39 values.
    // The step must be above 0, or the loop would not end.
    std::set<int> s;
    for (int v = from; v <= to; v += step)
        s.insert(v);
    return s;
}

// The design origin in a surface's logical units under the metric mapping.
POINT OriginOf(const CTestView& view, const RecordingSurface& dc)
{
    // A mapping of its own, built from the surface's resolution, keeps the result independent of
    // the mode that painting left on the surface.
    platform::SurfaceMapping metric(dc.resolution());
    metric.mode = platform::MappingMode::Metric;
    return metric.toLogical(view.GetDesignOrigin());
}

std::unique_ptr<RecordingSurface> Record(const CTestView& view)
{
    // Painting goes straight to this surface and not through the view's buffers, so the entries
    // are those of a single background pass.
    auto dc = std::make_unique<RecordingSurface>(view.clientSize().cx, view.clientSize().cy);
    view.PaintBackground(*dc);
    return dc;
}

} // namespace

TEST(EmbView, ZoomStaysWithinItsRange)
{
    CTestView view;
    view.Open(400, 300);
    view.SetZoom(5);
    EXPECT_EQ(view.GetZoom(), 10);
    view.SetZoom(250);
    EXPECT_EQ(view.GetZoom(), 200);
    // The zoom is already at its upper limit, so a turn upwards must leave it there.
    CtrlWheel(view, 120);
    EXPECT_EQ(view.GetZoom(), 200);
    CtrlWheel(view, -120);
    EXPECT_EQ(view.GetZoom(), 190);
    CtrlWheel(view, -360); // one step a message, however far the wheel turned
    EXPECT_EQ(view.GetZoom(), 180);
    CtrlWheel(view, -120, true); // a sideways turn is no vertical turn of 0, which would zoom in
    EXPECT_EQ(view.GetZoom(), 180);
}

TEST(EmbView, TouchPanningScrolls)
{
    CTestView view;
    view.Open(600, 400);
    const QPointF at(50, 50);
    // The delta is the movement of the fingers. The content follows them 30 to the left and 40 up,
    // which raises the scroll position by 30 and 40.
    QNativeGestureEvent pan(Qt::PanNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
        view.widget().mapToGlobal(at), 0, QPointF(-30, -40));
    QApplication::sendEvent(&view.widget(), &pan);
    EXPECT_EQ(view.scrollPosition(), (POINT {30, 40}));
}

TEST(EmbView, ScrollSizesAndOriginFollowAreaZoomAndMargins)
{
    CTestView view;
    // Keeps the window's size out of the origin, which then follows from the area, the zoom and
    // the margins alone.
    view.m_centerInWindow = false;
    view.Open(600, 400);
    // At zoom 100 the area reaches 1000 pixels to each side and each margin adds 10: 2 * 1000 + 2
    // * 10 = 2020, with the origin at 1000 + 10.
    EXPECT_EQ(view.scrollModel().total(), (platform::Size {2020, 2020}));
    EXPECT_EQ(view.GetOrigin(), (POINT {1010, 1010}));
    view.m_marginLeft = 30; // unequal margins move the origin by half the difference
    view.SetZoom(50);
    // The area halves to 1000 pixels but the margins keep their size: 1000 + 30 + 10 across and
    // 1000 + 10 + 10 down. The origin's x is 30 + 500.
    EXPECT_EQ(view.scrollModel().total(), (platform::Size {1040, 1020}));
    EXPECT_EQ(view.GetOrigin(), (POINT {530, 510}));
    view.SetAreaExtents(-5, 100, 100, 100);
    // A negative extent is taken as 0, so across the total has just the right half left, 100 units
    // at zoom 50, and the margins of 30 + 10.
    EXPECT_EQ(view.m_areaLeft, 0);
    EXPECT_EQ(view.scrollModel().total(), (platform::Size {50 + 40, 100 + 20}));
}

TEST(EmbView, ASmallAreaIsCentredInALargeWindow)
{
    CTestView view;
    view.SetAreaExtents(100, 100, 100, 100);
    view.Open(800, 600);
    EXPECT_FALSE(view.scrollModel().hasHorizontalBar());
    EXPECT_EQ(view.GetOrigin(), (POINT {400, 300}));
    // The client point lies 50 pixels to the right of the origin and 40 above it. Client y grows
    // downwards and design y upwards, so 260 - 300 becomes +40.
    EXPECT_EQ(view.ClientToDesign(450, 260), (POINT {50, 40}));
    view.widget().resize(1000, 600); // new buffers recompute the origin
    QApplication::processEvents();
    EXPECT_EQ(view.GetOrigin(), (POINT {500, 300}));
}

TEST(EmbView, ClientToDesignUndoesScrollOriginAndZoom)
{
    CTestView view(platform::Resolution {96, 96});
    view.Open(416, 416);
    view.SetZoom(200);
    view.scrollToPosition({300, 200});
    // The origin is counted in the scrolled content. Taking off the scroll position gives its
    // place in the client area, which is what the conversions expect.
    const POINT o = view.GetOrigin();
    // 96 pixels are an inch: 254 units at zoom 100, 127 at zoom 200; y grows upwards.
    EXPECT_EQ(view.ClientToDesign(o.x - 300 + 96, o.y - 200 - 96), (POINT {127, 127}));
    // 192 pixels across are 254 units at zoom 200. The rectangle goes down from the origin, so its
    // bottom is negative.
    EXPECT_EQ(view.ClientToDesignRect({o.x - 300, o.y - 200, o.x - 300 + 192, o.y - 200 + 96}),
        (RECT {0, 0, 254, -127}));
}

TEST(EmbView, ZoomKeepsThePointUnderTheWindowCentre)
{
    CTestView view;
    view.Open(416, 416);
    view.scrollToPosition({800, 700});
    const platform::Size client = view.clientSize();
    const POINT before = view.ClientToDesign(client.cx / 2, client.cy / 2);
    // Doubling the zoom doubles the distance from the origin to each point, so the scroll position
    // has to move along or another part of the design would come to the centre.
    view.SetZoom(200);
    const POINT after = view.ClientToDesign(client.cx / 2, client.cy / 2);
    // The margins do not grow with the zoom: they move the point by half their width, 5 units.
    EXPECT_NEAR(after.x, before.x, 5);
    EXPECT_NEAR(after.y, before.y, 5);
}

TEST(EmbView, BuffersAreMadeAgainOnlyForANewSize)
{
    CTestView view;
    view.Open(300, 200);
    // Kept for comparing addresses. After the resize the buffer behind it may be gone, so it must
    // not be dereferenced from there on.
    const platform::ImageSurface* back = view.GetBackBuffer();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), view.clientSize().cx);
    view.widget().grab(); // a paint
    EXPECT_EQ(view.GetBackBuffer(), back);
    view.widget().resize(320, 200);
    QApplication::processEvents();
    EXPECT_NE(view.GetBackBuffer(), back);
    EXPECT_EQ(view.GetBackBuffer()->width(), view.clientSize().cx);
}

TEST(EmbView, InsideAreaGridStepsFromTheOrigin)
{
    // Step and edge both scale with the zoom: pitch 50 at zoom 200 is 100, and the edge is at
    // 2000. No grid line falls on the edge, so the last one is a step short of it, at 1900.
    const struct {
        int zoom;
        int step;
        int reach; // the last line short of the area's edge
    } cases[] = {{100, 50, 950}, {200, 100, 1900}, {50, 25, 475}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        CTestView view;
        view.Open(600, 500);
        view.SetZoom(c.zoom);
        const auto recorded = Record(view);
        const RecordingSurface& dc = *recorded;
        const POINT origin = OriginOf(view, dc);
        const auto grid = LinesWith(dc, view.m_gridPen);
        // With 950 / 50 = 19 lines on either side there are 39 distinct heights. The count below
        // is 2 * (2 * 19 + 2) = 80 lines, because the one through the origin comes twice in each
        // direction.
        EXPECT_EQ(HorizontalOffsets(grid, origin), Steps(-c.reach, c.reach, c.step));
        // Each pass draws its own line through the origin: both directions, twice each.
        EXPECT_EQ(grid.size(), 2 * (2 * std::size_t(c.reach / c.step) + 2));
        // The centre lines run right to the area's edges, 1000 units or zoom * 10 at the given
        // zoom; the vertical one comes first, from top to bottom.
        const auto centre = LinesWith(dc, view.m_centerLinePen);
        ASSERT_EQ(centre.size(), 2u);
        EXPECT_EQ(centre[0], (std::vector<POINT> {{origin.x, origin.y + c.zoom * 10}, {origin.x, origin.y - c.zoom * 10}}));
    }
}

TEST(EmbView, WholeBufferGridIsAlignedOnTheOrigin)
{
    CTestView view;
    view.m_gridInsideArea = false;
    view.Open(300, 200);
    // Brings the origin from 1010, 1010 to 80, 50 in the client area. Its y is a multiple of 50,
    // so grid lines fall at 0, 50, 100 and so on, which is what the count of cy / 50 + 1 at the
    // end rests on.
    view.scrollToPosition({930, 960});
    const auto recorded = Record(view);
        const RecordingSurface& dc = *recorded;
    const POINT origin = OriginOf(view, dc);
    const auto grid = LinesWith(dc, view.m_gridPen);
    ASSERT_FALSE(grid.empty());
    for (const auto& l : grid) {
        if (l[0].y == l[1].y) {
            EXPECT_EQ((l[0].y - origin.y) % 50, 0);
            EXPECT_EQ(l[0].x, 0);
            EXPECT_EQ(l[1].x, view.clientSize().cx);
        }
    }
    EXPECT_EQ(HorizontalOffsets(grid, origin).size(), std::size_t(view.clientSize().cy / 50 + 1));
}

TEST(EmbView, GridLinesFollowThePitchesOfEachMode)
{
    // The centre lines depend on the pitches and not on the steps. In the last case 5 units at
    // zoom 10 come to half a unit, cut to a step of 0: the grid disappears while the centre lines
    // stay.
    const struct {
        const char* name;
        int pitchX, pitchY;
        bool inside;
        int zoom;
        bool horizontal, vertical, centre; // which lines are drawn
    } cases[] = {
        {"both zero", 0, 0, true, 100, false, false, false},
        {"both zero, whole buffer", 0, 0, false, 100, false, false, false},
        // Inside the area one step from pitch x serves both directions.
        {"y zero", 50, 0, true, 100, true, true, true},
        {"y plays no part", 50, 100, true, 100, true, true, true},
        {"x zero", 0, 50, true, 100, false, false, false},
        {"x negative", -10, 50, true, 100, false, false, false},
        // Over the whole buffer each axis has its own step; one of nothing draws no lines.
        {"y zero, whole buffer", 50, 0, false, 100, false, true, true},
        {"x zero, whole buffer", 0, 50, false, 100, true, false, true},
        {"steps of nothing at this zoom", 5, 5, false, 10, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestView view;
        view.m_gridPitchX = c.pitchX;
        view.m_gridPitchY = c.pitchY;
        view.m_gridInsideArea = c.inside;
        view.Open(300, 200);
        view.SetZoom(c.zoom);
        const auto recorded = Record(view);
        const RecordingSurface& dc = *recorded;
        const auto grid = LinesWith(dc, view.m_gridPen);
        const bool horizontal = std::any_of(grid.begin(), grid.end(), [](const auto& l) { return l[0].y == l[1].y; });
        const bool vertical = std::any_of(grid.begin(), grid.end(), [](const auto& l) { return l[0].x == l[1].x; });
        EXPECT_EQ(horizontal, c.horizontal);
        EXPECT_EQ(vertical, c.vertical);
        EXPECT_EQ(LinesWith(dc, view.m_centerLinePen).size(), c.centre ? 2u : 0u);
        // Also holds for the case with pitch y at 100: the horizontal lines still come every 50,
        // the pitch of x.
        if (c.inside && c.horizontal) {
            EXPECT_EQ(HorizontalOffsets(grid, OriginOf(view, dc)), Steps(-950, 950, 50));
        }
    }
}

TEST(EmbView, HoopFrameGoesRightDownLeftAndUp)
{
    CTestView view;
    view.Open(600, 500);
    view.SetZoom(50);
    const auto recorded = Record(view);
        const RecordingSurface& dc = *recorded;
    const POINT o = OriginOf(view, dc);
    const auto frame = LinesWith(dc, view.m_outlinePen);
    // At zoom 50 the area's 1000 units are 500. Metric y grows upwards, so the top corners are the
    // ones with y added.
    const POINT tl {o.x - 500, o.y + 500}, tr {o.x + 500, o.y + 500}, br {o.x + 500, o.y - 500}, bl {o.x - 500, o.y - 500};
    EXPECT_EQ(frame, (std::vector<std::vector<POINT>> {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}}));
    // The background, then the hoop area.
    ASSERT_GE(dc.entries().size(), 2u);
    // The order matters: a background painted second would cover the hoop area.
    EXPECT_EQ(dc.entries()[0].color, RGB(0, 0, 0));
    EXPECT_EQ(dc.entries()[1].color, RGB(255, 255, 255));
    EXPECT_EQ(dc.entries()[1].logical, (std::vector<POINT> {tl, br}));
}

TEST(EmbView, PictureIsSizedByItsDensityAndPlacedAboutTheOrigin)
{
    CTestView view;
    view.Open(600, 500);
    // 100 dots per centimetre: a pixel is 0.1 mm.
    const auto jpeg = jpeg_fixture::Encoded(jpeg_fixture::Blocks(100, 60, 10000));
    ASSERT_TRUE(view.SetBackgroundImage(jpeg.data(), jpeg.size()));
    EXPECT_EQ(view.GetPictureSizeX(), 100);
    EXPECT_EQ(view.GetPictureSizeY(), 60);
    view.m_showPicture = true;
    view.m_picturePositionX = -20;
    view.m_picturePositionY = 10;
    for (int zoom : {100, 200}) {
        SCOPED_TRACE(zoom);
        // The zoom scales where the picture is drawn; the part copied from it stays the whole 100
        // x 60 pixels.
        view.SetZoom(zoom);
        const auto recorded = Record(view);
        const RecordingSurface& dc = *recorded;
        const POINT o = OriginOf(view, dc);
        const auto copy = std::find_if(dc.entries().begin(), dc.entries().end(),
            [](const auto& e) { return e.kind == RecordingSurface::Kind::Copy; });
        // Must end the test when nothing was copied, since the lines below dereference the
        // iterator.
        ASSERT_NE(copy, dc.entries().end());
        const int z = zoom / 100;
        // The position is the picture's centre. At zoom 100 it spans x from -20 - 50 = -70 to 30
        // and y from 10 + 30 = 40 down to -20; at zoom 200 all four double.
        EXPECT_EQ(copy->logical, (std::vector<POINT> {{o.x + z * (-20 - 50), o.y + z * (10 + 30)},
                                     {o.x + z * (-20 + 50), o.y + z * (10 - 30)}}));
        EXPECT_EQ(copy->from, (RECT {0, 0, 100, 60}));
    }
}

TEST(EmbView, PicturesThatAreNotJfifJpegsAreRefused)
{
    CTestView view;
    const auto header = jpeg_fixture::Header({}); // the right header, no picture behind it
    // The density can be read here, so the refusal has to come from decoding. The size must then
    // be 0 and not the one the header promises.
    EXPECT_FALSE(view.SetBackgroundImage(header.data(), header.size()));
    EXPECT_FALSE(view.HasPicture());
    EXPECT_EQ(view.GetPictureSizeX(), 0);
    const auto jpeg = jpeg_fixture::Encoded(jpeg_fixture::Blocks(10, 10, 10000));
    ASSERT_TRUE(view.SetBackgroundImage(jpeg.data(), jpeg.size()));
    // A refused picture also takes away the one that was loaded before it.
    EXPECT_FALSE(view.SetBackgroundImage(nullptr, 10));
    EXPECT_FALSE(view.HasPicture());
    EXPECT_FALSE(view.SetBackgroundImage(jpeg.data(), 0));
    auto noDensity = jpeg;
    // Offset 13 comes after 2 bytes of start marker, 2 of APP0 marker, 2 of length, 5 of \"JFIF\"
    // with its zero and 2 of version.
    noDensity[13] = 0; // density unit: aspect ratio only
    EXPECT_FALSE(view.SetBackgroundImage(noDensity.data(), noDensity.size()));
}

TEST(EmbView, PicturesKeepTheirStoredOrientation)
{
    CTestView view;
    view.Open(600, 500);
    // Qt can apply such a tag while reading. The sides would then be swapped against the size
    // taken from the frame header.
    const auto jpeg = jpeg_fixture::WithQuarterTurnTag(jpeg_fixture::Encoded(jpeg_fixture::Blocks(40, 20, 10000)));
    ASSERT_TRUE(view.SetBackgroundImage(jpeg.data(), jpeg.size()));
    view.m_showPicture = true;
    const auto recorded = Record(view);
    const auto copy = std::find_if(recorded->entries().begin(), recorded->entries().end(),
        [](const auto& e) { return e.kind == RecordingSurface::Kind::Copy; });
    ASSERT_NE(copy, recorded->entries().end());
    EXPECT_EQ(copy->from, (RECT {0, 0, 40, 20})); // not turned to 20 x 40
}

TEST(EmbView, LargePhotosDecode)
{
    CTestView view;
    // 6000 x 6000 pixels take 144 MB decoded, beyond Qt's own limit of 128 MB.
    const auto jpeg = jpeg_fixture::WithFrameSize(jpeg_fixture::Encoded(jpeg_fixture::Blocks(16, 16, 10000)), 6000, 6000);
    EXPECT_TRUE(view.SetBackgroundImage(jpeg.data(), jpeg.size()));
    // At 100 dots per centimetre a pixel is one unit, so 6000 pixels give 6000.
    EXPECT_EQ(view.GetPictureSizeX(), 6000);
}
