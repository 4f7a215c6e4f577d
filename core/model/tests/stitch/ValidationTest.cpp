/*
 * Tests how validation judges stitch words against their blocks, what it changes in both, and the
 * extents it leaves behind on success. The first tests use short word lists with results worked
 * out by hand, among them failures that come after part of the data was already rewritten. A later
 * one compares hundreds of random designs with the reference routines, covering status, words,
 * blocks and extents together. Each test fills the data first and reads results only after
 * Validate, because that call may replace words and remove blocks.
 */
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbData.h"
#include "stitch/StitchFixture.h"
#include "stitch/StitchReference.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace stitch_fixture;

namespace {

// One row of the status table. The words are not owned by the list, so Fill copies them while the
// table is alive.
struct StatusCase {
    const char* name;
    std::initializer_list<WORD> words;
    int blocks;
    int status;
};

} // namespace

TEST(Validation, GivesTheStatusOfEachShapeOfData)
{
    const StatusCase cases[] = {
        {"end alone", {END}, 1, CEmbData::EMB_STATUS_VALID},
        {"leading jump", {JUMP, 0x0A05, 0x0303, END}, 1, CEmbData::EMB_STATUS_JUMP_START},
        {"leading second jump kind", {JUMP2, 0x0A05, 0x0303, END}, 1, CEmbData::EMB_STATUS_JUMP_START},
        {"leading colour change", {COLOR, 0x0101, 0x0303, END}, 2, CEmbData::EMB_STATUS_VALID},
        {"no block", {END}, 0, CEmbData::EMB_STATUS_EMPTY},
        {"no word", {}, 1, CEmbData::EMB_STATUS_EMPTY},
        {"two blocks, no colour change", {0x0101, END}, 2, CEmbData::EMB_STATUS_LAYER_MISMATCH},
        {"word after the end", {0x0101, END, 0x0101}, 1, CEmbData::EMB_STATUS_DATA_AFTER_END},
        {"no end", {0x0101, 0x0202}, 1, CEmbData::EMB_STATUS_NO_END},
        {"jump followed by a jump", {JUMP, JUMP, END}, 1, CEmbData::EMB_STATUS_BAD_JUMP},
        {"colour change followed by the end", {0x0101, COLOR, END}, 2, CEmbData::EMB_STATUS_BAD_JUMP},
        {"jump as the last word", {0x0101, JUMP}, 1, CEmbData::EMB_STATUS_NO_END},
        {"jump in a run as the last word", {JUMP, 0x0101, JUMP}, 1, CEmbData::EMB_STATUS_NO_END},
        {"separator and unknown code are single words", {SEPARATOR, 0x0101, UNKNOWN, END}, 1,
            CEmbData::EMB_STATUS_VALID},
        // Inside a run the word after a jump is not examined.
        {"jump move word not examined in a run", {0x0101, JUMP, 0x0101, JUMP, END, 0x0101, END}, 1,
            CEmbData::EMB_STATUS_VALID},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbData data;
        Fill(data, c.words, c.blocks);
        // Validate returns true exactly for statuses of 1 and above, so the return value and the
        // stored status are checked against the same number.
        EXPECT_EQ(data.Validate(), c.status >= 1);
        EXPECT_EQ(data.GetStatus(), c.status);
    }
}

TEST(Validation, RecordsEachBlocksFirstWordAndStart)
{
    CEmbData data;
    Fill(data, {0x0505, 0x0202, COLOR, MakeMove(-10, 3), 0x0101, COLOR, 0x0000, JUMP, 0x0101, 0x0101, END}, 3);
    // Wrong values go into block 0 beforehand to show that validation resets them and does not
    // rely on zeros being there already.
    data.Layers()[0].m_firstWord = 9;
    data.Layers()[0].m_startX = 77;
    data.Layers()[0].m_startY = -77;
    ASSERT_TRUE(data.Validate());

    const CLayerInfo* b = data.Layers().data();
    EXPECT_EQ(b[0].m_firstWord, 0);
    EXPECT_EQ(b[0].m_startX, 0);
    EXPECT_EQ(b[0].m_startY, 0);
    EXPECT_EQ(b[1].m_firstWord, 2);
    // Block 1 starts where the two stitches before its colour change end, 5 + 2 = 7 on both axes;
    // the move after the command is not included.
    EXPECT_EQ(b[1].m_startX, 7);
    EXPECT_EQ(b[1].m_startY, 7);
    EXPECT_EQ(b[2].m_firstWord, 5);
    // From (7, 7), the moves (-10, 3) and (1, 1) lead to (-2, 11). The jump inside the last block
    // is followed by a stitch, so that block is not empty and stays.
    EXPECT_EQ(b[2].m_startX, -2);
    EXPECT_EQ(b[2].m_startY, 11);
}

