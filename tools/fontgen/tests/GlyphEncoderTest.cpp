// Glyph records from strokes: the commands of satin columns, running lines and outlines, how
// the strokes are ordered and joined, and what is merged or dropped on the way.

#include "DataFilesFixture.h"
#include "GlyphEncoder.h"
#include "SatinRails.h"
#include "StrokeCleanup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace datafiles_test;
using namespace fontgen;

namespace {

constexpr StitchStyle SATIN { Treatment::Satin, 20, false };
constexpr StitchStyle RUNNING { Treatment::Running, 0, false };
constexpr StitchStyle OUTLINE { Treatment::Outline, 20, false };

} // namespace

TEST(GlyphEncoder, WritesTheHeaderAndFramesTheStrokesWithAMoveAndTheEnd)
{
    GlyphMetrics metrics { 80, 100, 30, 350 };
    const auto record = EncodeGlyph({ { { 10, 0 }, { 10, 100 } } }, metrics, SATIN);
    tagGlyphHeader header;
    ASSERT_TRUE(ReadGlyphHeader(record, header));
    EXPECT_EQ(header.advance, 80);
    EXPECT_EQ(header.height, 100);
    EXPECT_EQ(header.lowerPart, 30);
    EXPECT_EQ(header.threshold, 350);
    EXPECT_EQ(header.leftExtent, 0);
    EXPECT_EQ(header.rightExtent, 0);
    EXPECT_EQ(header.flags, 0x10);
    EXPECT_EQ(record[GLYPH_OFFSET_STROKES], 0); // reference point (0, 0)
    EXPECT_EQ(Commands(record), (std::vector<WORD> { GLYPH_CMD_MOVE, GLYPH_CMD_SATIN, GLYPH_CMD_END }));
    // The column's rails lie a half-width either side: A (0, 0) B (20, 0) after the move.
    const auto words = Words(record);
    EXPECT_EQ(std::vector<std::int16_t>(words.begin() + 4, words.begin() + 8), (std::vector<std::int16_t> { 0, 0, 20, 0 }));
}

