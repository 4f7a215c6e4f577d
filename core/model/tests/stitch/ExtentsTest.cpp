/*
 * Checks how CEmbData measures its stitches under an angle, two flips and a scale. Words are
 * filled in and validated first, then CalcExtents walks them and returns how far the points reach
 * left, up, right and down from the origin. Expected values come from small designs worked out by
 * hand and, for random designs, from a plain reference routine. Further tests cover the cached
 * extents, very large scales and the absence of heap allocations.
 */
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/TrigTables.h"
#include "stitch/AllocationCounter.h"
#include "stitch/StitchFixture.h"
#include "stitch/StitchReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>

using namespace stitch_fixture;

namespace {

// The block count must fit the colour changes in the words, so one COLOR needs 2 blocks. A failed
// validation is reported, but the data is still returned and the calling test goes on.
std::unique_ptr<CEmbData> Valid(std::initializer_list<WORD> words, int blocks = 1)
{
    auto data = std::make_unique<CEmbData>();
    Fill(*data, words, blocks);
    EXPECT_TRUE(data->Validate());
    return data;
}

} // namespace

TEST(Extents, TablesHoldRoundedCosAndNegatedSin)
{
    for (int a = 0; a < TRIG_TABLE_SIZE; ++a) {
        SCOPED_TRACE(a);
        // The tables are indexed by whole degrees, and lround rounds halves away from zero. At 90
        // degrees the entries are 0 and -TRIG_ONE.
        const double radians = a * std::numbers::pi / 180;
        EXPECT_EQ(g_CosTable[a], std::lround(std::cos(radians) * TRIG_ONE));
        EXPECT_EQ(g_NegSinTable[a], std::lround(-std::sin(radians) * TRIG_ONE));
    }
}

