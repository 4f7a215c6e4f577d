// What a page and the canvas carry besides the copy: pens, grid, marks, cut lines and texts.

#include "desktop/Strings.h"
#include "print/PrintFixture.h"

#include <gtest/gtest.h>

using namespace print_fixture;
using Kind = RecordingSurface::Kind;

namespace {

// These two must match the colours that CEmbPrint draws with: the tests use them to tell grid and
// centre lines from stitches.
constexpr COLORREF GRID = RGB(220, 220, 220);
constexpr COLORREF CENTER_LINE = RGB(150, 150, 150);

// Laid out for a design of the given size on pages of usable size 1900 x 2500.
struct tagLaidOut {
    // Declared before print, which is given a raw pointer to it. Members are destroyed in reverse
    // order, so the design outlives its user.
    std::unique_ptr<CEmbData> design;
    CEmbPrint print;
    RecordingSurface page = Page(PageWidthFor(1900), PageHeightFor(2500));

    tagLaidOut(int width, int height, int mode = CEmbPrint::TEMPLATE_OUTLINE)
        : design(edit_fixture::Box(width / 2, height / 2, width - width / 2, height - height / 2))
    {
        // The mode has to be in place before BeginPrinting, which already renders the canvas.
        print.m_templateMode = mode;
        // EXPECT and not ASSERT, because ASSERT returns from the function on failure and a
        // constructor does not allow that.
        EXPECT_TRUE(print.BeginPrinting(design.get(), page, false));
        SetUpPage(page);
    }
};

} // namespace

TEST(EmbPrintCanvas, ColourTemplateUsesPenOneInThePreviewAndTwoOnPaper)
{
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview);
        tagLaidOut laid(400, 300, CEmbPrint::TEMPLATE_COLOR);
        RecordingSurface canvas = Page(laid.print.GetCanvasWidth(), laid.print.GetCanvasHeight());
        // An origin other than zero, so that the check at the end can tell a restored origin from
        // one that was merely reset.
        canvas.setWindowOrigin({7, 7});
        laid.print.DrawCanvas(canvas, *laid.design, preview);
        int stitchLines = 0;
        for (const auto& line : canvas.polylines()) {
            // Grid and centre lines have their own pen width, so they are left out and only the
            // stitch lines are measured.
            if (line.pen.color == GRID || line.pen.color == CENTER_LINE)
                continue;
            ++stitchLines;
            EXPECT_EQ(line.pen.width, preview ? 1 : 2);
        }
        // Without this the test would pass when no stitch line was drawn at all.
        EXPECT_GT(stitchLines, 0);
        EXPECT_EQ(canvas.windowOrigin(), (POINT {7, 7})); // put back
    }
}

TEST(EmbPrintCanvas, GridLinesPassThroughTheHoopCentre)
{
    CEmbPrint print;
    RecordingSurface dc;
    // The lines are counted from the centre in both directions: 200 apart from -330 gives -130,
    // -530 and -730, while 70 and -930 fall outside. In x, 100 apart from 450 gives 50 to 950.
    print.DrawGrid(dc, {0, 0, 1000, -800}, {450, -330}, 100, 200);
    std::vector<int> ys, xs;
    for (const auto& line : dc.polylines()) {
        EXPECT_EQ(line.pen, (platform::Pen {platform::PenStyle::Solid, 2, GRID}));
        // A line whose ends share their y is horizontal; anything else goes to the vertical list.
        if (line.logical[0].y == line.logical[1].y)
            ys.push_back(line.logical[0].y);
        else
            xs.push_back(line.logical[0].x);
    }
    EXPECT_EQ(ys, (std::vector<int> {-130, -330, -530, -730}));
    EXPECT_EQ(xs, (std::vector<int> {50, 150, 250, 350, 450, 550, 650, 750, 850, 950}));

    dc.clear();
    print.DrawGrid(dc, {0, 0, 1000, -800}, {450, -330}, 0, 0);
    EXPECT_TRUE(dc.entries().empty());
    // One axis without a pitch has no lines; the other still has them.
    print.DrawGrid(dc, {0, 0, 1000, -800}, {450, -330}, 0, 400);
    // Steps of 400 from -330 leave just -330 and -730 inside the area.
    EXPECT_EQ(dc.polylines().size(), 2u);
}

TEST(EmbPrintCanvas, CentreLinesOnlyStrictlyInside)
{
    CEmbPrint print;
    RecordingSurface dc;
    print.DrawCenterLines(dc, {0, 0, 1000, -800}, {500, -400});
    ASSERT_EQ(dc.polylines().size(), 2u);
    EXPECT_EQ(dc.polylines()[0].logical, (std::vector<POINT> {{0, -400}, {1000, -400}}));
    EXPECT_EQ(dc.polylines()[1].logical, (std::vector<POINT> {{500, 0}, {500, -800}}));
    EXPECT_EQ(dc.polylines()[0].pen, (platform::Pen {platform::PenStyle::Solid, 2, CENTER_LINE}));
    dc.clear();
    // The centre lies exactly on the right and top edges, which counts as outside for both lines.
    print.DrawCenterLines(dc, {0, 0, 1000, -800}, {1000, 0});
    EXPECT_TRUE(dc.entries().empty());
}

