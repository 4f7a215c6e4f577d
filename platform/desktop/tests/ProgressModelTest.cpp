/*
 * Checks that a progress position is clamped when it is set and when its range changes, and that
 * it reads as a fraction of the range.
 */
#include "desktop/ProgressModel.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ProgressModel, PositionStaysInsideTheRange)
{
    ProgressModel m;
    m.setRange(0, 60);
    // Returns the position before the call, not the clamped 60.
    EXPECT_EQ(m.setPosition(80), 0);
    EXPECT_EQ(m.position(), 60);
    m.setRange(10, 40);
    EXPECT_EQ(m.position(), 40);
    m.setPosition(25);
    // (25 - 10) / (40 - 10) = 0.5.
    EXPECT_DOUBLE_EQ(m.fraction(), 0.5);
    m.setRange(5, 3); // reversed: empty at 5
    EXPECT_EQ(m.high(), 5);
    EXPECT_EQ(m.position(), 5);
    EXPECT_DOUBLE_EQ(m.fraction(), 0.0);
}