TEST(Extents, FollowTheTransform)
{
    // One stitch (10, 0), then (0, 5): points (10, 0) and (10, 5).
    const auto data = Valid({0x000A, 0x0500, END});
    // The low byte of a word is x and the high byte y. The origin counts as well, so a side that
    // no point passes stays 0. At 270 degrees (10, 5) lands on (-5, 10), which gives left 5 and
    // top 10.
    struct Case {
        int angle;
        BOOL flipV, flipH;
        int scale;
        RECT extents;
    } const cases[] = {
        {0, FALSE, FALSE, 100, {0, 5, 10, 0}},
        {90, FALSE, FALSE, 100, {0, 0, 5, 10}}, // a clockwise quarter turn: (10, 0) -> (0, -10)
        {180, FALSE, FALSE, 100, {10, 0, 0, 5}},
        {270, FALSE, FALSE, 100, {5, 10, 0, 0}},
        {0, TRUE, FALSE, 100, {0, 0, 10, 5}},
        {0, FALSE, TRUE, 100, {10, 5, 0, 0}},
        {0, FALSE, FALSE, 200, {0, 10, 20, 0}},
        {0, FALSE, FALSE, 55, {0, 3, 6, 0}}, // 5.5 and 2.75 away from zero
        {-90, FALSE, FALSE, 100, {5, 10, 0, 0}}, // any angle is taken modulo 360
        {450, FALSE, FALSE, 100, {0, 0, 5, 10}},
        {360, FALSE, FALSE, 100, {0, 5, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(data->CalcExtents(c.angle, c.flipV, c.flipH, c.scale), c.extents);
    }
}

TEST(Extents, SingleStitchAtNinetyDegrees)
{
    EXPECT_EQ(Valid({0x000A, END})->CalcExtents(90, FALSE, FALSE, 100), (RECT {0, 0, 0, 10}));
}

// Both distances of 0.7071 become 1, to the right and downwards, while left and top stay at the
// origin.
TEST(Extents, RoundPointsAwayFromZero)
{
    // (1, 0) at 45 degrees lies at (0.7071, -0.7071).
    EXPECT_EQ(Valid({0x0001, END})->CalcExtents(45, FALSE, FALSE, 100), (RECT {0, 0, 1, 1}));
}

// Moves in a run always shift the position: 5 + 3 and 10 + 3 give the 8 and 13 of the first case.
// Whether the end of a run counts as a point depends on what follows. With a colour change and
// more stitches 1 + 119 gives 120 on the right, but before the end command the position 1 - 119 =
// -118 is not counted and left stays 0.
TEST(Extents, CountRunEndsAsPointsByTheirRule)
{
    struct Case {
        const char* name;
        std::initializer_list<WORD> words;
        int blocks;
        RECT extents;
    } const cases[] = {
        {"run closed by a stitch", {JUMP, 0x0A05, 0x0303, END}, 1, {0, 13, 8, 0}},
        {"run over several jumps", {JUMP, 0x0A05, JUMP2, 0x0A05, 0x0101, END}, 1, {0, 21, 11, 0}},
        {"run before a colour change", {0x0101, JUMP, 0x0A05, COLOR, 0x0000, 0x0101, END}, 2, {0, 12, 7, 0}},
        {"long stitch before a colour change", {0x0101, JUMP, MakeMove(119, 0), COLOR, 0x0000, 0x0000, END}, 2,
            {0, 1, 120, 0}},
        {"long stitch before the end", {0x0101, JUMP, MakeMove(-119, 0), END}, 1, {0, 1, 1, 0}},
        {"separator is a word of its own", {SEPARATOR, 0x0101, END}, 1, {0, 1, 1, 0}},
        // An unknown code is skipped by validation but takes a move word here.
        {"unknown code takes a move word", {UNKNOWN, 0x0A0A, 0x0101, END}, 1, {0, 11, 11, 0}},
        {"unknown code inside a run is skipped", {JUMP, 0x0A0A, UNKNOWN, 0x0101, END}, 1, {0, 11, 11, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Valid(c.words, c.blocks)->CalcExtents(0, FALSE, FALSE, 100), c.extents);
    }
}

TEST(Extents, StopAtTheWordCount)
{
    // Valid for validation (the unknown code is a word of its own); the extent rule reads the
    // end command as its move word and then finds no word left.
    EXPECT_EQ(Valid({0x0101, UNKNOWN, END})->CalcExtents(0, FALSE, FALSE, 100), (RECT {0, 1, 1, 0}));
}

// The scale passed in has no effect on lettering: the width stays 10 at 300, where plain stitches
// would give 30.
TEST(Extents, LetteringIsMeasuredAtItsOwnScale)
{
    CEmbCompData lettering;
    Fill(lettering, {0x000A, END}, 1);
    ASSERT_TRUE(lettering.Validate());
    EXPECT_EQ(lettering.CalcExtents(0, FALSE, FALSE, 300), (RECT {0, 0, 10, 0}));
}

TEST(Extents, AreCachedUntilTheTransformChanges)
{
    const auto data = Valid({0x000A, END});
    data->SetPos(100, 50);
    EXPECT_EQ(data->GetRect(), (RECT {100, 50, 110, 50}));
    // Rotate only marks the cached extents as stale. GetExtents keeps returning the old ones until
    // UpdateExtents measures again.
    data->Rotate(90);
    EXPECT_TRUE(data->IsExtentsDirty());
    EXPECT_EQ(data->GetExtents(), (RECT {0, 0, 10, 0}));
    data->UpdateExtents();
    EXPECT_EQ(data->GetExtents(), (RECT {0, 0, 0, 10}));
    // CalcRect uses the transform it is given, not the node's own 90 degrees, and leaves only the
    // position to the node: 100 + 2 * 10 = 120.
    EXPECT_EQ(data->CalcRect(0, FALSE, FALSE, 200), (RECT {100, 50, 120, 50}));
}

// The moves add up to 12.7 million units on each axis, and the scale multiplies that by about 21
// million, far beyond what a RECT field can hold.
TEST(Extents, HugeScalesStayDefined)
{
    std::vector<WORD> words(100000, MakeMove(127, 127));
    words.push_back(END);
    CEmbData data;
    data.AllocLayers(1);
    data.AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data.Words().begin());
    ASSERT_TRUE(data.Validate());
    const RECT r = data.CalcExtents(0, FALSE, FALSE, std::numeric_limits<int>::max());
    EXPECT_GE(r.top, 0); // the sums wrap, but nothing is undefined and the result is clamped
}

TEST(Extents, AllocateNothing)
{
    std::vector<WORD> words;
    for (int i = 0; i < 1000; ++i) {
        words.insert(words.end(), {0x0A0A, MakeMove(-5, 3), JUMP, 0x1010, JUMP, 0x0101, 0x0303});
    }
    words.push_back(END);
    CEmbData data;
    data.AllocLayers(1);
    data.AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data.Words().begin());
    ASSERT_TRUE(data.Validate());

    // Counting has to start after the words and the design are built, since their own allocations
    // would be counted too.
    allocation_counter::CountAllocations counter;
    RECT r {};
    for (int angle = 0; angle < 360; angle += 45)
        r = data.CalcExtents(angle, TRUE, FALSE, 150);
    // Makes the extents stale, so that the cached path is measured as well as CalcExtents.
    data.Rotate(30);
    data.UpdateExtents();
    EXPECT_EQ(counter.Count(), 0u);
    // Shows that the loop above really measured something.
    EXPECT_NE(r, RECT {});

    std::vector<int> probe(3); // the counter itself counts
    EXPECT_EQ(counter.Count(), 1u);
}

TEST(Extents, MatchAPlainTranscriptionOnRandomDesigns)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> angles(-400, 800), percent(0, 99);
    int measured = 0;
    for (int design = 0; design < 60; ++design) {
        const std::vector<WORD> words = stitch_reference::RandomWords(rng, rng() % 20000, false);
        CEmbData data;
        data.AllocLayers(stitch_reference::BlocksFor(words));
        data.AllocStitches(int(words.size()));
        std::copy(words.begin(), words.end(), data.Words().begin());
        ASSERT_TRUE(data.Validate()) << "design " << design;
        // Read back after validation, so that the reference works on the same words as
        // CalcExtents.
        const std::vector<WORD> validated = WordsOf(data);
        for (int transform = 0; transform < 12; ++transform) {
            // The first transform of each design is the plain one, angle 0 at scale 100, though
            // its flips are random. Other angles run from -400 to 800 to exercise the reduction to
            // one turn.
            const int angle = transform == 0 ? 0 : angles(rng);
            const bool flipV = percent(rng) < 50, flipH = percent(rng) < 50;
            // The multiples of 10 reach 10 * (1 + 99 * 7) = 6940; the other draws are mostly below
            // 1401, with a few up to 100000.
            const int scale = transform == 0 ? 100
                : percent(rng) < 20          ? 10 * (1 + percent(rng) * 7)
                : percent(rng) < 5           ? 1 + int(rng() % 100000)
                                             : 1 + int(rng() % 1400);
            SCOPED_TRACE(testing::Message()
                << "design " << design << " angle " << angle << " flips " << flipV << flipH << " scale " << scale);
            EXPECT_EQ(data.CalcExtents(angle, flipV, flipH, scale),
                stitch_reference::Extents(validated, angle, flipV, flipH, scale));
            ++measured;
        }
    }
    // 60 designs times 12 transforms.
    EXPECT_EQ(measured, 720);
}