TEST(EmbPrintPage, CutLinesOnlyWhereANeighbourPageJoins)
{
    const struct {
        const char* name;
        int width, height;
        int page;
        // The line runs in the middle of the overlap of 100, so 50 in from a joined edge. On the
        // far side it is one unit nearer: 1900 - 50 - 1 = 1849. The next page starts at 1800 on
        // the canvas and has its line at 1850, so the two cuts meet without losing or repeating a
        // unit.
        std::vector<std::vector<POINT>> lines;
    } cases[] = {
        {"a single page", 400, 300, 1, {}},
        // Three columns of printable width 1900, below a header of 150, above 110 at the bottom.
        {"the middle of three columns", 5000, 300, 2, {{{50, -150}, {50, -2650}}, {{1849, -150}, {1849, -2650}}}},
        {"the first of two rows", 400, 3000, 1, {{{0, -2599}, {1900, -2599}}}},
        {"the last of two rows", 400, 3000, 2, {{{0, -200}, {1900, -200}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tagLaidOut laid(c.width, c.height);
        // The mark is made of polylines too and would otherwise be mixed in with the cut lines.
        laid.print.m_printCenterMark = false;
        laid.print.DrawPage(laid.page, c.page, PageRect(laid.page));
        std::vector<std::vector<POINT>> lines;
        for (const auto& line : laid.page.polylines()) {
            EXPECT_EQ(line.pen.style, platform::PenStyle::Dash);
            // One device pixel, whatever the mapping makes of a logical unit.
            EXPECT_EQ(line.devicePenWidth, 1);
            lines.push_back(line.logical);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(EmbPrintPage, CentreMarkIsHaloedClampedAndDottedAtItsInsideEnds)
{
    CEmbPrint print;
    tagLaidOut laid(400, 300);
    RecordingSurface dc;
    // The cross's right half and its arrow run past the area's top right corner.
    laid.print.DrawCenterMark(dc, {0, 0, 1000, -1000}, {800, -380});
    const auto lines = dc.polylines();
    // Four lines of the shape, first in white as a halo and then again in black. The order
    // matters: the wider white pen, 20 against 6, would cover the black if it came last.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].pen, (platform::Pen {platform::PenStyle::Solid, 20, RGB(255, 255, 255)}));
    EXPECT_EQ(lines[4].pen, (platform::Pen {platform::PenStyle::Solid, 6, RGB(0, 0, 0)}));
    EXPECT_EQ(lines[4].logical, (std::vector<POINT> {{800, 0}, {800, -780}}));
    EXPECT_EQ(lines[5].logical, (std::vector<POINT> {{400, -380}, {1000, -380}}));
    EXPECT_EQ(lines[6].logical, (std::vector<POINT> {{800, 0}, {810, -40}})); // the arrow's tip clamped
    // A dot only at the left end: the top end was clamped onto the edge.
    const auto dots = EntriesOf(dc, Kind::Ellipse);
    ASSERT_EQ(dots.size(), 1u);
    // A circle of radius 6 around the left end (400, -380).
    EXPECT_EQ(dots[0].logical, (std::vector<POINT> {{394, -374}, {406, -386}}));
    // Wholly outside: skipped.
    dc.clear();
    laid.print.DrawCenterMark(dc, {0, 0, 1000, -1000}, {3000, 3000});
    EXPECT_TRUE(dc.entries().empty());
    // Without a design, no mark.
    print.DrawCenterMark(dc, {0, 0, 1000, -1000}, {500, -500});
    EXPECT_TRUE(dc.entries().empty());
}

TEST(EmbPrintPage, SizeLineAndPageNumberSitInTheFooter)
{
    // The size line's label is the current table's.
    const platform::StringEntry table[] = {{CEmbPrint::IDS_DESIGN_SIZE, u"Design Size"}};
    const platform::Strings strings(table);
    // The table is current only while this scope lives, so it must be open when DrawHeader looks
    // up the label. The table and the strings are declared earlier and so outlast it.
    const platform::StringsScope scope(strings);
    // One unit is 0.1 mm, so 1234 x 567 has to print as 123.4 x 56.7.
    tagLaidOut laid(1234, 567);
    // The page number is printed as passed: the layout has one page, yet 2 appears in the text.
    laid.print.DrawHeader(laid.page, 2, PageRect(laid.page));
    const auto texts = EntriesOf(laid.page, Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"Design Size (w, h): 123.4 x 56.7 mm");
    // Logical y is negative down the page, so the lower edge is minus the height and the footer
    // texts are placed upwards from it.
    const int bottom = -laid.page.height();
    EXPECT_EQ(texts[0].logical[0], (POINT {70, bottom + 80}));
    EXPECT_EQ(texts[1].text, u"- 2 -");
    // The recording measures 18 units a character: 90 for the number, centred on the page.
    EXPECT_EQ(texts[1].logical[0], (POINT {laid.page.width() / 2 - 45, bottom + 40}));
}

TEST(EmbPrintPage, CaptionPrintsTheHeaderTextOnlyWithADesign)
{
    tagLaidOut laid(400, 300);
    laid.print.DrawCaption(laid.page, 70, -70);
    EXPECT_TRUE(laid.page.entries().empty()); // no header text
    // Set after BeginPrinting and still printed: the caption is read when it is drawn, not when
    // the job starts.
    laid.print.m_headerText = u"Tote bag";
    laid.print.DrawCaption(laid.page, 70, -70);
    const auto texts = EntriesOf(laid.page, Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"Tote bag");
    EXPECT_EQ(texts[0].logical[0], (POINT {70, -70}));

    // This one has a text but was never given a design, the reverse of the first check, so each
    // condition is tested alone.
    CEmbPrint blank;
    blank.m_headerText = u"Tote bag";
    RecordingSurface dc;
    blank.DrawCaption(dc, 70, -70);
    EXPECT_TRUE(dc.entries().empty());
}
