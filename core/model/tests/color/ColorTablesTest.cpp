/*
 * Checks the fixed palette, thread maker and category tables against literal copies of chosen
 * rows, so that a shifted or reordered row fails. The palette is tested as raw rows, as the 78-row
 * catalogue that starts at row 1, and through two lookups that also take an index outside the
 * table. Rows are addressed by position, so sizes and positions matter as much as the text.
 */
#include "model/color/BuiltinPalette.h"
#include "model/color/DesignCategoryNames.h"
#include "model/color/ThreadMakerTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(BuiltinPalette, HoldsItsRowsWithTheMakersOwnId)
{
    struct Case {
        int row;
        const char* name;
        int number;
        BYTE red, green, blue;
    } const cases[] = {
        {0, "Any", -1, 0, 0, 0},
        {1, "Black", 2, 0, 0, 0},
        {2, "White", 1, 255, 255, 255},
        {13, "Gold", 3, 228, 195, 93},
        {39, "Peony Purple", 241, 195, 0, 126},
        {53, "Toast", 255, 203, 138, 7},
        {73, "Canary Yellow", 275, 255, 229, 5},
        {74, "Vermilion", 202, 240, 51, 31},
        {78, "Bamboo", 224, 227, 172, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const tagColorData& row = g_BuiltinPalette[c.row];
        EXPECT_STREQ(row.name, c.name);
        EXPECT_EQ(row.number, c.number);
        EXPECT_EQ(row.red, c.red);
        EXPECT_EQ(row.green, c.green);
        EXPECT_EQ(row.blue, c.blue);
    }
    // These hold for the unlisted rows too: every one belongs to maker 0 and has a name.
    for (const tagColorData& row : g_BuiltinPalette) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.makerId, 0);
        EXPECT_NE(row.name[0], '\0');
    }
    EXPECT_EQ(std::size(g_BuiltinPalette), 79u);
}

TEST(BuiltinPalette, ThreadCatalogueIsRowsOneToSeventyEight)
{
    // The size must hold before front() and back() are used. Comparing addresses shows that the
    // catalogue is a view of the palette's own rows, not a copy.
    ASSERT_EQ(g_PaletteThreads.size(), 78u);
    EXPECT_EQ(&g_PaletteThreads.front(), &g_BuiltinPalette[1]);
    EXPECT_EQ(&g_PaletteThreads.back(), &g_BuiltinPalette[78]);
}

TEST(BuiltinPalette, IndicesOutsideTheTableAreAny)
{
    // 79 is the first index past the last row, 78. The smallest int is written as a subtraction
    // because 2147483648 does not fit in an int.
    for (int index : {-1, 79, 255, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(&PaletteRow(index), &g_BuiltinPalette[0]);
        EXPECT_STREQ(PaletteShownRow(index).name, "Black");
    }
    EXPECT_EQ(&PaletteRow(78), &g_BuiltinPalette[78]);
}

TEST(BuiltinPalette, AnyIsShownAsBlackNumberTwo)
{
    const tagColorData& shown = PaletteShownRow(0);
    EXPECT_STREQ(shown.name, "Black");
    EXPECT_EQ(shown.number, 2);
    // The OR of the three channels is 0 only when each of them is 0.
    EXPECT_EQ(shown.red | shown.green | shown.blue, 0);
    EXPECT_EQ(&PaletteShownRow(5), &g_BuiltinPalette[5]);
}

TEST(ThreadMakerTable, RowsAreIndexedByTheirNumber)
{
    EXPECT_EQ(std::size(g_ThreadMakerTable), 37u);
    for (int i = 0; i < THREAD_MAKER_COUNT; ++i)
        EXPECT_EQ(g_ThreadMakerTable[i].index, i);

    // The keys of rows 23 and 24 hold two spaces before the weight, while their display names hold
    // one.
    struct Case {
        int row;
        const char16_t* key;
        const char16_t* display;
    } const cases[] = {
        {0, u"default", u"Sorvel"},
        {3, u"Coats Sylko Global Polyester", u"Coats Sylko - Global - polyester"},
        {10, u"Alder_Brook", u"Alder Brook Rayon"},
        {23, u"R-A Quilting  25wt Cotton", u"R-A Quilting 25wt"},
        {24, u"R-A Quilting  50wt Cotton", u"R-A Quilting 50wt"},
        {28, u"Sulky-numerical", u"G\u00fctermann SULKY Rayon"},
        {36, u"Hilos Iris", u"Iris UltraBrite Polyester"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(std::u16string(g_ThreadMakerTable[c.row].keyName), c.key);
        EXPECT_EQ(std::u16string(g_ThreadMakerTable[c.row].displayName), c.display);
    }
}

TEST(DesignCategoryNames, FourteenCategoriesInOrder)
{
    EXPECT_EQ(std::size(g_DesignCategoryNames), 14u);
    EXPECT_EQ(std::u16string(g_DesignCategoryNames[0]), u"Petite Designs");
    EXPECT_EQ(std::u16string(g_DesignCategoryNames[10]), u"Calibration Pattern");
    EXPECT_EQ(std::u16string(g_DesignCategoryNames[12]), u"In-The-Hoop Designs");
    EXPECT_EQ(std::u16string(g_DesignCategoryNames[13]), u"Sashiko Designs");
}
