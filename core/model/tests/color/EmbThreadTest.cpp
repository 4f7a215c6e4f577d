/*
 * Checks the thread lookups that start from a maker and a thread number: the printed form of a
 * number, its palette row and its name. Each output variable starts with a stale value, so that a
 * refused call is seen to reset it and not merely to return false.
 */
#include "model/color/EmbThread.h"

#include <gtest/gtest.h>

#include <string>

TEST(EmbThread, FormatsEachBrandsThreadNumbers)
{
    // Padding depends on the maker and on the range of the number: maker 2 writes 10 as "010" but
    // 11 as "0011", and maker 1 writes 255 unpadded but 4117 as "04117". Makers -1 and 37 lie
    // outside the table and get plain digits.
    struct Case {
        int maker;
        int number;
        const char16_t* text; // null: refused
    } const cases[] = {
        {0, 7, u"7"},
        {1, 7, u"0007"},
        {1, 255, u"255"},
        {1, 450, u"450"},
        {1, 4117, u"04117"},
        {1, 12345, u"12345"},
        {2, 10, u"010"},
        {2, 11, u"0011"},
        {3, 9999, u"B9999"},
        {3, 0, u"B0"},
        {3, 12345, nullptr},
        {4, 5, u"0005"},
        {5, 9001, u"358s"},
        {5, 9004, u"K37"},
        {5, 9009, u"Y52"},
        {5, 9010, u"9010"},
        {6, 1, u"0001"},
        {7, 145, u"145"},
        {7, 146, u"0146"},
        {8, 5, u"005"},
        {9, 204, u"204"},
        {10, 9999, u"SB"},
        {10, 0, u"SB"},
        {10, 42, u"0042"},
        {21, 1, u"0001"},
        {22, 3917, u"N3917"},
        {22, 3919, u"3919"},
        {23, 5, u"5"},
        {30, 1, u"001"},
        {35, 1000, u"1000"},
        {36, 5, u"5"},
        {37, 5, u"5"},
        {-1, 5, u"5"},
        {1, -1, nullptr},
        {3, -1, nullptr},
        {10, -1, nullptr},
        {36, -5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maker << ", " << c.number);
        std::u16string text = u"old";
        EXPECT_EQ(CEmbThread::FormatThreadNumber(c.maker, c.number, text), c.text != nullptr);
        EXPECT_EQ(text, c.text ? c.text : u"");
    }
}

TEST(EmbThread, FindsPaletteRowsOnlyForTheMakersOwnLines)
{
    struct Case {
        int maker;
        int number;
        int index; // 0: not found
    } const cases[] = {
        {9, 204, 3}, {8, 204, 3}, {9, 2, 1}, {9, 224, 78},
        {12, 204, 0}, {0, 204, 0}, {9, -1, 0}, {9, 999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maker << ", " << c.number);
        // -7 is neither a row nor the 0 of a failed search, so a call that leaves index alone
        // fails the test.
        int index = -7;
        EXPECT_EQ(CEmbThread::FindPaletteIndex(c.maker, c.number, index), c.index != 0);
        EXPECT_EQ(index, c.index);
    }
}

TEST(EmbThread, NamesThreadsByNumber)
{
    // The argument is a thread number and not a row: 2 gives "Black", which is row 1, while row 2
    // is "White".
    std::u16string name = u"old";
    EXPECT_TRUE(CEmbThread::GetThreadName(2, name));
    EXPECT_EQ(name, u"Black");
    EXPECT_TRUE(CEmbThread::GetThreadName(224, name));
    EXPECT_EQ(name, u"Bamboo");
    // "Any" is row 0, outside the catalogue.
    EXPECT_FALSE(CEmbThread::GetThreadName(-1, name));
    EXPECT_EQ(name, u"");
    EXPECT_FALSE(CEmbThread::GetThreadName(999, name));
    EXPECT_EQ(name, u"");
}
