// Page tiling, page copies and the placement of the design on the canvas.

#include "desktop/ImageSurface.h"
#include "print/PrintFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace print_fixture;
using Kind = RecordingSurface::Kind;

namespace {

// Whether the intervals together cover [0, length].
bool Covers(std::vector<std::pair<int, int>> spans, int length)
{
    // The sweep needs the spans by rising start. It works on its own copy, so the caller's order
    // stays.
    std::sort(spans.begin(), spans.end());
    int reached = 0;
    for (const auto& [from, to] : spans) {
        // Spans that merely touch leave no gap: {0, 1000} and {1000, 1910} cover 1910, while
        // {1001, 1910} after the first would fail.
        if (from > reached)
            return false;
        // The maximum matters for a span inside an earlier one: after {0, 1900}, the span {100,
        // 500} must not pull the reach back to 500. Duplicates are harmless for the same reason.
        reached = std::max(reached, to);
    }
    return reached >= length;
}

} // namespace

TEST(EmbPrint, StartsWithTheTableValues)
{
    // These are the values of the shared object before any layout. The other tests here build
    // their own CEmbPrint, so they do not disturb them.
    EXPECT_EQ(g_EmbPrint.GetPageColumns(), 1);
    EXPECT_EQ(g_EmbPrint.GetPageRows(), 1);
    EXPECT_EQ(g_EmbPrint.m_gridPitchX, 100);
    EXPECT_EQ(g_EmbPrint.m_gridPitchY, 100);
    EXPECT_EQ(g_EmbPrint.m_templateMode, CEmbPrint::TEMPLATE_OUTLINE);
    EXPECT_TRUE(g_EmbPrint.m_printCenterMark && g_EmbPrint.m_printCenterLines && g_EmbPrint.m_printGrid);
    EXPECT_EQ(g_EmbPrint.m_headerHeight, 150);
    EXPECT_EQ(g_EmbPrint.m_footerHeight, 100);
    EXPECT_TRUE(g_EmbPrint.m_headerText.empty());
}

