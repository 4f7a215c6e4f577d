/*
 * Checks how EncodeJump splits a long move into jump words followed by a zero stitch. It returns
 * the number of words needed, so callers ask with an empty buffer first and then call again with
 * one of that size.
 */
#include "model/stitch/EmbData.h"
#include "stitch/StitchFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

using namespace stitch_fixture;

namespace {

// The jump words of a list of moves, then the zero stitch.
std::vector<WORD> Jumps(std::initializer_list<std::pair<int, int>> moves)
{
    std::vector<WORD> out;
    for (auto [dx, dy] : moves) {
        out.push_back(JUMP);
        out.push_back(MakeMove(dx, dy));
    }
    out.push_back(0);
    return out;
}

} // namespace

// The longer axis sets the number of pieces and the shorter one is divided evenly, with any
// remainder in an extra piece. For (300, 10) three pieces carry 127, 127 and 46 with 10 / 3 = 3
// each, and the last 1 follows alone.
TEST(JumpEncoding, SplitsAMoveIntoEvenPieces)
{
    struct Case {
        int dx, dy;
        std::vector<WORD> words;
    } const cases[] = {
        {0, 0, Jumps({{0, 0}})},
        {300, 10, Jumps({{127, 3}, {127, 3}, {46, 3}, {0, 1}})},
        {119, 0, Jumps({{118, 0}, {1, 0}})}, // the first move never carries the long-stitch mark
        {-300, -10, Jumps({{-127, -3}, {-127, -3}, {-46, -3}, {0, -1}})},
        {0, -119, Jumps({{0, -118}, {0, -1}})},
        {5, 200, Jumps({{2, 127}, {2, 73}, {1, 0}})},
        {127, -127, Jumps({{127, -127}})},
        {1, 0, Jumps({{1, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        ASSERT_EQ(CEmbData::EncodeJump({}, c.dx, c.dy), int(c.words.size()));
        // The filler shows up in the comparison if a word is left unwritten.
        std::vector<WORD> out(c.words.size(), 0xFFFF);
        EXPECT_EQ(CEmbData::EncodeJump(out, c.dx, c.dy), int(c.words.size()));
        EXPECT_EQ(out, c.words);
    }
}

TEST(JumpEncoding, WritesNothingIntoTooSmallABuffer)
{
    std::vector<WORD> out(8, 0xFFFF);
    // Four pieces need 4 * 2 + 1 = 9 words, one more than there is room for.
    EXPECT_EQ(CEmbData::EncodeJump(out, 300, 10), 9);
    EXPECT_EQ(out, std::vector<WORD>(8, 0xFFFF));
}

TEST(JumpEncoding, HandlesTheWholeIntRange)
{
    const int n = CEmbData::EncodeJump({}, std::numeric_limits<int>::min(), 0);
    // The distance 2147483648 does not fit in an int. Divided by 127 and rounded up it makes
    // 16909321 pieces.
    EXPECT_EQ(n, 2 * ((2147483648LL + 126) / 127) + 1);
}
