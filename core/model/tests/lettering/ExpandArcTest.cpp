// The circle through the three points of an arc command.

#include "model/lettering/Expand.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

TEST(ExpandArc, SweepRunsFromTheFirstPointThroughTheMiddleOne)
{
    // All points lie on the circle of radius 100 around the origin, and the middle one decides the
    // direction. In the third row, going from 0 to 90 degrees by way of 180 is only possible
    // clockwise, which gives -270 degrees, or -1.5 * PI.
    const struct {
        const char* what;
        tagExpandPoint p0, p1, p2;
        double sweep;
    } cases[] = {
        { "over the top, counter-clockwise", { 100, 0 }, { 0, 100 }, { -100, 0 }, PI },
        { "under the bottom, clockwise", { 100, 0 }, { 0, -100 }, { -100, 0 }, -PI },
        { "the long way round", { 100, 0 }, { -100, 0 }, { 0, 100 }, -1.5 * PI },
        { "a quarter back", { 0, 100 }, { 70.710678, 70.710678 }, { 100, 0 }, -PI / 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tagExpandArc arc;
        ASSERT_TRUE(CExpand::ArcThrough3Points(c.p0, c.p1, c.p2, arc));
        EXPECT_NEAR(arc.centre.x, 0, 1e-6);
        EXPECT_NEAR(arc.centre.y, 0, 1e-6);
        EXPECT_NEAR(arc.radius, 100, 1e-6);
        EXPECT_NEAR(arc.sweep, c.sweep, 1e-6);
        EXPECT_NEAR(arc.length, std::fabs(c.sweep) * 100, 1e-4);
    }
}

TEST(ExpandArc, MiddlePointAgreeingWithAnEndTakesTheShortWay)
{
    // The middle point lies 5e-8 rad past the end: through it would be three quarters
    // clockwise, but angles that agree to 1e-7 take the short way.
    const double a = PI / 2 + 5e-8;
    tagExpandArc arc;
    ASSERT_TRUE(CExpand::ArcThrough3Points({ 100, 0 }, { 100 * std::cos(a), 100 * std::sin(a) }, { 0, 100 }, arc));
    // The middle and last points are only about 5e-6 apart, which fixes the circle poorly, hence
    // the wider tolerance.
    EXPECT_NEAR(arc.sweep, PI / 2, 1e-5);
}

TEST(ExpandArc, ClampedRadiusStillRunsThroughBothEnds)
{
    // A middle point 0.01 off a chord of 100 needs a radius of about 50 * 50 / (2 * 0.01) =
    // 125000, which is cut to 100000. An arc bulging upwards has its centre below the chord and
    // runs clockwise, so both signs are negative; collinear points take the positive side.
    const struct {
        const char* what;
        tagExpandPoint p1;
        double centreSide; // sign of the centre's y
        double sweepSign;
    } cases[] = {
        { "collinear", { 50, 0 }, 1, 1 },
        { "middle point above the chord", { 50, 0.01 }, -1, -1 },
        { "middle point below the chord", { 50, -0.01 }, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tagExpandArc arc;
        ASSERT_TRUE(CExpand::ArcThrough3Points({ 0, 0 }, c.p1, { 100, 0 }, arc));
        EXPECT_DOUBLE_EQ(arc.radius, 100000);
        // Cutting the radius alone would miss the ends, so the centre has to move with it.
        EXPECT_NEAR(std::hypot(arc.centre.x, arc.centre.y), 100000, 1e-6);
        EXPECT_NEAR(std::hypot(arc.centre.x - 100, arc.centre.y), 100000, 1e-6);
        EXPECT_GT(arc.centre.y * c.centreSide, 0);
        EXPECT_GT(arc.sweep * c.sweepSign, 0);
        EXPECT_NEAR(arc.length, 100, 1e-3); // not hundreds of stitches on a short chord
    }
}

TEST(ExpandArc, ChordLongerThanTheClampedDiameterCentresOnItsMiddle)
{
    tagExpandArc arc;
    // No circle of radius 100000 spans a chord of 300000, so the radius grows to half the chord.
    ASSERT_TRUE(CExpand::ArcThrough3Points({ 0, 0 }, { 150000, 0 }, { 300000, 0 }, arc));
    EXPECT_DOUBLE_EQ(arc.radius, 150000);
    EXPECT_DOUBLE_EQ(arc.centre.x, 150000);
    EXPECT_DOUBLE_EQ(arc.centre.y, 0);
}

TEST(ExpandArc, CoincidingEndsMakeNoCircle)
{
    tagExpandArc arc;
    // A chord of length zero fixes no circle, wherever the middle point lies, so the result must
    // be tested before the arc is read.
    EXPECT_FALSE(CExpand::ArcThrough3Points({ 10, 10 }, { 50, 50 }, { 10, 10 }, arc));
    EXPECT_FALSE(CExpand::ArcThrough3Points({ 10, 10 }, { 10, 10 }, { 10, 10 }, arc));
}

} // namespace
