/*
 * Checks what the painter sends to a drawing surface for a design, for one of its blocks and for a
 * group. Most tests build stitch words, validate them, draw onto a surface that records each
 * polyline with its pen, and compare points and pens with values worked out by hand. Validation
 * has to come before drawing, because unvalidated data draws nothing. DrawData walks all the words
 * from the start, while DrawLayer begins at the position recorded for a block; several tests run
 * both to show where they agree and where they differ.
 */
#include "model/draw/DrawCtrl.h"

#include "model/color/BuiltinPalette.h"
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"
#include "stitch/AllocationCounter.h"
#include "stitch/StitchFixture.h"
#include "testing/RecordingSurface.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

using namespace stitch_fixture;
using testing_support::RecordingSurface;

namespace {

using Points = std::vector<POINT>;

// Stitches are drawn solid and shown moves dotted. The default width of 1 is that of a painter
// whose settings are left alone.
constexpr platform::Pen StitchPen(COLORREF color, int width = 1) { return {platform::PenStyle::Solid, width, color}; }
constexpr platform::Pen JumpPen(COLORREF color, int width = 1) { return {platform::PenStyle::Dot, width, color}; }

constexpr COLORREF BLACK = RGB(0, 0, 0); // palette row 1, block 0 of the fixtures
constexpr COLORREF WHITE = RGB(255, 255, 255); // palette row 2, block 1

// Builds a design that is ready to draw. The check is an EXPECT because the fatal ASSERT macros
// return without a value and cannot be used in a function that returns one.
template <class Data = CEmbData>
std::unique_ptr<Data> Design(std::initializer_list<WORD> words, int blocks = 1)
{
    auto data = std::make_unique<Data>();
    Fill(*data, words, blocks);
    EXPECT_TRUE(data->Validate()) << "status " << data->GetStatus();
    return data;
}

// Sets the flag together with the thread: without the flag a block is drawn with its palette row,
// whatever thread it stores.
void SetCustom(CLayerInfo& layer, BYTE r, BYTE g, BYTE b, BYTE maker = 0, int number = 0)
{
    layer.m_custom = true;
    layer.m_customThread.red = r;
    layer.m_customThread.green = g;
    layer.m_customThread.blue = b;
    layer.m_customThread.makerId = maker;
    layer.m_customThread.number = number;
}

// Keeps the logical points alone, before the surface maps them to device units. Tests that care
// about pens read the entries themselves.
std::vector<Points> LinesOf(const RecordingSurface& dc)
{
    std::vector<Points> lines;
    for (const auto& entry : dc.polylines())
        lines.push_back(entry.logical);
    return lines;
}

} // namespace

TEST(DrawData, UnusableDataDrawsNothingAndLeavesThePen)
{
    // Three ways to be unusable: no words at all, words that failed validation, and good words
    // that were never validated.
    CEmbData empty;
    auto invalid = std::make_unique<CEmbData>();
    Fill(*invalid, {0x0505, 0x0505}, 1); // no end command
    EXPECT_FALSE(invalid->Validate());
    auto unvalidated = std::make_unique<CEmbData>();
    Fill(*unvalidated, {0x0505, END}, 1);

    RecordingSurface dc;
    // This differs from a default pen in style, width and colour, so any pen left behind by the
    // painter would show.
    const platform::Pen before {platform::PenStyle::Dash, 3, RGB(1, 2, 3)};
    dc.setPen(before);
    CDrawCtrl painter;
    for (const CEmbData* data : {&empty, invalid.get(), unvalidated.get()}) {
        painter.DrawData(*data, dc, 100);
        painter.DrawLayer(*data, 0, dc, 100);
    }
    EXPECT_TRUE(dc.entries().empty());
    EXPECT_EQ(dc.pen(), before);
}

TEST(DrawData, StitchRunsAreOnePolylineEach)
{
    // Two stitches, a jump, two stitches: the jump breaks the polyline.
    auto data = Design({0x0005, 0x0300, JUMP, 0x0020, 0x0001, 0x0001, 0x0001, END});
    RecordingSurface dc;
    CDrawCtrl painter;
    painter.DrawData(*data, dc, 100);
    // A word holds x in its low byte and y in its high byte. The jump moves by 32 and its run also
    // takes the next stitch of 1, so the second line starts at 5 + 33 = 38.
    const std::vector<Points> expected = {{{0, 0}, {5, 0}, {5, 3}}, {{38, 3}, {39, 3}, {40, 3}}};
    EXPECT_EQ(LinesOf(dc), expected);
    for (const auto& entry : dc.polylines())
        EXPECT_EQ(entry.pen, StitchPen(BLACK));
}

