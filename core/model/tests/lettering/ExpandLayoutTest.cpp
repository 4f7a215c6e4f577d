// How the engine lays glyphs out: the 48 layout codes, the arcs, and the parameters it refuses.

#include "ExpandFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

using namespace lettering_test;
using stitchfont::GlyphPoint;

// A glyph that sews the corners of its cell: (w, 0), (w, h), (0, h) after a move to (0, 0).
GlyphBuilder Box(int width, int height)
{
    return Cell(width, height).reference(0, 0).move(0, 0).stitch(width, 0).stitch(width, height).stitch(0, height).end();
}

// A glyph with stitches at the middle of its base line and of its top.
GlyphBuilder Spoke(int width, int height)
{
    return Cell(width, height).reference(0, 0).move(width / 2, 0).stitch(width / 2, 0).stitch(width / 2, height).end();
}

std::vector<GlyphPoint> Positions(const ExpandRun& run, StitchKind kind)
{
    std::vector<GlyphPoint> out;
    for (const StitchPoint& entry : run.of(kind))
        out.push_back({ entry.x, entry.y });
    return out;
}

struct Bounds {
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::min();
};

Bounds BoundsOf(const std::vector<GlyphPoint>& points)
{
    Bounds b;
    for (const GlyphPoint& p : points) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

// Two lines: glyphs of different heights on the first, one on the second.
ExpandInput TwoLines(int code)
{
    ExpandInput input;
    input.layout(code).add(Box(100, 100)).add(Box(60, 50)).add(Box(80, 70), 1);
    input.param->lineGap = 10;
    return input;
}

TEST(ExpandLayout, RowsStartAtZeroOnTheBaseLine)
{
    ExpandInput input;
    input.add(Box(100, 100)).add(Box(100, 100));
    input.param->spacing = 7;
    input.param->extraGaps[0] = 5;
    const ExpandRun run = input.run();
    ASSERT_EQ(run.result, EXPAND_OK);
    EXPECT_EQ(Positions(run, StitchKind::Stitch),
        (std::vector<GlyphPoint> { { 100, 0 }, { 100, 100 }, { 0, 100 }, { 212, 0 }, { 212, 100 }, { 112, 100 } }));

    // The cell's left extent moves the line so that the cell starts at x = 0.
    const ExpandRun extended = ExpandInput().add(Cell(100, 100).left(20).reference(0, 0).stitch(0, 0).end()).run();
    ASSERT_EQ(extended.result, EXPAND_OK);
    EXPECT_EQ(Positions(extended, StitchKind::Stitch), (std::vector<GlyphPoint> { { 20, 0 } }));
}

TEST(ExpandLayout, SecondRowLiesItsHeightAndTheGapBelow)
{
    const ExpandRun run = TwoLines(1).run();
    ASSERT_EQ(run.result, EXPAND_OK);
    // The last jump moves to the second line's first glyph.
    const auto jumps = Positions(run, StitchKind::Jump);
    ASSERT_FALSE(jumps.empty());
    EXPECT_EQ(jumps.back().x, 0);
    EXPECT_EQ(jumps.back().y, -(70 + 10));
}

TEST(ExpandLayout, EvenCodesCentreTheBlockAndShareOneMiddleLine)
{
    const ExpandRun base = ExpandInput().add(Box(100, 100)).add(Box(100, 50)).layout(1).run();
    const ExpandRun centred = ExpandInput().add(Box(100, 100)).add(Box(100, 50)).layout(2).run();
    ASSERT_EQ(base.result, EXPAND_OK);
    ASSERT_EQ(centred.result, EXPAND_OK);
    const auto b = Positions(base, StitchKind::Stitch);
    const auto c = Positions(centred, StitchKind::Stitch);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(b[1].y, 100); // code 1: on the base line
    EXPECT_EQ(b[4].y, 50);
    EXPECT_EQ(c[0].y, -50); // code 2: the first glyph's middle on y = 0 ...
    EXPECT_EQ(c[1].y, 50);
    EXPECT_EQ(c[3].y, -25); // ... and the lower glyph raised to the same middle
    EXPECT_EQ(c[4].y, 25);
}

TEST(ExpandLayout, LinesAlignAtTheirStartMiddleOrEnd)
{
    const struct {
        int code;
        int line; // which of the two lines
        int left;
        int right;
    } cases[] = {
        { 1, 0, 0, 160 }, { 1, 1, 0, 80 },
        { 3, 0, -80, 80 }, { 3, 1, -40, 40 },
        { 41, 0, -160, 0 }, { 41, 1, -80, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " line " << c.line);
        const ExpandRun run = TwoLines(c.code).run();
        ASSERT_EQ(run.result, EXPAND_OK);
        auto points = Positions(run, StitchKind::Stitch);
        // Three stitches per box and two boxes on the first line; the jumps mark the boxes' origins.
        auto jumps = Positions(run, StitchKind::Jump);
        points.insert(points.end(), jumps.begin(), jumps.end());
        std::vector<GlyphPoint> line;
        for (const GlyphPoint& p : points) {
            if ((c.line == 0) == (p.y >= 0))
                line.push_back(p);
        }
        const Bounds b = BoundsOf(line);
        EXPECT_EQ(b.left, c.left);
        EXPECT_EQ(b.right, c.right);
    }
}

TEST(ExpandLayout, BlockTurnsTurnEveryFamilyByQuarterTurns)
{
    const auto turn = [](GlyphPoint p, int quarters) {
        for (int i = 0; i < quarters; ++i)
            p = { p.y, -p.x }; // a quarter turn clockwise
        return p;
    };
    const struct {
        int code;
        int step; // code distance of one quarter turn
    } families[] = { { 1, 4 }, { 2, 4 }, { 3, 4 }, { 4, 4 }, { 41, 2 }, { 42, 2 }, { 17, 4 }, { 18, 4 }, { 19, 4 }, { 20, 4 } };
    for (const auto& family : families) {
        const ExpandRun straight = TwoLines(family.code).run();
        ASSERT_EQ(straight.result, EXPAND_OK);
        for (int quarters = 1; quarters <= 3; ++quarters) {
            const int code = family.code + quarters * family.step;
            SCOPED_TRACE(code);
            const ExpandRun turned = TwoLines(code).run();
            ASSERT_EQ(turned.result, EXPAND_OK);
            // Stitches only: long jumps split along whichever axis is longer after the turn.
            const auto straightStitches = Positions(straight, StitchKind::Stitch);
            const auto turnedStitches = Positions(turned, StitchKind::Stitch);
            ASSERT_EQ(turnedStitches.size(), straightStitches.size());
            for (std::size_t i = 0; i < straightStitches.size(); ++i)
                EXPECT_EQ(turnedStitches[i], turn(straightStitches[i], quarters));
        }
    }
}

TEST(ExpandLayout, DirectionTurnsTheText)
{
    const ExpandRun straight = TwoLines(1).run();
    ExpandInput upwards = TwoLines(1);
    upwards.param->directionX = 0;
    upwards.param->directionY = 5;
    const ExpandRun turned = upwards.run();
    ASSERT_EQ(turned.result, EXPAND_OK);
    const auto straightStitches = Positions(straight, StitchKind::Stitch);
    const auto turnedStitches = Positions(turned, StitchKind::Stitch);
    ASSERT_EQ(turnedStitches.size(), straightStitches.size());
    for (std::size_t i = 0; i < straightStitches.size(); ++i)
        EXPECT_EQ(turnedStitches[i], (GlyphPoint { -straightStitches[i].y, straightStitches[i].x }));
}

TEST(ExpandLayout, ColumnsRunDownwardsAndFollowEachOtherToTheLeft)
{
    ExpandInput input;
    input.layout(17).add(Spoke(100, 100)).add(Spoke(100, 50)).add(Spoke(60, 40), 1);
    input.param->lineGap = 10;
    const ExpandRun run = input.run();
    ASSERT_EQ(run.result, EXPAND_OK);
    const auto stitches = Positions(run, StitchKind::Stitch);
    ASSERT_EQ(stitches.size(), 6u);
    // First column: centred on x = 0, its top at y = 0, the second glyph right below the first.
    EXPECT_EQ(stitches[0].x, 0);
    EXPECT_EQ(stitches[1].y, 0);
    EXPECT_EQ(stitches[0].y, -100);
    EXPECT_EQ(stitches[3].y, -100);
    EXPECT_EQ(stitches[2].y, -150);
    // Second column: half of each column's width and the gap to the left; its own top at 0.
    EXPECT_EQ(stitches[4].x, -(50 + 10 + 30));
    EXPECT_EQ(stitches[5].y, 0);
    EXPECT_EQ(stitches[4].y, -40);
}

TEST(ExpandLayout, ArcsLayGlyphsOnTheBaseCircle)
{
    constexpr double R0 = 1000;
    const struct {
        int code;
        double startAngle;
        double centreY; // where the circle's centre lies
        double base; // distance of the base line's middle from the centre
        double top;
    } cases[] = {
        { 33, 0, -R0, R0, R0 + 100 }, // outside: tops away from the centre
        { 35, 0, 0, R0, R0 + 100 },
        { 34, 0, -R0, R0 - 50, R0 + 50 }, // the block centred on the circle
        { 37, std::numbers::pi, R0, R0, R0 - 100 }, // inside: tops towards the centre
        { 39, std::numbers::pi, 0, R0, R0 - 100 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ExpandInput input;
        input.layout(c.code).repeat(Spoke(100, 100), 3);
        input.param->arcRadius = R0;
        input.param->startAngle = c.startAngle;
        const ExpandRun run = input.run();
        ASSERT_EQ(run.result, EXPAND_OK);
        const auto stitches = Positions(run, StitchKind::Stitch);
        ASSERT_EQ(stitches.size(), 6u);
        for (int g = 0; g < 3; ++g) {
            const GlyphPoint base = stitches[2 * g];
            const GlyphPoint top = stitches[2 * g + 1];
            EXPECT_NEAR(std::hypot(base.x, base.y - c.centreY), c.base, 1.5);
            EXPECT_NEAR(std::hypot(top.x, top.y - c.centreY), c.top, 1.5);
            if (g > 0) {
                EXPECT_LT(stitches[2 * (g - 1)].x, base.x); // read left to right
            }
        }
        // The middle glyph stands in the start direction.
        EXPECT_NEAR(stitches[2].x, 0, 1);
    }
}

TEST(ExpandLayout, ArcThatCannotBeLaidOutFails)
{
    const struct {
        const char* what;
        int code;
        double radius;
        int glyphs;
        bool twoLines;
        int result;
    } cases[] = {
        { "line within 1 mm of the centre", 33, 5, 1, false, EXPAND_ARC_TOO_TIGHT },
        { "comfortable radius", 33, 50, 1, false, EXPAND_OK },
        { "inner line of an inside arc too close", 37, 5, 1, true, EXPAND_ARC_TOO_TIGHT },
        { "more than a full turn", 33, 100, 10, false, EXPAND_ARC_TOO_LONG },
        { "the same glyphs on a wide circle", 33, 10000, 10, false, EXPAND_OK },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpandInput input;
        input.layout(c.code).repeat(Spoke(100, 100), c.glyphs);
        if (c.twoLines)
            input.add(Spoke(100, 100), 1);
        input.param->arcRadius = c.radius;
        input.param->lineGap = 50;
        EXPECT_EQ(input.run().result, c.result);
    }
}

TEST(ExpandLayout, TextWithoutStitchedGlyphsHasNothingToLayOut)
{
    EXPECT_EQ(ExpandInput().add(Cell(100, 100).blank().reference(0, 0).end()).run().result, EXPAND_NO_GLYPHS);
    EXPECT_EQ(ExpandInput().run().result, EXPAND_NO_GLYPHS);
    CExpand engine;
    EXPECT_EQ(engine.Expand(nullptr), EXPAND_NO_PARAM);
}

TEST(ExpandLayout, BlankGlyphAdvancesByItsOwnAdvanceOnly)
{
    ExpandInput input;
    input.add(Box(100, 100)).add(Cell(30, 100).blank().reference(0, 0).end()).add(Box(100, 100));
    input.param->spacing = 7;
    for (double& gap : input.param->extraGaps)
        gap = 5;
    const ExpandRun run = input.run();
    ASSERT_EQ(run.result, EXPAND_OK);
    // The last jump moves to the third glyph's pen.
    const auto jumps = Positions(run, StitchKind::Jump);
    ASSERT_FALSE(jumps.empty());
    EXPECT_EQ(jumps.back().x, 100 + 5 + 7 + 30);
}

TEST(ExpandLayout, SizeFactorScalesTheGlyphButNotTheGaps)
{
    ExpandInput input;
    input.add(Box(100, 100)).add(Box(100, 100));
    input.param->sizes[0][0] = 200;
    input.param->spacing = 7;
    input.param->extraGaps[0] = 5;
    const ExpandRun run = input.run();
    ASSERT_EQ(run.result, EXPAND_OK);
    const auto stitches = Positions(run, StitchKind::Stitch);
    EXPECT_EQ(stitches[1].x, 200);
    EXPECT_EQ(stitches[1].y, 200);
    EXPECT_EQ(Positions(run, StitchKind::Jump).back().x, 200 + 5 + 7);
}

TEST(ExpandLayout, ParametersThatWouldBreakTheEngineAreRefused)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        void (*change)(tagExpandParam&);
        int result;
    } cases[] = {
        { "layout code 0", [](tagExpandParam& p) { p.layoutCode = 0; }, EXPAND_BAD_PARAM },
        { "layout code 49", [](tagExpandParam& p) { p.layoutCode = 49; }, EXPAND_BAD_PARAM },
        { "direction (0, 0)", [](tagExpandParam& p) { p.directionX = 0; }, EXPAND_BAD_PARAM },
        { "x scale NaN", [](tagExpandParam& p) { p.xScale = nan; }, EXPAND_BAD_PARAM },
        { "y scale huge", [](tagExpandParam& p) { p.yScale = 1e300; }, EXPAND_BAD_PARAM },
        { "line gap infinite", [](tagExpandParam& p) { p.lineGap = inf; }, EXPAND_BAD_PARAM },
        { "spacing beyond the limit", [](tagExpandParam& p) { p.spacing = 2 * EXPAND_VALUE_LIMIT; }, EXPAND_BAD_PARAM },
        { "satin spacing 0", [](tagExpandParam& p) { p.satinSpacing = 0; }, EXPAND_BAD_PARAM },
        { "satin spacing negative", [](tagExpandParam& p) { p.satinSpacing = -4; }, EXPAND_BAD_PARAM },
        { "size NaN", [](tagExpandParam& p) { p.sizes[0][0] = nan; }, EXPAND_BAD_PARAM },
        { "extra gap infinite", [](tagExpandParam& p) { p.extraGaps[0] = -inf; }, EXPAND_BAD_PARAM },
        { "81 glyphs on a line", [](tagExpandParam& p) { p.glyphCount[0] = 81; }, EXPAND_BAD_PARAM },
        { "negative glyph count", [](tagExpandParam& p) { p.glyphCount[0] = -1; }, EXPAND_BAD_PARAM },
        { "arc radius NaN on an arc", [](tagExpandParam& p) { p.layoutCode = 33; p.arcRadius = nan; }, EXPAND_BAD_PARAM },
        { "start angle infinite on an arc", [](tagExpandParam& p) { p.layoutCode = 37; p.arcRadius = 500; p.startAngle = inf; }, EXPAND_BAD_PARAM },
        // A straight layout does not read the arc's values, so a stored +inf radius is harmless.
        { "arc radius infinite on a row", [](tagExpandParam& p) { p.arcRadius = inf; p.startAngle = nan; }, EXPAND_OK },
        // Values the engine does not read for the glyphs it has.
        { "size NaN after the last glyph", [](tagExpandParam& p) { p.sizes[0][1] = nan; p.sizes[1][0] = nan; }, EXPAND_OK },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpandInput input;
        input.add(Box(100, 100));
        c.change(*input.param);
        EXPECT_EQ(input.run().result, c.result);
    }
}

TEST(ExpandLayout, EngineRunsAgainWithNothingCarriedOver)
{
    ExpandInput arc;
    arc.layout(33).repeat(Spoke(100, 100), 3);
    arc.param->arcRadius = 1000;
    ExpandInput row;
    row.add(Box(100, 100));
    CExpand engine;
    ASSERT_EQ(engine.Expand(arc.param.get()), EXPAND_OK);
    ASSERT_EQ(engine.Expand(row.param.get()), EXPAND_OK);
    const auto words = engine.GetWords();
    EXPECT_EQ(std::vector<std::uint16_t>(words.begin(), words.end()), row.run().words);
}

} // namespace
