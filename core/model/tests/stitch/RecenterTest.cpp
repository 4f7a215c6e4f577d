#include "model/stitch/EmbData.h"
#include "stitch/StitchFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace stitch_fixture;

TEST(Recenter, MovesTheOriginToTheCentreOfThePoints)
{
    struct Case {
        const char* name;
        std::initializer_list<WORD> words;
        int blocks;
        std::vector<WORD> after;
        POINT moved;
    } const cases[] = {
        {"no leading jump: the box includes the origin", {0x0A0A, 0x0A0A, END}, 1,
            {JUMP, MakeMove(-10, -10), 0x0000, 0x0A0A, 0x0A0A, END}, {10, 10}},
        // Start (55, 5), box to (60, 10): the odd width and height round toward left and top.
        {"leading jumps and their first stitch are replaced", {JUMP, MakeMove(50, 0), 0x0505, 0x0505, END}, 1,
            {JUMP, MakeMove(-2, -3), 0x0000, 0x0505, END}, {57, 8}},
        {"leading part ends before a colour change", {JUMP, MakeMove(20, 0), COLOR, 0x0000, 0x0202, END}, 2,
            {JUMP, MakeMove(-1, -1), 0x0000, COLOR, 0x0000, 0x0202, END}, {21, 1}},
        // Jump ends are not points: the box is start (0, 0) and (1, 1) after the jump run.
        {"jump run ends are moves", {0x0000, JUMP, MakeMove(100, 100), JUMP, MakeMove(-99, -99), END}, 1,
            {JUMP, 0x0000, 0x0000, 0x0000, JUMP, MakeMove(100, 100), JUMP, MakeMove(-99, -99), END}, {0, 0}},
        // Valid data (an unknown code is a word of its own there) whose walk here takes the end
        // command as the unknown code's move and then finds no word left.
        {"look-ahead stops at the word count", {0x0101, UNKNOWN, END}, 1,
            {JUMP, MakeMove(0, -1), 0x0000, 0x0101, UNKNOWN, END}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbData data;
        Fill(data, c.words, c.blocks);
        data.SetPos(1000, 2000);
        ASSERT_TRUE(data.Validate());
        EXPECT_TRUE(data.Recenter());
        EXPECT_EQ(WordsOf(data), c.after);
        EXPECT_EQ(data.GetCenter(), (POINT {1000 + c.moved.x, 2000 + c.moved.y}));
        EXPECT_GE(data.GetStatus(), 1);
    }
}

TEST(Recenter, RefusesUnvalidatedData)
{
    CEmbData data;
    Fill(data, {0x0A0A, END}, 1);
    EXPECT_FALSE(data.Recenter());
    EXPECT_EQ(WordsOf(data), (std::vector<WORD> {0x0A0A, END}));
}

TEST(Recenter, CentresTheExtents)
{
    CEmbData data;
    Fill(data, {0x1E0A, MakeMove(20, -50), MakeMove(-7, 9), END}, 1);
    ASSERT_TRUE(data.Validate());
    const RECT before = data.GetRect();
    ASSERT_TRUE(data.Recenter());
    const RECT e = data.GetExtents();
    EXPECT_LE(std::abs(e.left - e.right), 1);
    EXPECT_LE(std::abs(e.top - e.bottom), 1);
    EXPECT_EQ(data.GetRect(), before);
}
