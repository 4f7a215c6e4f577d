/*
 * Checks the mix of two colours: each channel's two shares are cut to whole numbers before they
 * are added, so 255 and 0 at 50 percent give 127. A percentage outside 0 to 100 acts as the nearer
 * limit.
 */
#include "model/draw/BlendColor.h"

#include <gtest/gtest.h>

TEST(BlendColor, MixesEachChannelWithTruncatedShares)
{
    struct Case {
        BYTE r1, g1, b1, r2, g2, b2;
        int percent;
        COLORREF expected;
    } const cases[] = {
        {255, 0, 0, 0, 0, 255, 50, RGB(127, 0, 127)},
        {255, 255, 255, 0, 0, 0, 0, RGB(255, 255, 255)},
        {12, 34, 56, 0, 0, 0, 100, RGB(0, 0, 0)},
        {99, 99, 99, 1, 1, 1, 33, RGB(66, 66, 66)}, // 66.33 + 0.33, each truncated
        {10, 20, 30, 200, 100, 0, -20, RGB(10, 20, 30)},
        {10, 20, 30, 200, 100, 0, 500, RGB(200, 100, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(BlendColor(c.r1, c.g1, c.b1, c.r2, c.g2, c.b2, c.percent), c.expected);
    }
}
