/*
 * Checks the hoop table for consistent sizes, and the lookup and fit test at the limits of the
 * table and of single hoops.
 */
#include "model/hoop/HoopGeometry.h"

#include <gtest/gtest.h>

TEST(HoopGeometry, EveryRowAddsUpToItsSize)
{
    for (int code = 0; code < HOOP_CODE_COUNT; ++code) {
        SCOPED_TRACE(code);
        const tagHoopGeometry& h = HOOP_GEOMETRY[code];
        EXPECT_EQ(h.width, h.left + h.right);
        EXPECT_EQ(h.height, h.top + h.bottom);
    }
    EXPECT_EQ(HOOP_GEOMETRY[HOOP_CODE_DEFAULT].width, 2000);
    EXPECT_EQ(HOOP_GEOMETRY[25].bottom, 710);
}

TEST(HoopGeometry, FitTestComparesEachSideWithItsOwnDistance)
{
    // Limits are inclusive. Hoop 13 reaches 800 up but 880 down, so a top of 801 fails although
    // the rectangle is only 811 high.
    struct Case {
        int code;
        RECT rect;
        bool fits;
    } const cases[] = {
        {39, {-1000, 1000, 1000, -1000}, true},
        {39, {-1001, 1000, 1000, -1000}, false},
        {39, {-1000, 1001, 1000, -1000}, false},
        {13, {-10, 10, 10, -880}, true},
        {13, {-10, 800, 10, -10}, true},
        {13, {-10, 801, 10, -10}, false},
        {13, {-10, 10, 10, -881}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(HoopFits(c.code, c.rect), c.fits);
    }
}

TEST(HoopGeometry, CodesOutsideTheTableAreNone)
{
    // 45 is the last valid code; outside the table even an empty rectangle does not fit.
    for (int code : {-1, 46, 65535}) {
        EXPECT_EQ(FindHoopGeometry(code), nullptr);
        EXPECT_FALSE(HoopFits(code, {}));
    }
    EXPECT_EQ(FindHoopGeometry(45), &HOOP_GEOMETRY[45]);
}