TEST(Validation, TurnsAnEmptyColourBlockIntoAJump)
{
    // Blocks 2 (opened at word 1, followed straight by another colour change) and 4 (followed
    // by the end) hold no stitch.
    CEmbData data;
    Fill(data, {0x0101, COLOR, 0x0202, COLOR, 0x0303, 0x0101, COLOR, 0x0404, END}, 4);
    EXPECT_TRUE(data.Validate());
    EXPECT_EQ(data.GetStatus(), CEmbData::EMB_STATUS_VALID);
    EXPECT_EQ(WordsOf(data), (std::vector<WORD> {0x0101, JUMP, 0x0202, COLOR, 0x0303, 0x0101, JUMP, 0x0404, END}));
    EXPECT_EQ(PalettesOf(data), (std::vector<int> {1, 3}));
    EXPECT_EQ(data.GetLayerCount(), 2);
    // The dropped colour change was rewritten in place, so the surviving one is still word 3. Its
    // start is (1, 1) plus the (2, 2) of the former colour change, which still moves the position
    // as a jump.
    EXPECT_EQ(data.Layers()[1].m_firstWord, 3);
    EXPECT_EQ(data.Layers()[1].m_startX, 3);
    EXPECT_EQ(data.Layers()[1].m_startY, 3);
}

TEST(Validation, RemovesManyEmptyBlocksInOrder)
{
    // Block k (k = 1..n) is empty when k is odd; the others stay in order.
    constexpr int n = 2000;
    std::vector<WORD> words {0x0101};
    for (int k = 1; k <= n; ++k) {
        words.push_back(COLOR);
        words.push_back(0x0000);
        // Only an even k gets a stitch after its move word. An odd k runs straight into the next
        // colour change and so loses its block.
        if (k % 2 == 0)
            words.push_back(0x0101);
    }
    words.push_back(END);
    CEmbData data;
    data.AllocLayers(n + 1);
    // Each block's palette index is its own number, unlike with Fill, so the survivors can be
    // checked by value: 0, 2, 4 and so on up to 2000.
    for (int i = 0; i <= n; ++i)
        data.Layers()[i].m_paletteIndex = i;
    data.AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data.Words().begin());

    EXPECT_TRUE(data.Validate());
    // Block 0 and one block per even k.
    ASSERT_EQ(data.GetLayerCount(), n / 2 + 1);
    for (int i = 0; i <= n / 2; ++i)
        ASSERT_EQ(data.Layers()[i].m_paletteIndex, 2 * i);
}

TEST(Validation, StopsRecordingBlocksPastTheLayerCount)
{
    // More colour changes than blocks: nothing is written past the array, the scan goes on
    // and the verdict is the mismatch.
    struct Case {
        const char* name;
        std::initializer_list<WORD> words;
        int status;
    } const cases[] = {
        {"stitched blocks", {0x0101, COLOR, 0x0202, 0x0101, COLOR, 0x0303, 0x0101, COLOR, 0x0404, 0x0101, END},
            CEmbData::EMB_STATUS_LAYER_MISMATCH},
        {"an empty block past the count", {0x0101, COLOR, 0x0202, END}, CEmbData::EMB_STATUS_LAYER_MISMATCH},
        {"empty blocks past the count", {0x0101, COLOR, 0x0202, COLOR, 0x0303, COLOR, 0x0404, END},
            CEmbData::EMB_STATUS_LAYER_MISMATCH},
        {"then a bad jump", {0x0101, COLOR, 0x0202, 0x0101, COLOR, 0x0303, 0x0101, JUMP, END, END},
            CEmbData::EMB_STATUS_BAD_JUMP},
        {"then no end", {0x0101, COLOR, 0x0202, 0x0101, COLOR, 0x0303, 0x0101}, CEmbData::EMB_STATUS_NO_END},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbData data;
        // With a single block, the first colour change is already past the array. In the last two
        // rows the scan fails before it reaches an end command, so that failure is reported in
        // place of the mismatch.
        Fill(data, c.words, 1);
        EXPECT_FALSE(data.Validate());
        EXPECT_EQ(data.GetStatus(), c.status);
        EXPECT_EQ(PalettesOf(data), std::vector<int> {1});
        EXPECT_EQ(data.Layers()[0].m_firstWord, 0);
    }

    // Two blocks, three colour changes: block 1 is recorded, the rest is not.
    CEmbData data;
    Fill(data, {0x0101, COLOR, 0x0202, 0x0101, COLOR, 0x0303, 0x0101, COLOR, 0x0404, 0x0101, END}, 2);
    EXPECT_EQ(data.Validate(), false);
    EXPECT_EQ(data.Layers()[1].m_firstWord, 1);
    EXPECT_EQ(data.Layers()[1].m_startX, 1);
}

