// How the engine turns stroke commands into stitch words.

#include "ExpandFixture.h"

#include "model/lettering/GlyphCommands.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace lettering_test;
using stitchfont::GlyphPoint;

std::vector<int> Xs(const std::vector<StitchPoint>& entries)
{
    std::vector<int> xs;
    for (const StitchPoint& entry : entries)
        xs.push_back(entry.x);
    return xs;
}

std::vector<GlyphPoint> Moves(const std::vector<StitchPoint>& entries)
{
    std::vector<GlyphPoint> moves;
    for (const StitchPoint& entry : entries)
        moves.push_back({ entry.dx, entry.dy });
    return moves;
}

// The moves of the stitches between two jumps: one satin stitch and its split pieces.
std::vector<std::vector<int>> StitchRunsAlongX(const ExpandRun& run)
{
    std::vector<std::vector<int>> runs(1);
    for (const StitchPoint& entry : run.entries) {
        if (entry.kind != StitchKind::Stitch) {
            if (!runs.back().empty())
                runs.emplace_back();
            continue;
        }
        runs.back().push_back(entry.dx);
    }
    return runs;
}

TEST(ExpandStitches, RunningLineStepsAtMostTwoMillimetres)
{
    const struct {
        int length;
        std::vector<int> xs;
    } cases[] = {
        { 45, { 0, 22, 45 } }, // A (a stitch of length 0, the needle is there), A + 22.5, A + 45
        { 19, { 0, 19 } },
        { 40, { 0, 20, 40 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const ExpandRun run = ExpandInput().add(Cell(100, 100).reference(0, 0).move(0, 0).line(c.length, 0).end()).run();
        ASSERT_EQ(run.result, EXPAND_OK);
        EXPECT_EQ(Xs(run.of(StitchKind::Stitch)), c.xs);
    }
}

TEST(ExpandStitches, ConsecutiveRunningLinesShareTheirJointOnce)
{
    const GlyphBuilder twoCommands = Cell(100, 100).reference(0, 0).move(0, 0).line(40, 0).line(80, 0).end();
    // A coordinate word repeats the last command.
    const GlyphBuilder repeated = Cell(100, 100).reference(0, 0).move(0, 0).line(40, 0).point(80, 0).end();
    for (const GlyphBuilder& glyph : { twoCommands, repeated }) {
        const ExpandRun run = ExpandInput().add(glyph).run();
        ASSERT_EQ(run.result, EXPAND_OK);
        EXPECT_EQ(Xs(run.of(StitchKind::Stitch)), (std::vector<int> { 0, 20, 40, 60, 80 }));
    }
}

TEST(ExpandStitches, SatinColumnSewsOnePairPerSpacing)
{
    const ExpandRun run = ExpandInput()
                              .add(Cell(100, 100).reference(0, 0).move(0, 0).satin({ 0, 0 }, { 20, 0 }, { 0, 40 }, { 20, 40 }).end())
                              .run();
    ASSERT_EQ(run.result, EXPAND_OK);
    const auto stitches = run.of(StitchKind::Stitch);
    ASSERT_EQ(stitches.size(), 22u); // k = 0..10
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(stitches[2 * k].x, 0);
        EXPECT_EQ(stitches[2 * k + 1].x, 20);
        EXPECT_EQ(stitches[2 * k].y, 4 * k);
        EXPECT_EQ(stitches[2 * k + 1].y, 4 * k);
    }
}

TEST(ExpandStitches, SatinFollowingASatinContinuesItsRails)
{
    // The second satin reads only C and D; its rails start at the first one's ends, and the
    // first leaves out its last pair, so the joint pair is sewn once.
    const ExpandRun run = ExpandInput()
                              .add(Cell(100, 100)
                                       .reference(0, 0)
                                       .move(0, 0)
                                       .satin({ 0, 0 }, { 20, 0 }, { 0, 8 }, { 20, 8 })
                                       .command(GLYPH_CMD_SATIN, { { 0, 16 }, { 20, 16 } })
                                       .end())
                              .run();
    ASSERT_EQ(run.result, EXPAND_OK);
    std::vector<int> ys;
    for (const StitchPoint& stitch : run.of(StitchKind::Stitch))
        ys.push_back(stitch.y);
    EXPECT_EQ(ys, (std::vector<int> { 0, 0, 4, 4, 8, 8, 12, 12, 16, 16 }));
}

TEST(ExpandStitches, SplitSatinStitchFirstPieceFollowsTheCounter)
{
    // Zero-length rails from x = 0 to x = 100: every satin stitch is +100 or -100 along x.
    const GlyphPoint a { 0, 0 }, b { 100, 0 };
    const ExpandRun run = ExpandInput()
                              .add(Cell(100, 100).reference(0, 0).splitOn().move(0, 0).satin(a, b, a, b).move(0, 0).satin(a, b, a, b).end())
                              .run();
    ASSERT_EQ(run.result, EXPAND_OK);
    const auto runs = StitchRunsAlongX(run);
    // Each satin: a zero stitch to A, then splits of +100, -100, +100, each ending in the rest.
    const std::vector<std::vector<int>> expected {
        { 0, 30, 30, 30, 10, -30, -30, -30, -10, 20, 30, 30, 20 }, // counters 1, 2, 3
        { 0, 15, 30, 30, 25, -15, -30, -30, -25, 20, 30, 30, 20 }, // counters 4, 5, 0
    };
    ASSERT_EQ(runs.size(), 3u); // the end command opens an empty third run
    EXPECT_EQ(runs[0], expected[0]);
    EXPECT_EQ(runs[1], expected[1]);
}

TEST(ExpandStitches, SatinStitchesAboveTheGlyphThresholdAreSplit)
{
    const auto satin = [](int threshold) {
        return Cell(100, 100).threshold(threshold).reference(0, 0).move(0, 0).satin({ 0, 0 }, { 100, 0 }, { 0, 0 }, { 100, 0 }).end();
    };
    // Threshold below the glyph's height: split as in split mode. Not below: one stitch.
    const ExpandRun split = ExpandInput().add(satin(99)).run();
    const ExpandRun whole = ExpandInput().add(satin(100)).run();
    ASSERT_EQ(split.result, EXPAND_OK);
    ASSERT_EQ(whole.result, EXPAND_OK);
    EXPECT_EQ(StitchRunsAlongX(split)[0], (std::vector<int> { 0, 30, 30, 30, 10, -30, -30, -30, -10, 20, 30, 30, 20 }));
    EXPECT_EQ(StitchRunsAlongX(whole)[0], (std::vector<int> { 0, 100, -100, 100 }));
}

TEST(ExpandStitches, LongMovesAreSplitIntoJumps)
{
    const struct {
        GlyphPoint to;
        std::vector<GlyphPoint> jumps;
    } cases[] = {
        { { 300, 0 }, { { 127, 0 }, { 127, 0 }, { 46, 0 } } },
        { { -300, 10 }, { { -127, 4 }, { -127, 4 }, { -46, 2 } } },
        // A jump of 119 would mark a split long stitch.
        { { 119, 50 }, { { 118, 49 }, { 1, 1 } } },
        { { 246, 119 }, { { 127, 61 }, { 118, 57 }, { 1, 1 } } },
        { { 254, 238 }, { { 125, 118 }, { 2, 1 }, { 125, 118 }, { 2, 1 }, { 0, 0 } } },
        // 121 scaled by 118 / 119 is 119 itself, and is held at 118 too.
        { { 121, 119 }, { { 118, 118 }, { 3, 1 } } },
        { { -756, -739 }, { { -127, -124 }, { -127, -124 }, { -127, -124 }, { -127, -124 }, { -127, -124 }, { -118, -118 }, { -3, -1 } } },
        { { 0, 0 }, { { 0, 0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
        const ExpandRun run = ExpandInput().add(Cell(100, 100).reference(0, 0).move(c.to.x, c.to.y).end()).run();
        ASSERT_EQ(run.result, EXPAND_OK);
        const auto jumps = run.of(StitchKind::Jump);
        ASSERT_FALSE(jumps.empty());
        EXPECT_EQ(jumps.back().x, c.to.x);
        EXPECT_EQ(jumps.back().y, c.to.y);
        EXPECT_EQ(Moves(jumps), c.jumps);
        for (const StitchPoint& jump : jumps) {
            EXPECT_NE(std::abs(jump.dx), 119);
            EXPECT_NE(std::abs(jump.dy), 119);
        }
    }
}

TEST(ExpandStitches, NoStitchOrJumpLeavesTheByteRange)
{
    // Long, nearly diagonal moves: one split pass alone would leave a rest beyond 127.
    for (const GlyphPoint to : { GlyphPoint { 761, 760 }, GlyphPoint { -1015, 1014 }, GlyphPoint { 760, -761 } }) {
        SCOPED_TRACE(testing::Message() << to.x << ", " << to.y);
        const ExpandRun run = ExpandInput().add(Cell(100, 100).reference(0, 0).stitch(to.x, to.y).move(0, 0).move(to.x, to.y).end()).run();
        ASSERT_EQ(run.result, EXPAND_OK);
        int sewnX = 0;
        int sewnY = 0;
        for (const StitchPoint& entry : run.entries) {
            EXPECT_LE(std::abs(entry.dx), 127);
            EXPECT_LE(std::abs(entry.dy), 127);
            if (entry.kind == StitchKind::Stitch) {
                sewnX = entry.x;
                sewnY = entry.y;
            }
        }
        EXPECT_EQ(sewnX, to.x); // the stitch command's last stitch lands on its point
        EXPECT_EQ(sewnY, to.y);
        EXPECT_EQ(run.entries.back().kind, StitchKind::End);
        EXPECT_EQ(run.entries.back().x, to.x);
    }
}

TEST(ExpandStitches, ColourCommandWritesAColourChangeWithAZeroMove)
{
    const ExpandRun run = ExpandInput().add(Cell(100, 100).reference(0, 0).move(10, 0).color().stitch(20, 0).end()).run();
    ASSERT_EQ(run.result, EXPAND_OK);
    EXPECT_EQ(run.words, (std::vector<std::uint16_t> { 0x0280, 0x000A, 0x0180, 0x0000, 0x000A, 0x1080 }));
}

TEST(ExpandStitches, GlyphsAreSeparatedAndTheLastEndsTheData)
{
    const GlyphBuilder glyph = Cell(100, 100).reference(0, 0).stitch(10, 0).end();
    const ExpandRun rows = ExpandInput().add(glyph).add(glyph).run();
    ASSERT_EQ(rows.result, EXPAND_OK);
    // Second glyph's pen at x = 100.
    EXPECT_EQ(rows.words, (std::vector<std::uint16_t> { 0x000A, 0x0380, 0x0000, 0x0064, 0x1080 }));

    // Columns: the needle comes back to y = 0 after the last glyph.
    const ExpandRun columns = ExpandInput().add(glyph).add(glyph).layout(17).run();
    ASSERT_EQ(columns.result, EXPAND_OK);
    const auto& entries = columns.entries;
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[entries.size() - 2].kind, StitchKind::Jump);
    EXPECT_EQ(entries[entries.size() - 2].y, 0);
    EXPECT_NE(entries[entries.size() - 3].y, 0);
    EXPECT_EQ(entries.back().kind, StitchKind::End);
}

// A glyph whose exit section sews a line to x = 60 and then moves to x = 100.
GlyphBuilder ExitGlyph()
{
    return Cell(100, 100)
        .reference(0, 0)
        .move(0, 0)
        .line(20, 0)
        .word(GLYPH_CMD_EXIT)
        .line(60, 0)
        .word(GLYPH_CMD_EXIT_CLOSE)
        .move(100, 0)
        .end();
}

TEST(ExpandStitches, ExitSectionIsSewnOnlyTowardsAGlyphOnTheSameRow)
{
    const ExpandRun rows = ExpandInput().add(ExitGlyph()).add(ExitGlyph()).run();
    ASSERT_EQ(rows.result, EXPAND_OK);
    // First glyph: the section is sewn; the last glyph moves to the section's point instead.
    EXPECT_EQ(Xs(rows.of(StitchKind::Stitch)), (std::vector<int> { 0, 20, 40, 60, 100, 120 }));
    EXPECT_EQ(rows.of(StitchKind::Jump).back().x, 200);

    // In columns every exit is replaced by the move (and the move after it repeats it).
    const ExpandRun columns = ExpandInput().add(ExitGlyph()).add(ExitGlyph()).layout(17).run();
    ASSERT_EQ(columns.result, EXPAND_OK);
    const auto stitches = columns.of(StitchKind::Stitch);
    ASSERT_EQ(stitches.size(), 4u);
    for (const StitchPoint& stitch : stitches)
        EXPECT_LE(stitch.x - stitches[0].x, 20);
}

TEST(ExpandStitches, EntrySectionIsReplacedByAMoveOnTheFirstGlyphOfALine)
{
    // The entry sews from x = -40 to the glyph's start; the first glyph only moves there.
    const GlyphBuilder glyph = Cell(100, 100)
                                   .reference(0, 0)
                                   .word(GLYPH_CMD_ENTRY)
                                   .move(-40, 0)
                                   .line(0, 0)
                                   .word(GLYPH_CMD_ENTRY_CLOSE)
                                   .move(0, 0)
                                   .stitch(10, 0)
                                   .end();
    const ExpandRun run = ExpandInput().add(glyph).add(glyph).run();
    ASSERT_EQ(run.result, EXPAND_OK);
    EXPECT_EQ(Xs(run.of(StitchKind::Stitch)), (std::vector<int> { 10, 60, 80, 100, 110 }));
}

TEST(ExpandStitches, UnreadableStrokeDataFailsTheExpansion)
{
    const struct {
        const char* what;
        GlyphBuilder glyph;
    } cases[] = {
        { "coordinate word right after the reference point", Cell(100, 100).reference(0, 0).point(5, 5).end() },
        { "no end command", Cell(100, 100).reference(0, 0).move(5, 5) },
        { "point cut short", Cell(100, 100).reference(0, 0).move(5, 5).word(GLYPH_CMD_LINE).coordinate(7) },
        { "colour change repeated", Cell(100, 100).reference(0, 0).color().point(5, 5).end() },
        { "entry section never closed", Cell(100, 100).reference(0, 0).word(GLYPH_CMD_ENTRY).move(1, 1).end() },
        { "exit without its point", Cell(100, 100).reference(0, 0).word(GLYPH_CMD_EXIT).word(GLYPH_CMD_EXIT_CLOSE).word(GLYPH_CMD_MOVE) },
        { "columns-only section never closed", Cell(100, 100).reference(0, 0).word(GLYPH_CMD_COLUMNS_ONLY).end() },
        { "running line at the very end", Cell(100, 100).reference(0, 0).line(5, 5) },
        { "reference command cut short", Cell(100, 100).reference(0, 0).word(GLYPH_CMD_REFERENCE).word(1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExpandInput().add(c.glyph).run().result, EXPAND_BAD_GLYPH);
    }
}

TEST(ExpandStitches, GlyphWithoutHeaderOrReferencePointFailsTheExpansion)
{
    const std::vector<std::uint8_t> full = Cell(100, 100).reference(0, 0).stitch(1, 1).end().bytes();
    const std::vector<std::uint8_t> empty;
    const std::vector<std::uint8_t> header(full.begin(), full.begin() + 56);
    const std::vector<std::uint8_t> halfReference(full.begin(), full.begin() + 58);
    const GlyphBuilder good = Cell(100, 100).reference(0, 0).stitch(1, 1).end();
    for (const auto* record : { &empty, &header, &halfReference }) {
        SCOPED_TRACE(record->size());
        // A character without usable glyph data fails the whole line, wherever it stands.
        EXPECT_EQ(ExpandInput().add(good).add(*record).add(good).run().result, EXPAND_BAD_GLYPH);
    }
    // Narrow coordinates: the reference point is two bytes.
    const std::vector<std::uint8_t> narrow = GlyphBuilder().advance(10).height(10).narrow().reference(0, 0).end().bytes();
    EXPECT_EQ(ExpandInput().add(good).add(std::vector<std::uint8_t>(narrow.begin(), narrow.begin() + 57)).run().result, EXPAND_BAD_GLYPH);
    EXPECT_EQ(ExpandInput().add(good).add(narrow).run().result, EXPAND_OK);
}

TEST(ExpandStitches, ReferenceCommandMovesTheReferencePoint)
{
    // The reference becomes P - (x0, y0) = (20, 0) - (5, 0): later points shift left by 15.
    const ExpandRun run = ExpandInput().add(Cell(100, 100).reference(0, 0).stitch(30, 0).newReference(5, 0, 20, 0).stitch(30, 0).end()).run();
    ASSERT_EQ(run.result, EXPAND_OK);
    EXPECT_EQ(Xs(run.of(StitchKind::Stitch)), (std::vector<int> { 30, 15 }));
}

TEST(ExpandStitches, NarrowCoordinatesAreUnsignedBytes)
{
    const ExpandRun run = ExpandInput().add(GlyphBuilder().advance(10).height(10).narrow().reference(10, 0).stitch(200, 5).end()).run();
    ASSERT_EQ(run.result, EXPAND_OK);
    const auto stitches = run.of(StitchKind::Stitch);
    ASSERT_FALSE(stitches.empty());
    EXPECT_EQ(stitches.back().x, 190);
    EXPECT_EQ(stitches.back().y, 5);
}

TEST(ExpandStitches, ArcWhoseEndsCoincideSewsItsEndPointOnly)
{
    const ExpandRun run = ExpandInput().add(Cell(100, 100).reference(0, 0).move(10, 10).arcLine({ 50, 50 }, { 10, 10 }).end()).run();
    ASSERT_EQ(run.result, EXPAND_OK);
    const auto stitches = run.of(StitchKind::Stitch);
    ASSERT_EQ(stitches.size(), 1u);
    EXPECT_EQ(stitches[0].x, 10);
    EXPECT_EQ(stitches[0].y, 10);
}

TEST(ExpandStitches, NearlyStraightArcIsSewnLikeItsChord)
{
    // Collinear points: the radius is clamped, and the arc's length stays about its chord.
    const ExpandRun run = ExpandInput().add(Cell(100, 100).reference(0, 0).move(0, 0).arcLine({ 50, 0 }, { 100, 0 }).end()).run();
    ASSERT_EQ(run.result, EXPAND_OK);
    const auto stitches = run.of(StitchKind::Stitch);
    ASSERT_EQ(stitches.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(stitches[k].x, 20 * k, 1);
        EXPECT_EQ(stitches[k].y, 0);
    }
    EXPECT_EQ(stitches.back().x, 100);
}

TEST(ExpandStitches, ArcLineFollowsItsCircle)
{
    // A half circle of radius 100 over the top: length 314, 15 stitches.
    const ExpandRun run = ExpandInput().add(Cell(100, 100).reference(0, 0).move(100, 0).arcLine({ 0, 100 }, { -100, 0 }).end()).run();
    ASSERT_EQ(run.result, EXPAND_OK);
    const auto stitches = run.of(StitchKind::Stitch);
    ASSERT_EQ(stitches.size(), 16u);
    for (const StitchPoint& stitch : stitches) {
        const double r = std::sqrt(double(stitch.x) * stitch.x + double(stitch.y) * stitch.y);
        EXPECT_NEAR(r, 100, 1.5);
        EXPECT_GE(stitch.y, 0);
    }
    EXPECT_EQ(stitches.back().x, -100);
}

TEST(ExpandStitches, OutputThatDoesNotFitReportsOverflow)
{
    ExpandInput tooMany;
    tooMany.param->satinSpacing = 1e-4; // a million satin pairs
    tooMany.add(Cell(100, 100).reference(0, 0).move(0, 0).satin({ 0, 0 }, { 2, 0 }, { 0, 100 }, { 2, 100 }).end());
    const ExpandRun many = tooMany.run();
    EXPECT_EQ(many.result, EXPAND_OVERFLOW);
    EXPECT_EQ(many.words.size(), EXPAND_OUTPUT_WORDS);

    // A point no buffer could reach.
    ExpandInput farAway;
    farAway.param->xScale = 1e6;
    farAway.add(Cell(1, 1).reference(0, 0).move(30000, 0).end());
    EXPECT_EQ(farAway.run().result, EXPAND_OVERFLOW);
}

} // namespace
