/*
 * Exercises the colour conversion and the two picker models without a window: presses go in as
 * points or rows with the size of the area, and colours come out. The palette tests also tie the
 * cell numbers to the palette's order, since a pressed cell must give the colour at the same
 * index.
 */
#include "desktop/ColorPickers.h"
#include "desktop/HlsColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace platform;

TEST(HlsColor, RoundTripsTheBytes)
{
    for (COLORREF c : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(12, 200, 99), RGB(128, 128, 128),
             RGB(1, 2, 254), RGB(250, 240, 5)}) {
        SCOPED_TRACE(c);
        // Equality is exact, so the way back from floating point has to land on the same byte for
        // greys, which have no hue, as well as for saturated colours.
        EXPECT_EQ(fromHls(toHls(c)), c);
    }
    const HlsColor red = toHls(RGB(255, 0, 0));
    // Lightness is midway between the largest and smallest channel: (1 + 0) / 2 for pure red.
    EXPECT_DOUBLE_EQ(red.lightness, 0.5);
    EXPECT_DOUBLE_EQ(red.saturation, 1);
}

TEST(HexagonColorModel, TheFixedPaletteHoldsWhiteBlackAndThePureHues)
{
    const auto colors = colorPalette();
    const std::set<COLORREF> distinct(colors.begin(), colors.end());
    EXPECT_EQ(colors[0], RGB(255, 255, 255));
    EXPECT_EQ(colors[COLOR_PALETTE_SIZE - 1], RGB(0, 0, 0));
    for (COLORREF pure : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)})
        EXPECT_TRUE(distinct.count(pure)) << pure;
    // Only white repeats (the honeycomb's middle and the first grey).
    EXPECT_EQ(distinct.size(), std::size_t(COLOR_PALETTE_SIZE - 1));
}

TEST(HexagonColorModel, APressChoosesTheCellUnderIt)
{
    constexpr int W = 200;
    constexpr int H = 180;
    HexagonColorModel model;
    // Includes both sides of the border between the honeycomb and the cells that follow it.
    for (int cell : {0, 1, 60, HexagonColorModel::HEXAGON_CELLS - 1, HexagonColorModel::HEXAGON_CELLS, 255}) {
        SCOPED_TRACE(cell);
        const auto g = HexagonColorModel::cellGeometry(cell, W, H);
        // The position is cut to whole pixels, so the cell must still be hit up to a pixel off.
        ASSERT_TRUE(model.click({int(g.x), int(g.y)}, W, H));
        EXPECT_EQ(model.selectedCell(), cell);
        EXPECT_EQ(model.color(), colorPalette()[std::size_t(cell)]);
    }
    // A press outside the cells is refused and leaves the selection of the loop's last round.
    EXPECT_FALSE(model.click({0, 0}, W, H));
    EXPECT_EQ(model.selectedCell(), 255);

    // A colour outside the palette is kept exactly, with -1 as its cell.
    model.setColor(RGB(1, 2, 3));
    EXPECT_EQ(model.selectedCell(), -1);
    EXPECT_EQ(model.color(), RGB(1, 2, 3));
    model.setColor(colorPalette()[100]);
    EXPECT_EQ(model.selectedCell(), 100);
}

TEST(LuminanceColorModel, TheBarRunsFromWhiteToBlackInTheColoursHue)
{
    // With 101 rows, lightness falls by 0.01 a row: row 50 has 0.5, where red is pure.
    LuminanceColorModel model;
    model.setColor(RGB(255, 0, 0));
    EXPECT_EQ(model.colorAt(0, 101), RGB(255, 255, 255));
    EXPECT_EQ(model.colorAt(50, 101), RGB(255, 0, 0));
    EXPECT_EQ(model.colorAt(100, 101), RGB(0, 0, 0));
    EXPECT_EQ(model.markRow(101), 50);
    // Row 75 has lightness 0.25, so the red channel is 2 * 0.25 * 255 = 127.5, rounded to 128.
    model.click(75, 101);
    EXPECT_EQ(model.color(), RGB(128, 0, 0));
    // A grey keeps the hue for the bar but is itself what the picker gives.
    model.setColor(RGB(64, 64, 64));
    EXPECT_EQ(model.color(), RGB(64, 64, 64));
}