TEST(DrawData, JumpRunsFollowTheirRules)
{
    // Moves are signed bytes: 0x77 is 119, and 0x89 is 137 - 256 = -119. In the case with -119 the
    // run then adds the closing stitch of 5, which gives -114.
    struct Case {
        const char* name;
        std::vector<WORD> words;
        int blocks;
        bool showJumps;
        std::vector<Points> lines;
        std::vector<platform::PenStyle> styles;
    } const cases[] = {
        // The run takes the first stitch after it: a move to (15, 0), then one line.
        {"jump then stitches", {JUMP, 0x000A, 0x0005, 0x0005, END}, 1, false, {{{15, 0}, {20, 0}}},
            {platform::PenStyle::Solid}},
        {"second jump kind", {JUMP2, 0x000A, 0x0005, 0x0005, END}, 1, false, {{{15, 0}, {20, 0}}},
            {platform::PenStyle::Solid}},
        // A first move of 119 marks a split long stitch: a line with the stitch pen.
        {"119 is a line", {JUMP, 0x0077, 0x0005, END}, 1, false, {{{0, 0}, {124, 0}}}, {platform::PenStyle::Solid}},
        {"-119 in y is a line", {JUMP, 0x8900, 0x0500, END}, 1, false, {{{0, 0}, {0, -114}}},
            {platform::PenStyle::Solid}},
        {"119 only counts in the first move", {JUMP, 0x0001, JUMP, 0x0077, 0x0001, 0x0001, END}, 1, false,
            {{{121, 0}, {122, 0}}}, {platform::PenStyle::Solid}},
        {"119 joins the stitches before it", {0x0001, JUMP, 0x0077, 0x0001, END}, 1, false,
            {{{0, 0}, {1, 0}, {121, 0}}}, {platform::PenStyle::Solid}},
        // Before a colour change the long stitch is still drawn; at the end command never.
        {"119 before a colour change", {JUMP, 0x0077, COLOR, 0x0001, 0x0001, END}, 2, false, {{{0, 0}, {119, 0}}},
            {platform::PenStyle::Solid}},
        {"119 before the end", {0x0001, JUMP, 0x0077, END}, 1, false, {{{0, 0}, {1, 0}}},
            {platform::PenStyle::Solid}},
        {"119 before the end with jumps shown", {0x0001, JUMP, 0x0077, END}, 1, true,
            {{{0, 0}, {1, 0}}, {{1, 0}, {120, 0}}}, {platform::PenStyle::Solid, platform::PenStyle::Dot}},
        {"jumps shown", {0x0001, JUMP, 0x000A, JUMP, 0x0A00, 0x0001, 0x0001, END}, 1, true,
            {{{0, 0}, {1, 0}}, {{1, 0}, {12, 10}}, {{12, 10}, {13, 10}}},
            {platform::PenStyle::Solid, platform::PenStyle::Dot, platform::PenStyle::Solid}},
        // Other commands inside a run are passed over.
        {"separator inside a run", {JUMP, 0x0002, SEPARATOR, 0x0003, 0x0001, END}, 1, false, {{{5, 0}, {6, 0}}},
            {platform::PenStyle::Solid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The words come from a vector, which the helper Design does not take, so the same steps
        // are done by hand: make room for blocks and words, copy, then validate.
        auto data = std::make_unique<CEmbData>();
        data->AllocLayers(c.blocks);
        data->AllocStitches(int(c.words.size()));
        std::copy(c.words.begin(), c.words.end(), data->Words().begin());
        ASSERT_TRUE(data->Validate());
        RecordingSurface dc;
        CDrawCtrl painter;
        painter.m_showJumps = c.showJumps;
        painter.DrawData(*data, dc, 100);
        EXPECT_EQ(LinesOf(dc), c.lines);
        std::vector<platform::PenStyle> styles;
        for (const auto& entry : dc.polylines())
            styles.push_back(entry.pen.style);
        EXPECT_EQ(styles, c.styles);
        // The painter changes pens while drawing and must put back the one it found, here a
        // default pen.
        EXPECT_EQ(dc.pen(), platform::Pen {}) << "the surface's own pen comes back";
    }
}

TEST(DrawData, ColourChangesTakeTheNextBlocksPens)
{
    // Traced along x: a stitch to 1, a colour change that moves 5 and takes the stitch after it to
    // 7, a stitch to 8, a colour change that moves 0 and takes a stitch to 9, and a stitch to 10.
    // With jumps shown that makes five lines.
    auto data = Design({0x0001, COLOR, 0x0005, 0x0001, 0x0001, COLOR, 0x0000, 0x0001, 0x0001, END}, 3);
    SetCustom(data->Layers()[2], 10, 20, 30);
    RecordingSurface dc;
    CDrawCtrl painter;
    painter.m_penWidth = 7;
    painter.m_showJumps = true;
    painter.DrawData(*data, dc, 100);
    const auto lines = dc.polylines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].pen, StitchPen(BLACK, 7));
    // The move that follows a colour change already has the colour of the new block.
    EXPECT_EQ(lines[1].pen, JumpPen(WHITE, 7));
    EXPECT_EQ(lines[1].logical, (Points {{1, 0}, {7, 0}}));
    EXPECT_EQ(lines[2].pen, StitchPen(WHITE, 7));
    EXPECT_EQ(lines[3].pen, JumpPen(RGB(10, 20, 30), 7));
    EXPECT_EQ(lines[4].pen, StitchPen(RGB(10, 20, 30), 7));
    EXPECT_EQ(lines[4].logical, (Points {{9, 0}, {10, 0}}));
}

