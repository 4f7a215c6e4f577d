#include "desktop/ImageSurface.h"
#include "desktop/MonochromeBitmap.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MonochromeBitmap, DarkPixelsAreZeroBitsMostSignificantFirst)
{
    ImageSurface dc(10, 2);
    dc.fillRect({0, 0, 1, 1}, RGB(0, 0, 0));
    dc.fillRect({9, 0, 10, 1}, RGB(128, 0, 0)); // dark red: black
    dc.fillRect({1, 1, 2, 2}, RGB(200, 200, 200)); // light grey: white
    dc.fillRect({8, 1, 9, 2}, RGB(0, 0, 90));
    const MonochromeBitmap mono = monochromeCopy(dc);
    EXPECT_EQ(mono.width, 10);
    EXPECT_EQ(mono.height, 2);
    EXPECT_EQ(mono.bytesPerRow, 4); // rows padded to four bytes
    ASSERT_EQ(mono.bits.size(), 8u);
    EXPECT_EQ(mono.bits[0], 0x7F); // pixel 0 black
    EXPECT_EQ(mono.bits[1], 0x80); // pixel 8 white, 9 black, the rest padding
    EXPECT_EQ(mono.bits[4], 0xFF);
    EXPECT_EQ(mono.bits[5], 0x40); // pixel 8 black, 9 white
}

TEST(MonochromeBitmap, AnEmptySurfaceGivesNoBits)
{
    const MonochromeBitmap mono = monochromeCopy(ImageSurface(0, 3));
    EXPECT_EQ(mono.width, 0);
    EXPECT_TRUE(mono.bits.empty());
}
