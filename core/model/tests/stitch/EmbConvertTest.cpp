/*
 * Flattens lists of placed nodes into one target and compares the resulting words, blocks and
 * placement. Node builds a validated single-block source, Flatten runs it through a fresh
 * converter, and Walk adds up the moves where the exact list of pieces would be too long to spell
 * out. Words are relative to a node's position, and a jump or colour command is followed by a word
 * that holds its move. The later tests cover unusable nodes, edited words, extreme positions and
 * the number of allocations.
 */
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbGroup.h"
#include "stitch/AllocationCounter.h"
#include "stitch/StitchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

using namespace stitch_fixture;

namespace {

// The defaults leave the words as they are. Designated initialisers must follow this member order,
// and scale is a percentage.
struct tagPlacement {
    double x = 0;
    double y = 0;
    int angle = 0;
    BOOL flipV = FALSE;
    BOOL flipH = FALSE;
    int scale = 100;
};

template <class Data = CEmbData>
std::unique_ptr<Data> Node(std::initializer_list<WORD> words, const tagPlacement& at = {}, int palette = 1)
{
    auto data = std::make_unique<Data>();
    // Scale first: a lettering node regenerates on a scale change.
    data->SetScale(at.scale);
    Fill(*data, words, 1);
    data->Layers()[0].m_paletteIndex = palette;
    // Runs after the palette and words are in place, because the converter leaves out nodes that
    // were not validated.
    EXPECT_TRUE(data->Validate());
    data->SetPosExact(at.x, at.y);
    data->SetFlip(at.flipV, at.flipH);
    data->SetAngle(at.angle);
    return data;
}

// Returns the target's words even when the conversion was expected to fail, so a caller can still
// inspect them.
std::vector<WORD> Flatten(std::vector<const CEmbNode*> nodes, bool expectValid = true)
{
    CEmbData target;
    CEmbConvert convert;
    EXPECT_EQ(convert.Convert(target, nodes), expectValid);
    return WordsOf(target);
}

// Where the needle ends after the words, and the largest move any word carries.
struct tagWalk {
    std::int64_t x = 0;
    std::int64_t y = 0;
    int largest = 0;
    int jumps = 0;
};

// Adds up moves from (0, 0) until the end command. For {JUMP, 0x0303, 0x0404, END} it gives x = 7,
// y = 7, largest = 4 and jumps = 1.
tagWalk Walk(const std::vector<WORD>& words)
{
    tagWalk walk;
    for (std::size_t i = 0; i < words.size(); ++i) {
        WORD word = words[i];
        if (IsCommand(word)) {
            // A command in the last position has no move word, so stopping here keeps the read
            // below inside the vector.
            if (CommandCode(word) == STITCH_CMD_END || i + 1 == words.size())
                break;
            walk.jumps += IsJump(word);
            // Consumes the command's move word, which would otherwise be counted again as a
            // stitch.
            word = words[++i];
        }
        walk.x += MoveX(word);
        walk.y += MoveY(word);
        walk.largest = std::max({walk.largest, std::abs(MoveX(word)), std::abs(MoveY(word))});
    }
    return walk;
}

} // namespace

TEST(EmbConvert, SplitsTheLeadingRunAroundItsClosingStitch)
{
    // The jump moves nothing and the closing stitch (10, 10), so the run covers (10, 10) in all.
    // It comes out as 3 + 3 + 4, with the last piece as the stitch.
    const auto node = Node({JUMP, 0x0000, 0x0A0A, END});
    CEmbData target;
    CEmbConvert convert;
    const std::vector<const CEmbNode*> nodes = {node.get()};
    ASSERT_TRUE(convert.Convert(target, nodes));
    EXPECT_EQ(WordsOf(target), (std::vector<WORD>{JUMP, 0x0303, JUMP, 0x0303, 0x0404, END}));
    EXPECT_EQ(target.GetStatus(), CEmbData::EMB_STATUS_JUMP_START);
}