TEST(GlyphEncoder, ContinuesAColumnWithTwoPointsAndRestartsItAtASharpCorner)
{
    struct Case {
        const char* name;
        Polyline stroke;
        std::vector<WORD> commands;
        std::size_t points;
    } const cases[] = {
        { "gentle bend", { { 0, 0 }, { 0, 100 }, { 50, 180 } },
            { GLYPH_CMD_MOVE, GLYPH_CMD_SATIN, GLYPH_CMD_SATIN, GLYPH_CMD_END }, 1 + 4 + 2 },
        { "sharp corner", { { 0, 0 }, { 0, 100 }, { 60, 20 } },
            { GLYPH_CMD_MOVE, GLYPH_CMD_SATIN, GLYPH_CMD_STITCH, GLYPH_CMD_SATIN, GLYPH_CMD_END }, 1 + 4 + 1 + 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = EncodeGlyph({ c.stroke }, {}, SATIN);
        EXPECT_EQ(Commands(record), c.commands);
        // The commands use up the stroke data exactly.
        EXPECT_EQ(Words(record).size(), c.commands.size() + 2 * c.points);
    }
}

TEST(SatinRails, MitresJointsAtMostTwoHalfWidthsOut)
{
    const std::vector<double> halfWidths(3, 10);
    const auto bend = SatinColumns({ { 0, 0 }, { 0, 100 }, { 60, 180 } }, halfWidths, true);
    ASSERT_EQ(bend.size(), 1u);
    const RailPair joint = bend.front()[1];
    EXPECT_NEAR(Distance(joint.left, { 0, 100 }), 10 / std::cos(std::atan2(60, 80) / 2), 1e-6);
    EXPECT_NEAR(Distance(joint.right, { 0, 100 }), 10 / std::cos(std::atan2(60, 80) / 2), 1e-6);
    // Without splitting, a hairpin is mitred too, but no further than the limit.
    const auto hairpin = SatinColumns({ { 0, 0 }, { 0, 100 }, { 5, 0 } }, halfWidths, false);
    ASSERT_EQ(hairpin.size(), 1u);
    EXPECT_NEAR(Distance(hairpin.front()[1].left, { 0, 100 }), 20, 1e-6);
}

TEST(GlyphEncoder, TravelsUnderTheColumnsByLineAndElsewhereByJump)
{
    // The bar of a T starts on its stem; a separate dot lies away from it.
    const auto t = EncodeGlyph({ { { 50, 0 }, { 50, 100 } }, { { 50, 100 }, { 0, 100 } } }, {}, SATIN);
    EXPECT_EQ(Commands(t), (std::vector<WORD> { GLYPH_CMD_MOVE, GLYPH_CMD_SATIN, GLYPH_CMD_LINE, GLYPH_CMD_SATIN, GLYPH_CMD_END }));
    const auto apart = EncodeGlyph({ { { 0, 0 }, { 0, 100 } }, { { 100, 0 }, { 100, 100 } } }, {}, SATIN);
    EXPECT_EQ(Commands(apart), (std::vector<WORD> { GLYPH_CMD_MOVE, GLYPH_CMD_SATIN, GLYPH_CMD_MOVE, GLYPH_CMD_SATIN, GLYPH_CMD_END }));
}

TEST(GlyphEncoder, SewsRunningLinesPerSegmentAndOutlinesAsClosedLoops)
{
    const auto running = EncodeGlyph({ { { 0, 0 }, { 0, 50 }, { 40, 50 } } }, {}, RUNNING);
    EXPECT_EQ(Commands(running), (std::vector<WORD> { GLYPH_CMD_MOVE, GLYPH_CMD_LINE, GLYPH_CMD_LINE, GLYPH_CMD_END }));
    // Left rail up, the flat end across, the right rail down, the flat start back.
    const auto outline = EncodeGlyph({ { { 0, 0 }, { 0, 100 } } }, {}, OUTLINE);
    const auto words = Words(outline);
    EXPECT_EQ(words, (std::vector<std::int16_t> { std::int16_t(GLYPH_CMD_MOVE), -10, 0, std::int16_t(GLYPH_CMD_LINE), -10, 100,
                         std::int16_t(GLYPH_CMD_LINE), 10, 100, std::int16_t(GLYPH_CMD_LINE), 10, 0,
                         std::int16_t(GLYPH_CMD_LINE), -10, 0, std::int16_t(GLYPH_CMD_END) }));
}

TEST(StrokeCleanup, MergesShortSegmentsButTheLast)
{
    const Polyline stroke { { 0, 0 }, { 4, 0 }, { 12, 0 }, { 15, 0 }, { 30, 0 }, { 33, 0 } };
    const Polyline simplified = SimplifyStroke(stroke, MIN_SEGMENT);
    ASSERT_EQ(simplified.size(), 4u);
    EXPECT_EQ(simplified[1].x, 12);
    EXPECT_EQ(simplified[2].x, 30);
    EXPECT_EQ(simplified[3].x, 33);
}

TEST(StrokeCleanup, DropsOneOfTwoParallelHairlinesAndKeepsTheRest)
{
    const Polyline stem { { 0, 0 }, { 0, 20 } }, hairline { { 1, 1 }, { 1, 19 } }, apart { { 3, 0 }, { 3, 20 } };
    EXPECT_EQ(DropDoubledStrokes({ stem, hairline, apart }, 1.5).size(), 2u);
    EXPECT_EQ(DropDoubledStrokes({ stem, stem }, 1.5).size(), 1u);
    // A stem whose ends touch the serifs of a bowl is not within the bowl.
    const Polyline bowl { { -3, 0 }, { 10, 0 }, { 15, 10 }, { 10, 20 }, { -3, 20 } };
    EXPECT_EQ(DropDoubledStrokes({ stem, bowl }, 1.5).size(), 2u);
}

TEST(StrokeCleanup, OrdersStrokesNearestFirstTurningThemToStartThere)
{
    const auto ordered = OrderStrokes({ { { 100, 0 }, { 200, 0 } }, { { 50, 0 }, { 0, 0 } } }, { 0, 0 });
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].front().x, 0);
    EXPECT_EQ(ordered[0].back().x, 50);
    EXPECT_EQ(ordered[1].front().x, 100);
}