TEST(DrawData, ColourChangesBeyondTheBlocksKeepTheLastBlock)
{
    // Validated with two blocks, then a third colour change written into the words.
    auto data = Design({0x0001, COLOR, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, END}, 2);
    data->Words()[5] = COLOR;
    // Writing through Words() does not withdraw the earlier validation, so the painter has to cope
    // with more colour changes than there are blocks.
    ASSERT_TRUE(data->IsUsable());
    RecordingSurface dc;
    CDrawCtrl painter;
    painter.DrawData(*data, dc, 100);
    const auto lines = dc.polylines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].pen, StitchPen(WHITE));
    // The first colour change moves 1 and takes one stitch, from 1 to 3, before this line begins.
    // The second does the same from 4 to 6.
    EXPECT_EQ(lines[1].logical, (Points {{3, 0}, {4, 0}}));
    EXPECT_EQ(lines[2].logical, (Points {{6, 0}, {7, 0}}));
}

TEST(DrawData, WordsThatRunOutInsideARunStopTheDrawing)
{
    auto data = Design({0x0001, JUMP, 0x0001, END});
    data->Words()[3] = JUMP; // a jump whose move word would lie past the end
    RecordingSurface dc;
    CDrawCtrl painter;
    painter.DrawData(*data, dc, 100);
    // The stitch before the run stays drawn. The run itself never finishes, so nothing is added
    // for it.
    EXPECT_EQ(LinesOf(dc), (std::vector<Points> {{{0, 0}, {1, 0}}}));
}