// A failed validation does not restore its input. The empty block at word 1 is gone and its colour
// change is a jump, although the missing end is found only later, so a caller that needs the old
// data has to keep a copy.
TEST(Validation, EmptyBlockRewritesStayAfterAFailure)
{
    CEmbData data;
    Fill(data, {0x0101, COLOR, 0x0202, COLOR, 0x0303, 0x0101, 0x0101}, 3);
    EXPECT_FALSE(data.Validate());
    EXPECT_EQ(data.GetStatus(), CEmbData::EMB_STATUS_NO_END);
    EXPECT_EQ(data.Words()[1], JUMP);
    EXPECT_EQ(PalettesOf(data), (std::vector<int> {1, 3}));
}

TEST(Validation, SuccessRecomputesTheExtents)
{
    CEmbData data;
    Fill(data, {JUMP, 0x0A05, 0x0303, END}, 1);
    ASSERT_TRUE(data.Validate());
    EXPECT_FALSE(data.IsExtentsDirty());
    // The jump (5, 10) and its closing stitch (3, 3) make one move to (8, 13), the only point
    // besides the origin. Left and bottom are therefore 0.
    EXPECT_EQ(data.GetExtents(), (RECT {0, 13, 8, 0}));

    // The same object is filled again after a success, so extents left over from the first design
    // would show up in the empty rectangle expected here.
    Fill(data, {0x0101, 0x0101}, 1);
    EXPECT_FALSE(data.Validate());
    EXPECT_EQ(data.CalcExtents(0, FALSE, FALSE, 100), RECT {});
}

TEST(Validation, MatchesAPlainTranscriptionOnRandomDesigns)
{
    // Designs whole and damaged, with the blocks they need or a few more or fewer, placed at
    // random: the status, the words, the blocks and, on success, the extents of the placement.
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> percent(0, 99);
    int usable = 0;
    for (int design = 0; design < 300; ++design) {
        const bool damaged = percent(rng) < 30;
        const std::vector<WORD> words = stitch_reference::RandomWords(rng, rng() % 6000, damaged);
        int blocks = stitch_reference::BlocksFor(words);
        // One design in ten gets a block count up to two off, but at least one block, so that the
        // mismatch paths are reached as well.
        if (percent(rng) < 10)
            blocks = std::max(1, blocks + percent(rng) % 5 - 2);
        std::vector<stitch_reference::tagBlock> expectedBlocks;
        CEmbData data;
        data.AllocLayers(blocks);
        for (int i = 0; i < blocks; ++i) {
            data.Layers()[i].m_paletteIndex = i + 1;
            // These marker values show which blocks validation wrote: a block it never records
            // must keep -7 and 1000 + i. The start y is not set, and the expected 0 relies on what
            // AllocLayers gives.
            data.Layers()[i].m_firstWord = -7;
            data.Layers()[i].m_startX = 1000 + i;
            expectedBlocks.push_back({i + 1, -7, 1000 + i, 0});
        }
        data.AllocStitches(int(words.size()));
        std::copy(words.begin(), words.end(), data.Words().begin());
        const int angle = int(rng() % 720) - 360;
        const BOOL flipV = percent(rng) < 50, flipH = percent(rng) < 50;
        const int scale = percent(rng) < 50 ? 100 : 1 + int(rng() % 1500);
        // The placement has to be set before Validate, since a successful call computes the
        // extents for the placement it finds.
        data.SetAngle(angle);
        data.SetFlip(flipV, flipH);
        data.SetScale(scale);
        SCOPED_TRACE(testing::Message() << "design " << design << (damaged ? " damaged" : "") << " blocks " << blocks
                                        << " angle " << angle << " flips " << flipV << flipH << " scale " << scale);

        const stitch_reference::tagValidation expected = stitch_reference::Validate(words, expectedBlocks);
        EXPECT_EQ(data.Validate(), expected.status >= 1);
        EXPECT_EQ(data.GetStatus(), expected.status);
        EXPECT_EQ(WordsOf(data), expected.words);
        std::vector<stitch_reference::tagBlock> actualBlocks;
        for (const CLayerInfo& layer : data.Layers())
            actualBlocks.push_back({layer.m_paletteIndex, layer.m_firstWord, layer.m_startX, layer.m_startY});
        EXPECT_EQ(actualBlocks, expected.blocks);
        if (expected.status < 1)
            continue;
        ++usable;
        EXPECT_FALSE(data.IsExtentsDirty());
        EXPECT_EQ(data.GetExtents(), stitch_reference::Extents(expected.words, data.GetAngle(), flipV, flipH, scale));
    }
    // Rejected designs skip the extents check, so more than half of the 300 must pass or that
    // comparison would cover too little.
    EXPECT_GT(usable, 150);
}

TEST(Validation, MeasuresLetteringAtItsOwnScale)
{
    CEmbCompData lettering;
    lettering.SetScale(300);
    Fill(lettering, {0x000A, END}, 1);
    ASSERT_TRUE(lettering.Validate());
    // The only stitch is (10, 0). The expected width is 10 and not the 30 that a scale of 300
    // would give.
    EXPECT_EQ(lettering.GetExtents(), (RECT {0, 0, 10, 0}));
}