TEST(EmbPrint, TilesPagesOneWayForTheCountAndThePrintAndCoversTheCanvas)
{
    // The first page holds its usable size and each further one adds that less an overlap of 100.
    // With 1000 usable, two pages reach 1000 + 900 = 1900, so 1901 needs a third. The expected
    // counts follow from this sum, separately for columns and rows.
    const struct {
        const char* name;
        int usableWidth, usableHeight;
        int designWidth, designHeight;
        int columns, rows;
        bool covered = true;
    } cases[] = {
        {"300 x 200 mm on 190 x 250 mm", 1900, 2500, 3000, 2000, 2, 1},
        // Two rows of an A4 landscape page without margins reach 3580: the last 1 mm needs a third.
        {"359 mm tall on A4 landscape", 2960, 1840, 2000, 3590, 1, 3},
        {"exactly one page", 1900, 2500, 1900, 2500, 1, 1},
        {"one unit over", 1900, 2500, 1901, 2501, 2, 2},
        {"two pages less the overlap", 1000, 1000, 1900, 1000, 2, 1},
        {"and one more unit", 1000, 1000, 1901, 1000, 3, 1},
        // One page each way instead of a division by zero; the page cannot hold the design.
        {"pages no larger than the overlap", 100, 90, 1000, 800, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second half is taken as the remainder so that an odd size loses nothing to integer
        // division: 1901 becomes 950 and 951.
        const auto design = edit_fixture::Box(c.designWidth / 2, c.designHeight / 2, c.designWidth - c.designWidth / 2,
            c.designHeight - c.designHeight / 2);
        ASSERT_EQ(design->GetRect().right - design->GetRect().left, c.designWidth);
        CEmbPrint print;
        RecordingSurface page = Page(PageWidthFor(c.usableWidth), PageHeightFor(c.usableHeight));
        // Asked before BeginPrinting, from the page size and the rectangle alone, since a print
        // job needs the count before the layout exists. It has to agree with the columns and rows
        // found afterwards.
        EXPECT_EQ(print.GetPageCount(page.width(), page.height(), design->GetRect()), c.columns * c.rows);
        ASSERT_TRUE(print.BeginPrinting(design.get(), page, false));
        EXPECT_EQ(print.GetPageColumns(), c.columns);
        EXPECT_EQ(print.GetPageRows(), c.rows);

        // Every canvas pixel lands on some page, and nothing is read beyond the canvas.
        SetUpPage(page);
        // Pages count from 1. They are all drawn on one surface without clearing, so the recording
        // gathers the copies of the whole grid.
        for (int p = 1; p <= c.columns * c.rows; ++p)
            print.DrawPage(page, p, PageRect(page));
        std::vector<std::pair<int, int>> xs, ys;
        for (const auto& copy : EntriesOf(page, Kind::Copy)) {
            EXPECT_GE(copy.from.left, 0);
            EXPECT_LE(copy.from.right, print.GetCanvasWidth());
            // Logical y falls downwards: the canvas runs from 0 at its top to minus its height at
            // the bottom.
            EXPECT_LE(copy.from.top, 0);
            EXPECT_GE(copy.from.bottom, -print.GetCanvasHeight());
            EXPECT_LE(copy.from.top - copy.from.bottom, 1000); // bands
            xs.push_back({copy.from.left, copy.from.right});
            // The signs are turned so that the vertical spans also rise from 0, as Covers expects.
            ys.push_back({-copy.from.top, -copy.from.bottom});
        }
        // The axes can be checked apart because the pages form a full grid. In the case with tiny
        // pages the single page reaches only part of the canvas, and this has to come out as
        // false.
        EXPECT_EQ(Covers(xs, print.GetCanvasWidth()) && Covers(ys, print.GetCanvasHeight()), c.covered);
    }
}

TEST(EmbPrint, CountsOnePageForAnEmptyRectangleAndTinyPages)
{
    const CEmbPrint print;
    // An empty rectangle still counts as one page, and so does a page without any size. In the
    // last line the rectangle is 10000 wide, yet a page only 110 wide gives 1 and not a huge
    // number of columns.
    EXPECT_EQ(print.GetPageCount(2000, 2000, RECT {}), 1);
    EXPECT_EQ(print.GetPageCount(0, 0, RECT {-5000, 5000, 5000, -5000}), 1);
    EXPECT_EQ(print.GetPageCount(110, 2760, RECT {-5000, 1000, 5000, -1000}), 1);
}

TEST(EmbPrint, SecondPageStartsTheUsableWidthLessTheOverlapIn)
{
    const auto design = edit_fixture::Box(1500, 1000, 1500, 1000);
    CEmbPrint print;
    RecordingSurface page = Page(PageWidthFor(1900), PageHeightFor(2500));
    ASSERT_TRUE(print.BeginPrinting(design.get(), page, false));
    SetUpPage(page);
    print.DrawPage(page, 2, PageRect(page));
    const auto copies = EntriesOf(page, Kind::Copy);
    ASSERT_FALSE(copies.empty());
    // 1900 of usable width less the overlap of 100: the strip from 1800 to 1900 is on both pages.
    EXPECT_EQ(copies[0].from.left, 1800);
    EXPECT_EQ(copies[0].from.top, 0);
    // Onto the printable area's top left, below the header.
    EXPECT_EQ(copies[0].logical[0], (POINT {0, -150}));
    // Without this the copies of page 2 would still be in the recording and hide whether page 3
    // drew anything.
    page.clear();
    print.DrawPage(page, 3, PageRect(page)); // outside the grid
    EXPECT_TRUE(page.entries().empty());
}

namespace {

// Where a canvas point lands on the page, by the copy that holds it.
POINT OnPage(const RecordingSurface::Entry& copy, POINT canvas)
{
    // A pure shift, valid while a copy keeps its size in logical units. With a source starting at
    // (1800, 0) and landing at (0, -150), the canvas point (1900, -500) lands at (100, -650).
    return {canvas.x - copy.from.left + copy.logical[0].x, canvas.y - copy.from.top + copy.logical[0].y};
}

} // namespace

TEST(EmbPrint, KeepsTheDesignOnTheHoopWhenItFitsAndMarksWhereTheCentreLinesCross)
{
    const struct {
        const char* name;
        int halfWidth;
        int expectedCenterX;
    } cases[] = {
        {"fits", 100, 950}, // right edge 900 within the canvas's 950
        {"sticks out", 300, 150}, // centred on the canvas instead: 950 - 800
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two arguments put the box 800 right of the hoop centre. Its right edge is then
        // at 900 or 1100 from that centre, on either side of the 950 that half a page of 1900
        // offers.
        const auto design = edit_fixture::Box(c.halfWidth, 100, c.halfWidth, 100, 800, 0);
        CEmbPrint print;
        RecordingSurface page = Page(PageWidthFor(1900), PageHeightFor(2500));
        ASSERT_TRUE(print.BeginPrinting(design.get(), page, false));
        EXPECT_EQ(print.GetDesignPosition(), (POINT {800, 0}));
        // The rectangle is relative to the design's own position, so the offset of 800 appears
        // only in GetDesignPosition.
        EXPECT_EQ(print.GetDesignRect(), (RECT {-c.halfWidth, 100, c.halfWidth, -100}));
        EXPECT_EQ(print.GetHoopCenter(), (POINT {c.expectedCenterX, -1250}));
        // The canvas is 10 larger each way than the usable page, but the hoop centre is half of
        // the size before that growth: 1900 / 2 and 2500 / 2.
        EXPECT_EQ(print.GetCanvasWidth(), 1910);
        EXPECT_EQ(print.GetCanvasHeight(), 2510);

        // Drawn once more onto a recording, because the lines' coordinates cannot be read from the
        // rendered image.
        RecordingSurface canvas = Page(print.GetCanvasWidth(), print.GetCanvasHeight());
        print.DrawCanvas(canvas, *design, false);
        const auto centerLines = LinesOf(canvas, RGB(150, 150, 150));
        ASSERT_EQ(centerLines.size(), 2u);
        // The horizontal line is recorded first and the vertical one second, so x comes from the
        // second and y from the first.
        const POINT crossing {centerLines[1].logical[0].x, centerLines[0].logical[0].y};

        SetUpPage(page);
        print.DrawPage(page, 1, PageRect(page));
        const auto copies = EntriesOf(page, Kind::Copy);
        const auto mark = LinesOf(page, RGB(0, 0, 0));
        ASSERT_FALSE(copies.empty());
        ASSERT_GE(mark.size(), 2u);
        // The mark's order is the other way round: its vertical arm comes first and gives x.
        // Filtering by black leaves out the white halo drawn beneath it.
        const POINT markCenter {mark[0].logical[0].x, mark[1].logical[0].y};
        EXPECT_EQ(markCenter, OnPage(copies[0], crossing));
    }
}

// The top edge is 800 + 1500 = 2300 above the hoop centre, more than the 1250 available. The width
// fits, so only y moves and x stays at half the page.
TEST(EmbPrint, CentresATallDesignOnTheCanvasVertically)
{
    // 300 mm tall, 80 mm above the hoop centre, on a page of 250 mm: it sticks out above.
    const auto design = edit_fixture::Box(100, 1500, 100, 1500, 0, 800);
    CEmbPrint print;
    RecordingSurface page = Page(PageWidthFor(1900), PageHeightFor(2500));
    ASSERT_TRUE(print.BeginPrinting(design.get(), page, false));
    // Canvas height 3000 before growing: the design's centre at -1500, so the hoop's is 800 below.
    EXPECT_EQ(print.GetHoopCenter(), (POINT {950, -2300}));
}

TEST(EmbPrint, RendersTheCanvasAtThePrinterResolutionUpTo300Dpi)
{
    const auto design = edit_fixture::Box(500, 500, 500, 500);
    // The canvas takes the lower of the printer's resolution and 300 dpi, hence one case below the
    // limit and one above it.
    const struct {
        int dpi;
        int canvasDpi;
    } cases[] = {{254, 254}, {1200, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        CEmbPrint print;
        // A4 at the printer's resolution.
        const RecordingSurface page(c.dpi * 210 * 10 / 254, c.dpi * 297 * 10 / 254, {c.dpi, c.dpi});
        ASSERT_TRUE(print.BeginPrinting(design.get(), page, false));
        const platform::ImageSurface* canvas = print.GetCanvas();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->resolution(), (platform::Resolution {c.canvasDpi, c.canvasDpi}));
        // The canvas size is in logical units and the image width in pixels, so it goes through
        // the canvas's own mapping, with one pixel more for the far edge.
        EXPECT_EQ(canvas->width(), canvas->mapping().toDeviceLengthX(print.GetCanvasWidth()) + 1);
        print.EndPrinting();
        EXPECT_EQ(print.GetCanvas(), nullptr);
    }
}

TEST(EmbPrint, RefusesWhatItCannotRender)
{
    CEmbPrint print;
    CEmbData empty;
    RecordingSurface page = Page(2000, 2800);
    EXPECT_FALSE(print.BeginPrinting(&empty, page, false));
    EXPECT_FALSE(print.BeginPrinting(nullptr, page, false));
    const auto design = edit_fixture::Box(100, 100, 100, 100);
    EXPECT_FALSE(print.BeginPrinting(design.get(), Page(0, 0), false));
    // A refused start leaves no canvas behind, which callers can rely on when they test GetCanvas
    // for null.
    EXPECT_EQ(print.GetCanvas(), nullptr);
    // A design kilometres wide asks for a canvas that cannot be had: refused, not attempted.
    const auto huge = edit_fixture::Box(100, 100, 100, 100);
    huge->SetScale(100000);
    // The extents must be worked out again after the scale changes, since the size of the canvas
    // depends on them.
    huge->UpdateExtents();
    EXPECT_FALSE(print.BeginPrinting(huge.get(), page, false));
    EXPECT_EQ(print.GetCanvas(), nullptr);
}
