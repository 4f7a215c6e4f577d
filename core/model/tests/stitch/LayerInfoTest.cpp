/*
 * Checks the thread details that a CLayerInfo reports for its block. The lookups go to the palette
 * row or, when m_custom is set, to the block's own thread. Indexes, maker numbers and names
 * outside their range must give defined results.
 */
#include "model/stitch/LayerInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// m_custom keeps its default of false, so the lookups use the palette.
CLayerInfo Palette(int index)
{
    CLayerInfo layer;
    layer.m_paletteIndex = index;
    return layer;
}

CLayerInfo Custom(BYTE maker, int number, const char* name)
{
    CLayerInfo layer;
    // Row 3 is yellow and differs from the custom thread in colour, name and number, so a lookup
    // in the wrong source shows.
    layer.m_paletteIndex = 3;
    layer.m_custom = true;
    layer.m_customThread.red = 10;
    layer.m_customThread.green = 20;
    layer.m_customThread.blue = 30;
    layer.m_customThread.makerId = maker;
    layer.m_customThread.number = number;
    // strncpy pads a short name with NULs but adds none when the name fills the field, so readers
    // have to stop at COLOR_NAME_SIZE.
    std::strncpy(layer.m_customThread.name, name, COLOR_NAME_SIZE);
    return layer;
}

} // namespace

TEST(LayerInfo, NewBlockHasTheDefaults)
{
    const CLayerInfo layer;
    EXPECT_EQ(layer.m_paletteIndex, 0);
    EXPECT_EQ(layer.m_blockType, 13);
    EXPECT_FALSE(layer.m_custom);
    EXPECT_EQ(layer.m_customThread, tagColorData {});
    EXPECT_EQ(layer.m_firstWord, 0);
    EXPECT_EQ(layer.m_startX, 0);
    EXPECT_EQ(layer.m_startY, 0);
}

// Row 78 is the last one accepted; -1 and 79 are the nearest indexes outside on either side.
TEST(LayerInfo, LooksUpThePaletteRow)
{
    struct Case {
        int index;
        COLORREF color;
        const char16_t* name;
        int number;
    } const cases[] = {
        {0, RGB(0, 0, 0), u"Black", 2}, // "Any" is shown as black
        {1, RGB(0, 0, 0), u"Black", 2},
        {3, RGB(255, 255, 23), u"Yellow", 204},
        {78, RGB(227, 172, 129), u"Bamboo", 224},
        // An index from a file outside the table is row 0.
        {-1, RGB(0, 0, 0), u"Black", 2},
        {79, RGB(0, 0, 0), u"Black", 2},
        {100000, RGB(0, 0, 0), u"Black", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const CLayerInfo layer = Palette(c.index);
        EXPECT_EQ(layer.GetColor(FALSE), c.color);
        EXPECT_EQ(layer.GetColorName(), c.name);
        EXPECT_EQ(layer.GetThreadNumber(), c.number);
        EXPECT_EQ(layer.GetMakerId(), 0);
        EXPECT_EQ(layer.GetMakerName(), u"");
    }
}

TEST(LayerInfo, LooksUpTheCustomThread)
{
    const CLayerInfo layer = Custom(36, 1234, "Sea Mist");
    EXPECT_EQ(layer.GetColor(FALSE), RGB(10, 20, 30));
    // TRUE asks for the palette colour even though the block has a thread of its own.
    EXPECT_EQ(layer.GetColor(TRUE), RGB(255, 255, 23)); // the palette row
    EXPECT_EQ(layer.GetColorName(), u"Sea Mist");
    EXPECT_EQ(layer.GetThreadNumber(), 1234);
    EXPECT_EQ(layer.GetMakerId(), 36);
    EXPECT_EQ(layer.GetMakerName(), u"Iris UltraBrite Polyester");

    // The thread data stays in place; clearing the flag alone is enough to switch the lookups back
    // to the palette.
    CLayerInfo notCustom = layer;
    notCustom.m_custom = false;
    EXPECT_EQ(notCustom.GetMakerId(), 0);
    EXPECT_EQ(notCustom.GetColorName(), u"Yellow");
}

// 0 and 37 lie just outside the range, and 255 is the largest value a BYTE can hold.
TEST(LayerInfo, MakerNameOnlyForMakersOneToThirtySix)
{
    EXPECT_EQ(Custom(1, 0, "").GetMakerName(), u"ARC Poly");
    EXPECT_EQ(Custom(0, 0, "").GetMakerName(), u"");
    EXPECT_EQ(Custom(37, 0, "").GetMakerName(), u"");
    EXPECT_EQ(Custom(255, 0, "").GetMakerName(), u"");
}

TEST(LayerInfo, ReadsAtMostTheNameFieldOfAThread)
{
    // A name from a file may fill all 32 bytes without a NUL.
    CLayerInfo layer = Custom(0, 1, "");
    std::memset(layer.m_customThread.name, 'A', COLOR_NAME_SIZE);
    // Exactly 32 characters must come back, without reading on into whatever follows the field.
    EXPECT_EQ(layer.GetColorName(), std::u16string(COLOR_NAME_SIZE, u'A'));

    layer.m_customThread.name[3] = '\0';
    EXPECT_EQ(layer.GetColorName(), u"AAA");
    // The byte must widen as unsigned: where char is signed, a direct conversion would give 0xFFE9
    // instead of 0x00E9.
    layer.m_customThread.name[0] = char(0xE9);
    EXPECT_EQ(layer.GetColorName(), u"\u00e9AA");
}