TEST(DrawData, ThreadColoursFollowTheSettings)
{
    // The thread colour is picked first, then lightened, then blended. Lightening needs red 255
    // and green of at least 252. In "blend after lightening" white becomes (255, 251, 240), and
    // half of that, cut to whole numbers, is (127, 125, 120).
    struct Case {
        const char* name;
        BYTE r, g, b;
        bool custom;
        int palette;
        bool lighten;
        BOOL paletteOnly;
        COLORREF blend;
        BYTE percent;
        COLORREF expected;
    } const cases[] = {
        {"custom thread", 12, 34, 56, true, 3, false, FALSE, WHITE, 0, RGB(12, 34, 56)},
        {"palette only", 12, 34, 56, true, 3, false, TRUE, WHITE, 0, RGB(255, 255, 23)},
        {"Any is black", 0, 0, 0, false, 0, false, FALSE, WHITE, 0, BLACK},
        {"near white lightened", 255, 253, 245, true, 1, true, FALSE, WHITE, 0, RGB(255, 251, 240)},
        {"near white at its limits", 255, 252, 241, true, 1, true, FALSE, WHITE, 0, RGB(255, 251, 240)},
        {"green too low", 255, 251, 255, true, 1, true, FALSE, WHITE, 0, RGB(255, 251, 255)},
        {"red too low", 254, 255, 255, true, 1, true, FALSE, WHITE, 0, RGB(254, 255, 255)},
        {"near white left alone", 255, 253, 245, true, 1, false, FALSE, WHITE, 0, RGB(255, 253, 245)},
        {"white palette row lightened", 0, 0, 0, false, 2, true, FALSE, WHITE, 0, RGB(255, 251, 240)},
        {"blend all black", 200, 100, 50, true, 1, false, FALSE, BLACK, 100, BLACK},
        {"blend half", 255, 0, 0, true, 1, false, FALSE, RGB(0, 0, 255), 50, RGB(127, 0, 127)},
        {"blend after lightening", 255, 255, 255, true, 1, true, FALSE, BLACK, 50, RGB(127, 125, 120)},
        {"blend over 100 is 100", 200, 100, 50, true, 1, false, FALSE, RGB(9, 8, 7), 250, RGB(9, 8, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = Design({0x0001, END});
        CLayerInfo& layer = data->Layers()[0];
        layer.m_paletteIndex = c.palette;
        // Without a custom thread the three channel values of the case are not used, and the
        // palette row decides.
        if (c.custom)
            SetCustom(layer, c.r, c.g, c.b);
        RecordingSurface dc;
        CDrawCtrl painter;
        painter.m_lightenNearWhite = c.lighten;
        painter.m_paletteOnly = c.paletteOnly;
        painter.m_blendColor = c.blend;
        painter.m_blendPercent = c.percent;
        painter.DrawData(*data, dc, 100);
        ASSERT_EQ(dc.polylines().size(), 1u);
        EXPECT_EQ(dc.polylines()[0].pen.color, c.expected);
    }
}

TEST(DrawData, TicksOfMaker254ReplaceTheStitches)
{
    // The thread number picks the direction of the tick. Numbers 0 and 2 give the same one.
    struct Case {
        int number;
        POINT offset;
    } const cases[] = {{1, {4, 0}}, {3, {0, -4}}, {4, {4, -4}}, {2, {-4, -4}}, {0, {-4, -4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Rotated by 90 degrees: the stitches turn, the ticks do not.
        auto data = Design({0x000A, 0x000A, END});
        SetCustom(data->Layers()[0], 1, 2, 3, 254, c.number);
        data->SetAngle(90);
        RecordingSurface dc;
        CDrawCtrl painter;
        painter.DrawData(*data, dc, 100);
        // A tick starts where its stitch starts. The first stitch of 10 is turned to (0, -10), so
        // the second tick starts there, and the unturned offset is added to it.
        const std::vector<Points> expected = {
            {{0, 0}, {c.offset.x, c.offset.y}}, {{0, -10}, {c.offset.x, -10 + c.offset.y}}};
        EXPECT_EQ(LinesOf(dc), expected);
        for (const auto& entry : dc.polylines())
            EXPECT_EQ(entry.pen, StitchPen(RGB(1, 2, 3)));
    }
}

TEST(DrawData, BlackPensForMaker254BlocksOpenedByAColourChangeWhenAsked)
{
    // Blocks 0 and 1 have maker 254, block 2 another maker.
    // The run after a colour change takes the block's first stitch.
    auto data = Design({0x0001, COLOR, 0x0005, 0x0001, 0x0001, COLOR, 0x0000, 0x0001, 0x0001, END}, 3);
    SetCustom(data->Layers()[0], 1, 2, 3, 254, 1);
    SetCustom(data->Layers()[1], 4, 5, 6, 254, 1);
    SetCustom(data->Layers()[2], 7, 8, 9, 12, 1);
    // Block 0 keeps its own colour even when black is asked for, since no colour change opens it.
    // Block 2 keeps its colour because its maker is not 254.
    const struct {
        bool black;
        std::vector<COLORREF> pens; // of block 0's tick, block 1's tick and block 2's stitch
    } cases[] = {
        {false, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)}},
        {true, {RGB(1, 2, 3), BLACK, RGB(7, 8, 9)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.black);
        CDrawCtrl painter;
        painter.m_blackTickMakerBlocks = c.black;
        RecordingSurface dc;
        painter.DrawData(*data, dc, 100);
        std::vector<COLORREF> pens;
        for (const auto& entry : dc.polylines())
            pens.push_back(entry.pen.color);
        EXPECT_EQ(pens, c.pens);

        // Each block drawn alone must get the same pen as in the whole design, although DrawLayer
        // does not come to it through the blocks before.
        for (int block = 0; block < 3; ++block) {
            RecordingSurface layer;
            painter.DrawLayer(*data, block, layer, 100);
            ASSERT_FALSE(layer.polylines().empty());
            for (const auto& entry : layer.polylines())
                EXPECT_EQ(entry.pen.color, c.pens[std::size_t(block)]) << "block " << block;
        }
    }
}

TEST(DrawData, TicksNeedACustomThread)
{
    auto data = Design({0x000A, END});
    data->Layers()[0].m_customThread.makerId = 254; // stored, but the block uses its palette row
    RecordingSurface dc;
    CDrawCtrl painter;
    painter.DrawData(*data, dc, 100);
    EXPECT_EQ(LinesOf(dc), (std::vector<Points> {{{0, 0}, {10, 0}}}));
}

TEST(DrawData, NodePlacementIsAppliedOnlyWhenAsked)
{
    // The position is added before rounding: 99.5 and 50.4 give (100, 50). A quarter turn takes
    // the move (10, 5) to (5, -10), so the end is 104.5 and 40.4, rounded to (105, 40).
    struct Case {
        const char* name;
        int angle;
        bool flipV, flipH;
        int scale;
        bool atNode;
        Points points;
    } const cases[] = {
        {"plain", 0, false, false, 100, true, {{100, 50}, {110, 55}}},
        {"quarter turn clockwise", 90, false, false, 100, true, {{100, 50}, {105, 40}}},
        {"half turn", 180, false, false, 100, true, {{100, 50}, {90, 45}}},
        {"x mirrored", 0, false, true, 100, true, {{100, 50}, {90, 55}}},
        {"y mirrored", 0, true, false, 100, true, {{100, 50}, {110, 45}}},
        {"doubled", 0, false, false, 200, true, {{100, 50}, {120, 60}}},
        {"all of it, switched off", 90, true, true, 200, false, {{0, 0}, {10, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = Design({0x050A, END});
        data->SetPosExact(99.5, 50.4);
        data->SetScale(c.scale);
        data->SetAngle(c.angle);
        if (c.flipV)
            data->FlipV();
        if (c.flipH)
            data->FlipH();
        // The angle is set again so that the case's value stands whatever the flips did to it.
        data->SetAngle(c.angle);
        RecordingSurface dc;
        CDrawCtrl painter;
        painter.m_atNodePosition = c.atNode;
        painter.DrawData(*data, dc, 100);
        EXPECT_EQ(LinesOf(dc), std::vector<Points> {c.points});
    }
}

TEST(DrawData, LetteringIsDrawnAtItsGeneratedSize)
{
    // Its words stand for what the engine made at 150 %: store the scale without regenerating.
    auto lettering = Design<CEmbCompData>({0x000A, END});
    lettering->CEmbNode::SetScale(150);
    auto data = Design({0x000A, END});
    data->SetScale(150);
    RecordingSurface dc;
    CDrawCtrl painter;
    painter.DrawData(*lettering, dc, 100);
    painter.DrawData(*data, dc, 100);
    // Both store 150 %. The lettering keeps its length of 10, since its words already have the
    // final size, while the plain design grows to 15.
    EXPECT_EQ(LinesOf(dc), (std::vector<Points> {{{0, 0}, {10, 0}}, {{0, 0}, {15, 0}}}));
}

TEST(DrawData, ZoomScalesEveryPointWithHalfAwayFromZero)
{
    // Positions are kept exactly; only the handed-over points are rounded.
    auto data = Design({0x0003, 0x0003, 0xFDF9, END});
    RecordingSurface dc;
    CDrawCtrl painter;
    painter.DrawData(*data, dc, 50);
    // The exact positions are x = 3, 6 and -1, the last with y = -3. Half of them is 1.5, 3 and
    // (-0.5, -1.5), which rounds to 2, 3 and (-1, -2). Rounding every move by itself would put the
    // second point at 4.
    EXPECT_EQ(LinesOf(dc), (std::vector<Points> {{{0, 0}, {2, 0}, {3, 0}, {-1, -2}}}));
    dc.clear();
    painter.DrawData(*data, dc, 250);
    // At 250 percent the positions are 7.5, 15 and (-2.5, -7.5); the halves again go away from
    // zero.
    EXPECT_EQ(LinesOf(dc), (std::vector<Points> {{{0, 0}, {8, 0}, {15, 0}, {-3, -8}}}));
}

TEST(DrawData, PointsReachTheDeviceThroughTheMapping)
{
    auto data = Design({0x0A0A, END});
    RecordingSurface dc(500, 500, {254, 254});
    dc.setMappingMode(platform::MappingMode::Metric);
    dc.setViewportOrigin({250, 250});
    CDrawCtrl painter;
    painter.m_penWidth = 0;
    painter.DrawData(*data, dc, 100);
    ASSERT_EQ(dc.polylines().size(), 1u);
    // With this surface and mapping one logical unit is one device unit and y grows upwards, so
    // (10, 10) lies at 250 + 10 and 250 - 10.
    EXPECT_EQ(dc.polylines()[0].device, (Points {{250, 250}, {260, 240}}));
    // A pen of width 0 still comes out one device unit wide.
    EXPECT_EQ(dc.polylines()[0].devicePenWidth, 1);
    EXPECT_EQ(dc.mappingMode(), platform::MappingMode::Metric);
    EXPECT_EQ(dc.viewportOrigin(), (POINT {250, 250}));
}

TEST(DrawData, RedrawingAllocatesNothing)
{
    auto data = std::make_unique<CEmbData>();
    data->AllocLayers(2);
    std::vector<WORD> words;
    for (int i = 0; i < 3000; ++i)
        words.push_back(MakeMove(i % 2 ? 5 : -5, 3));
    // The colour change opens a run, and the jump of 119 is its second move. It therefore counts
    // as an ordinary move and not as a long stitch, which leaves one dotted line between the two
    // blocks.
    words.insert(words.end(), {COLOR, 0x0010, JUMP, 0x0077});
    for (int i = 0; i < 3000; ++i)
        words.push_back(MakeMove(3, i % 2 ? 5 : -5));
    words.push_back(END);
    data->AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data->Words().begin());
    ASSERT_TRUE(data->Validate());
    data->SetAngle(30);

    testing_support::CountingSurface dc;
    CDrawCtrl painter;
    painter.m_showJumps = true;
    painter.DrawData(*data, dc, 100);
    EXPECT_EQ(dc.polylines(), 3u);
    // Block 0 gives 3000 stitches and a start point, the run gives two points, and block 1 has
    // 2999 stitches left and a start point.
    EXPECT_EQ(dc.points(), 3001u + 2u + 3000u); // the run takes the first stitch of block 1
    // Counting starts after one full drawing, which may allocate the storage it needs. Later
    // drawings, of the design or of one block, have to manage with that storage.
    allocation_counter::CountAllocations counter;
    painter.DrawData(*data, dc, 100);
    painter.DrawLayer(*data, 1, dc, 100);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(DrawGroup, ChildrenAreDrawnInOrderAtTheirOwnPositions)
{
    // The nested group is walked where it stands, so its child comes between the first and the
    // third design.
    CEmbGroup outer;
    auto first = Design({0x0001, END});
    first->SetPos(10, 0);
    auto inner = std::make_unique<CEmbGroup>();
    auto second = Design({0x0100, END});
    second->SetPos(-20, 30);
    inner->AddChild(std::move(second));
    auto third = Design({0x0002, END});
    third->SetPos(0, -5);
    outer.AddChild(std::move(first));
    outer.AddChild(std::move(inner));
    outer.AddChild(std::move(third));

    RecordingSurface dc;
    CDrawCtrl painter;
    painter.DrawGroup(outer, dc, 100);
    const std::vector<Points> expected = {{{10, 0}, {11, 0}}, {{-20, 30}, {-20, 31}}, {{0, -5}, {2, -5}}};
    EXPECT_EQ(LinesOf(dc), expected);
}

TEST(DrawLayer, DrawsOneBlockFromItsRecordedStart)
{
    // Block 1 opens with a colour change at word 3 from (3, 0), moving by (4, 0).
    auto data = Design({0x0001, 0x0002, 0x0000, COLOR, 0x0004, 0x0001, 0x0001, COLOR, 0x0001, 0x0001, END}, 3);
    ASSERT_EQ(data->Layers()[1].m_firstWord, 3);
    // Position, angle, scale and mirroring are all set to show which of them DrawLayer uses: the
    // expected points are shifted by (100, 200) when asked, but never turned, scaled or mirrored.
    data->SetPosExact(100, 200);
    data->SetAngle(90);
    data->SetScale(200);
    data->FlipH();

    // Block 1 is recorded at (3, 0). Its colour change moves 4, so the line starts at 7. Block 2
    // starts at 9 and moves 1, to 10. Block 0 keeps its stitch of no length as a repeated point,
    // and block numbers outside the design draw nothing.
    struct Case {
        int block;
        bool atNode;
        std::vector<Points> lines;
    } const cases[] = {
        {0, false, {{{0, 0}, {1, 0}, {3, 0}, {3, 0}}}},
        // Unlike DrawData, the stitch right after the colour change is a line of its own.
        {1, false, {{{7, 0}, {8, 0}, {9, 0}}}},
        {1, true, {{{107, 200}, {108, 200}, {109, 200}}}},
        {2, false, {{{10, 0}, {11, 0}}}},
        {3, false, {}},
        {-1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        RecordingSurface dc;
        CDrawCtrl painter;
        painter.m_atNodePosition = c.atNode;
        painter.DrawLayer(*data, c.block, dc, 100);
        EXPECT_EQ(LinesOf(dc), c.lines);
        // The block number is used as an index here, so the cases with block 3 or -1, which draw
        // nothing, must not get this far.
        if (!c.lines.empty()) {
            const COLORREF color = data->Layers()[std::size_t(c.block)].GetColor(FALSE);
            EXPECT_EQ(dc.polylines()[0].pen, StitchPen(color));
        }
    }
}

TEST(DrawLayer, JumpRunsAndTicksAreDrawnAsInTheDesign)
{
    // Along x: the colour change moves from 1 to 2, a stitch leads to 3, the long stitch with its
    // closing stitch to 3 + 119 + 1 = 123, and the short jump with its closing stitch to 123 + 5 +
    // 1 = 129. That last move is not drawn, because jumps are not shown.
    auto data = Design({0x0001, COLOR, 0x0001, 0x0001, JUMP, 0x0077, 0x0001, JUMP, 0x0005, 0x0001, 0x0001, END}, 2);
    SetCustom(data->Layers()[1], 5, 5, 5, 254, 1);
    RecordingSurface dc;
    CDrawCtrl painter;
    painter.DrawLayer(*data, 1, dc, 100);
    // A tick from (2, 0), the long stitch as a line (not a tick), a move, a tick from (129, 0).
    const std::vector<Points> expected = {
        {{2, 0}, {6, 0}}, {{3, 0}, {123, 0}}, {{129, 0}, {133, 0}}};
    EXPECT_EQ(LinesOf(dc), expected);
}

TEST(DrawLayer, BlocksOutsideTheWordsDrawNothing)
{
    auto data = Design({0x0001, COLOR, 0x0001, 0x0001, END}, 2);
    // The starting word is stored in the block and can disagree with the words. 99 lies past the
    // five words and -4 before them; neither may be used as an index.
    data->Layers()[1].m_firstWord = 99;
    RecordingSurface dc;
    CDrawCtrl painter;
    painter.DrawLayer(*data, 1, dc, 100);
    data->Layers()[1].m_firstWord = -4;
    painter.DrawLayer(*data, 1, dc, 100);
    EXPECT_TRUE(dc.polylines().empty());
}