TEST(EmbConvert, JoinsNodesWithAColourChangeAndTheirFirstBlocks)
{
    const auto first = Node({0x0505, END}, {}, 4);
    const auto second = Node({0x0101, END}, {.x = 50}, 7);
    CEmbData target;
    CEmbConvert convert;
    const std::vector<const CEmbNode*> nodes = {first.get(), second.get()};
    ASSERT_TRUE(convert.Convert(target, nodes));
    // The first node ends at (5, 5) and the second's stitch lands at (50 + 1, 1), which makes the
    // joining move (46, -4). The colour command itself moves nothing.
    EXPECT_EQ(WordsOf(target), (std::vector<WORD>{0x0505, COLOR, 0x0000, MakeMove(46, -4), END}));
    EXPECT_EQ(PalettesOf(target), (std::vector<int>{4, 7}));
    // A block after the first starts at its colour command, here the word at index 1.
    EXPECT_EQ(target.Layers()[1].m_firstWord, 1);
}

// The y axis points up and angles turn clockwise, so 90 degrees takes (10, 0) to (0, -10). At
// scale 50 the move (-3, 3) becomes (-1.5, 1.5) and rounds to (-2, 2). Lettering is expected
// unscaled, because its stitches already reflect its scale.
TEST(EmbConvert, AppliesEachNodesTransform)
{
    struct Case {
        const char* name;
        tagPlacement at;
        bool lettering;
        WORD in;
        WORD out;
    } const cases[] = {
        {"plain", {}, false, MakeMove(10, 5), MakeMove(10, 5)},
        {"scale 200", {.scale = 200}, false, MakeMove(10, 5), MakeMove(20, 10)},
        {"lettering at 200", {.scale = 200}, true, MakeMove(10, 5), MakeMove(10, 5)},
        {"scale 50 rounds away from zero", {.scale = 50}, false, MakeMove(-3, 3), MakeMove(-2, 2)},
        {"angle 90", {.angle = 90}, false, MakeMove(10, 0), MakeMove(0, -10)},
        {"angle 270", {.angle = 270}, false, MakeMove(10, 0), MakeMove(0, 10)},
        {"angle 180", {.angle = 180}, false, MakeMove(10, 5), MakeMove(-10, -5)},
        {"flipH", {.flipH = TRUE}, false, MakeMove(10, 5), MakeMove(-10, 5)},
        {"flipV", {.flipV = TRUE}, false, MakeMove(10, 5), MakeMove(10, -5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CEmbData> node =
            c.lettering ? std::unique_ptr<CEmbData>(Node<CEmbCompData>({c.in, END}, c.at))
                        : Node({c.in, END}, c.at);
        EXPECT_EQ(Flatten({node.get()}), (std::vector<WORD>{c.out, END}));
    }
}

TEST(EmbConvert, SplitsLongStitchesAndLongJumpRuns)
{
    // A stitch of (200, 0): a jump marked as a long stitch, then the rest as a stitch.
    const auto stitch = Node({MakeMove(100, 0), END}, {.scale = 200});
    EXPECT_EQ(Flatten({stitch.get()}), (std::vector<WORD>{JUMP, MakeMove(119, 0), MakeMove(81, 0), END}));

    // One jump (after a stitch) and its closing stitch, (1000, 0) in all: 8 pieces.
    const auto run = Node({0x0000, JUMP, MakeMove(125, 0), 0x0000, END}, {.scale = 800});
    // The opening stitch keeps the run from being a leading one.
    std::vector<WORD> expected = {0x0000};
    // Seven jumps and the closing stitch make the 8 pieces of 125.
    for (int i = 0; i < 7; ++i) {
        expected.push_back(JUMP);
        expected.push_back(MakeMove(125, 0));
    }
    expected.push_back(MakeMove(125, 0));
    expected.push_back(END);
    EXPECT_EQ(Flatten({run.get()}), expected);
}

// A jump of 119 followed by a stitch of 81 is read back as one stitch of 200, so it is turned as a
// whole and split again at the same place. Reading it as a real jump run would give evenly sized
// pieces instead.
TEST(EmbConvert, SewsASplitLongStitchAsAStitchAgain)
{
    struct Case {
        const char* name;
        tagPlacement at;
        std::initializer_list<WORD> words;
        std::vector<WORD> out;
    } const cases[] = {
        {"turned", {.angle = 90}, {JUMP, MakeMove(119, 0), MakeMove(81, 0), END},
            {JUMP, MakeMove(0, -119), MakeMove(0, -81), END}},
        {"before a colour change", {}, {0x0000, JUMP, MakeMove(119, 0), COLOR, 0x0000, 0x0101, END},
            {0x0000, MakeMove(119, 0), COLOR, 0x0000, 0x0101, END}},
        // Before the end it is only a jump, and a single jump never carries the mark.
        {"before the end", {}, {0x0000, JUMP, MakeMove(119, 0), END},
            {0x0000, JUMP, MakeMove(59, 0), JUMP, MakeMove(60, 0), END}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = std::make_unique<CEmbData>();
        // Each colour command needs a block of its own, so the block count follows from the words.
        // Node cannot be used here because it always fills one block.
        Fill(*node, c.words, 1 + int(std::count(c.words.begin(), c.words.end(), COLOR)));
        ASSERT_TRUE(node->Validate());
        node->SetAngle(c.at.angle);
        EXPECT_EQ(Flatten({node.get()}), c.out);
    }
}

// Checks the final position along with the largest move, since rounding each piece separately
// could keep every move small and still end in the wrong place.
TEST(EmbConvert, KeepsEveryPieceOfAVeryLongMoveWithinAWord)
{
    struct Case {
        const char* name;
        tagPlacement at;
        std::initializer_list<WORD> words;
        std::int64_t x, y;
    } const cases[] = {
        // From the origin to a far node that starts with a jump: a run of more than 250 pieces.
        {"far leading run", {.x = 40000}, {JUMP, 0x0000, 0x0000, END}, 40000, 0},
        {"far leading run, diagonal", {.x = -40000, .y = 25000}, {JUMP, 0x0000, 0x0000, END}, -40000, 25000},
        {"far leading run at the end", {.x = 40000}, {JUMP, 0x0000, END}, 40000, 0},
        {"far first stitch", {.x = 40000, .y = -300}, {0x0000, JUMP, 0x0000, END}, 40000, -300},
        // One jump after a stitch, scaled far beyond 31,750.
        {"scaled run", {.scale = 40000}, {0x0000, JUMP, MakeMove(100, 0), 0x0000, END}, 40000, 0},
        {"scaled run, diagonal", {.scale = 40000}, {0x0000, JUMP, MakeMove(-100, 60), 0x0000, END},
            -40000, 24000},
        {"scaled run at the end", {.scale = 40000}, {0x0000, JUMP, MakeMove(0, -100), END}, 0, -40000},
        {"scaled stitch", {.scale = 40000}, {MakeMove(100, -50), END}, 40000, -20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto node = Node(c.words, c.at);
        // The walk starts at the origin, so its end includes the way to the node's position.
        const tagWalk walk = Walk(Flatten({node.get()}));
        EXPECT_LE(walk.largest, STITCH_MAX_MOVE);
        EXPECT_EQ(walk.x, c.x);
        EXPECT_EQ(walk.y, c.y);
    }
}

TEST(EmbConvert, JumpRunsStopAtTwoHundredFiftyPiecesWhileTheyFit)
{
    // One jump and its closing stitch: 250 pieces still carry 31,700; 31,800 needs more.
    struct Case {
        int scale;
        int pieces;
    } const cases[] = {{31700, 250}, {31750, 250}, {31800, 253}};
    // At 31,750 the 250 pieces are 127 each. For 31,800 they would have to be 127.2, so the run
    // grows to 253 pieces.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // A move of 100 at a scale of s percent covers s units, so the scale is also the length of
        // the run.
        const auto node = Node({0x0000, JUMP, MakeMove(100, 0), 0x0000, END}, {.scale = c.scale});
        const tagWalk walk = Walk(Flatten({node.get()}));
        // The closing stitch is the one piece that is not a jump.
        EXPECT_EQ(walk.jumps + 1, c.pieces);
        EXPECT_LE(walk.largest, STITCH_MAX_MOVE);
        EXPECT_EQ(walk.x, c.scale);
    }
}

// The nodes sit 10 apart and carry the same stitch, so each join is a move of (10, 0). A child
// taken out of order would change both the palettes and the moves.
TEST(EmbConvert, FlattensGroupChildrenInTheirOrder)
{
    auto group = std::make_unique<CEmbGroup>();
    group->AddChild(Node({0x0101, END}, {.x = 10}, 2));
    group->AddChild(Node({0x0101, END}, {.x = 20}, 3));
    auto inner = std::make_unique<CEmbGroup>();
    inner->AddChild(Node({0x0101, END}, {.x = 30}, 4));
    group->AddChild(std::move(inner));
    // Centres the group on its children without moving them, so their positions stay 10, 20 and
    // 30.
    group->UpdateExtents();
    const auto before = Node({0x0101, END}, {}, 1);
    const auto after = Node({0x0101, END}, {.x = 40}, 5);

    CEmbData target;
    CEmbConvert convert;
    const std::vector<const CEmbNode*> nodes = {before.get(), group.get(), after.get()};
    ASSERT_TRUE(convert.Convert(target, nodes));
    EXPECT_EQ(PalettesOf(target), (std::vector<int>{1, 2, 3, 4, 5}));
    const std::vector<WORD> stitches = {0x0101, COLOR, 0, MakeMove(10, 0), COLOR, 0, MakeMove(10, 0),
        COLOR, 0, MakeMove(10, 0), COLOR, 0, MakeMove(10, 0), END};
    EXPECT_EQ(WordsOf(target), stitches);
}

TEST(EmbConvert, NodesThatAreNotUsableContributeNothing)
{
    const auto first = Node({0x0101, END}, {}, 1);
    auto broken = std::make_unique<CEmbData>();
    // The final jump has no move word and there is no end command, so validation fails.
    Fill(*broken, {0x0202, JUMP}, 1);
    EXPECT_FALSE(broken->Validate());
    auto unvalidated = std::make_unique<CEmbData>();
    // These words are well formed, but Validate is never called, and that alone keeps the node
    // out.
    Fill(*unvalidated, {0x0303, END}, 1);
    const auto last = Node({0x0101, END}, {.x = 10}, 2);

    CEmbData flat;
    CEmbConvert flatten;
    const std::vector<const CEmbNode*> mixed = {first.get(), broken.get(), unvalidated.get(), last.get()};
    ASSERT_TRUE(flatten.Convert(flat, mixed));
    // The skipped nodes leave no colour change, no block and no trace in the needle position: the
    // move runs from (1, 1) straight to (11, 1).
    EXPECT_EQ(WordsOf(flat), (std::vector<WORD>{0x0101, COLOR, 0x0000, MakeMove(10, 0), END}));
    EXPECT_EQ(PalettesOf(flat), (std::vector<int>{1, 2}));

    CEmbData target;
    target.SetPosExact(12, 34);
    CEmbConvert convert;
    const std::vector<const CEmbNode*> none = {broken.get(), unvalidated.get()};
    // With nothing usable the conversion fails, yet the target has still been reset: its words are
    // gone and its position is back at 0.
    EXPECT_FALSE(convert.Convert(target, none));
    EXPECT_TRUE(target.Words().empty());
    EXPECT_EQ(target.GetX(), 0);
}

// The flattened words already contain the placement of their nodes, so a leftover position, angle,
// flip or scale on the target would apply a second transform.
TEST(EmbConvert, ResetsTheTargetAndTakesTheLastNodesDesignMark)
{
    auto marked = Node({0x0101, END});
    marked->SetDesignMark(3);
    auto group = std::make_unique<CEmbGroup>();
    // This node's own mark does not matter; when the group comes last the result is 0.
    group->AddChild(Node({0x0101, END}));

    struct Case {
        const char* name;
        std::vector<const CEmbNode*> nodes;
        int mark;
    } const cases[] = {
        {"data last", {group.get(), marked.get()}, 3},
        {"group last", {marked.get(), group.get()}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbData target;
        // Values that differ from the defaults make a setting that was not reset show up below.
        target.SetPosExact(5, 7);
        target.SetFlip(TRUE, FALSE);
        target.SetAngle(45);
        target.SetScale(150);
        target.SetDesignMark(9);
        CEmbConvert convert;
        ASSERT_TRUE(convert.Convert(target, c.nodes));
        EXPECT_EQ(target.GetDesignMark(), c.mark);
        EXPECT_EQ(target.GetX(), 0);
        EXPECT_EQ(target.GetY(), 0);
        EXPECT_EQ(target.GetAngle(), 0);
        EXPECT_EQ(target.IsFlipV(), FALSE);
        EXPECT_EQ(target.GetScale(), 100);
    }
}

// The source has to be read before the target is cleared, as both are the same object here. The
// expected words equal those from a separate target.
TEST(EmbConvert, MayFlattenANodeIntoItself)
{
    auto node = Node({JUMP, 0x0000, 0x0A0A, END});
    const std::vector<const CEmbNode*> nodes = {node.get()};
    CEmbConvert convert;
    ASSERT_TRUE(convert.Convert(*node, nodes));
    EXPECT_EQ(WordsOf(*node), (std::vector<WORD>{JUMP, 0x0303, JUMP, 0x0303, 0x0404, END}));
}

TEST(EmbConvert, StopsEveryLookAheadAtTheWordCount)
{
    // Validated data edited afterwards: the last command's move word is missing. The words are
    // allocated to their exact count, so the sanitizer build sees any read beyond it.
    struct Case {
        const char* name;
        std::initializer_list<WORD> words;
        WORD last;
    } const cases[] = {
        {"jump", {0x0101, END}, JUMP},
        {"jump in a run", {JUMP, 0x0101, END}, JUMP},
        {"colour change", {0x0101, END}, COLOR},
        {"stitch", {0x0101, END}, 0x0202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node(c.words);
        // Overwrites the end command, so nothing in the node marks where its words stop.
        node->Words().back() = c.last;
        CEmbData target;
        CEmbConvert convert;
        const std::vector<const CEmbNode*> nodes = {node.get()};
        convert.Convert(target, nodes);
        // The extra colour change has no block of its own, so the result is refused.
        EXPECT_EQ(target.GetStatus() >= 1, c.last != COLOR);
    }
}

// An infinite or huge coordinate is refused and leaves the target empty, while a position that is
// not a number still converts.
TEST(EmbConvert, PositionsBeyondAnyHoopAreRoundedSafely)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        tagPlacement at;
        WORD stitch;
        bool converts;
    } const cases[] = {
        {"not a number", {.x = nan, .y = nan}, 0x0101, true},
        {"infinite", {.x = inf}, 0x0101, false},
        {"huge", {.x = -1e300, .y = 1e300}, 0x0101, false},
        {"huge scale", {.scale = std::numeric_limits<int>::max()}, MakeMove(127, 127), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto node = Node({c.stitch, END}, c.at);
        CEmbData target;
        CEmbConvert convert;
        const std::vector<const CEmbNode*> nodes = {node.get()};
        EXPECT_EQ(convert.Convert(target, nodes), c.converts);
        EXPECT_EQ(target.Words().empty(), !c.converts);
    }
    // Halves round away from zero on both sides: -2.5 becomes -3 and 2.5 becomes 3.
    const auto half = Node({0x0000, END}, {.x = -2.5, .y = 2.5});
    EXPECT_EQ(Flatten({half.get()}), (std::vector<WORD>{MakeMove(-3, 3), END}));
}

// Holds the converter to reusing its working memory. The ten nodes differ in position, angle, flip
// and scale, so each one goes through the full transform.
TEST(EmbConvert, ConvertsAgainWithoutAllocatingPerWord)
{
    std::vector<std::unique_ptr<CEmbData>> nodes;
    std::vector<const CEmbNode*> list;
    for (int i = 0; i < 10; ++i) {
        nodes.push_back(Node({JUMP, 0x0303, 0x0101, 0x0101, 0x0101, 0x0101, END},
            {.x = 300.0 * i, .angle = 30 * i, .flipH = i % 2, .scale = 100 + 10 * i}));
        // Growing the vector moves only the owning pointers, so the raw pointers kept here stay
        // valid.
        list.push_back(nodes.back().get());
    }
    CEmbData target;
    CEmbConvert convert;
    // The first run lets the converter grow its own buffers; counting starts after it.
    ASSERT_TRUE(convert.Convert(target, list));
    allocation_counter::CountAllocations count;
    ASSERT_TRUE(convert.Convert(target, list));
    // The target's blocks and words.
    EXPECT_LE(count.Count(), 2u);
}
