/*
 * Drives the transform state of a CEmbNode through a CEmbData: angle, flips, scale and position,
 * and the extents placed about that position. Each test starts from a new node, applies changes
 * and reads the state back. Setters that change the shape mark the extents dirty and UpdateExtents
 * clears that mark, so the tests call it before they look at the flag.
 */
#include "model/stitch/EmbData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Angles are kept in 0 to 359 whatever is passed: -718 + 720 = 2 and -1000 + 1080 = 80. A mirror
// on either axis negates the angle, so 30 becomes 330, while 0 must stay 0 and not become 360.
TEST(EmbNode, RotatesAndMirrorsAngles)
{
    struct Case {
        const char* name;
        int angle;
        void (*op)(CEmbNode&);
        int result;
    } const cases[] = {
        {"rotate 30 past 360", 350, [](CEmbNode& n) { n.Rotate(30); }, 20},
        {"rotate back past 0", 10, [](CEmbNode& n) { n.Rotate(-30); }, 340},
        {"rotate by a large negative delta", 0, [](CEmbNode& n) { n.Rotate(-718); }, 2},
        {"flip V", 30, [](CEmbNode& n) { n.FlipV(); }, 330},
        {"flip H", 30, [](CEmbNode& n) { n.FlipH(); }, 330},
        {"flip at 0", 0, [](CEmbNode& n) { n.FlipV(); }, 0},
        {"set a negative angle", 10, [](CEmbNode& n) { n.SetAngle(-90); }, 270},
        {"set beyond a turn", 10, [](CEmbNode& n) { n.SetAngle(725); }, 5},
        {"set below minus a turn", 10, [](CEmbNode& n) { n.SetAngle(-1000); }, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbData node;
        node.SetAngle(c.angle);
        c.op(node);
        EXPECT_EQ(node.GetAngle(), c.result);
    }
}

TEST(EmbNode, FlipTwiceRestoresBothFlagAndAngle)
{
    CEmbData node;
    node.SetAngle(30);
    // Clears the mark left by SetAngle, so that the dirty flag seen below can only come from
    // FlipV.
    node.UpdateExtents();
    node.FlipV();
    EXPECT_TRUE(node.IsFlipV());
    EXPECT_TRUE(node.IsExtentsDirty());
    node.FlipV();
    EXPECT_FALSE(node.IsFlipV());
    EXPECT_EQ(node.GetAngle(), 30);

    node.SetFlip(TRUE, TRUE);
    EXPECT_TRUE(node.IsFlipV());
    EXPECT_TRUE(node.IsFlipH());
    EXPECT_EQ(node.GetAngle(), 30); // two mirrors turn the angle back
    // SetFlip takes the wanted flags, not toggles: V is already set and stays set, and only H is
    // undone.
    node.SetFlip(TRUE, FALSE);
    EXPECT_TRUE(node.IsFlipV());
    EXPECT_FALSE(node.IsFlipH());
}

// The calls pass a zero change or the value a new node already has; 360 reduces to angle 0, so it
// is no change either.
TEST(EmbNode, ZeroChangesLeaveTheExtentsClean)
{
    CEmbData node;
    node.UpdateExtents();
    node.Rotate(0);
    node.ScaleBy(0);
    node.SetAngle(360);
    node.SetScale(100);
    EXPECT_FALSE(node.IsExtentsDirty());
}

TEST(EmbNode, PlacesExtentsAboutTheRoundedCentre)
{
    CEmbData node;
    node.SetPosExact(10.5, -10.5);
    // Halves round away from zero, on the negative side too.
    EXPECT_EQ(node.GetCenter(), (POINT {11, -11}));
    // Extents are distances outwards from the centre with y growing upwards: left 11 - 1, top -11
    // + 2, right 11 + 3, bottom -11 - 4.
    EXPECT_EQ(node.PlaceExtents({1, 2, 3, 4}), (RECT {10, -9, 14, -15}));
}

TEST(EmbNode, CentreOfAnyDoubleIsDefined)
{
    CEmbData node;
    node.SetPosExact(1e300, std::nan(""));
    // Out of range positions clamp to the int limits and NaN becomes 0.
    EXPECT_EQ(node.GetCenter(), (POINT {std::numeric_limits<int>::max(), 0}));
    node.SetPosExact(-1e300, 2.5);
    EXPECT_EQ(node.GetCenter(), (POINT {std::numeric_limits<int>::min(), 3}));
    // The centre is already the smallest int, so taking 10 off must saturate instead of
    // overflowing.
    EXPECT_EQ(node.PlaceExtents({10, 0, 0, 0}).left, std::numeric_limits<int>::min());
}

// A change that would leave the scale below 1 or overflow int is dropped whole, not clamped: 100 -
// 100 keeps 100, not 1.
TEST(EmbNode, RefusesScalesBelowOne)
{
    struct Case {
        const char* name;
        int from;
        void (*op)(CEmbNode&);
        int result;
    } const cases[] = {
        {"down to 1", 100, [](CEmbNode& n) { n.ScaleBy(-99); }, 1},
        {"to 0", 100, [](CEmbNode& n) { n.ScaleBy(-100); }, 100},
        {"below 1 at 1", 1, [](CEmbNode& n) { n.ScaleBy(-1); }, 1},
        {"set 0", 100, [](CEmbNode& n) { n.SetScale(0); }, 100},
        {"set negative", 100, [](CEmbNode& n) { n.SetScale(-5); }, 100},
        {"past the int range", 100, [](CEmbNode& n) { n.ScaleBy(std::numeric_limits<int>::max()); }, 100},
        {"up", 100, [](CEmbNode& n) { n.ScaleBy(20); }, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbData node;
        node.SetScale(c.from);
        c.op(node);
        EXPECT_EQ(node.GetScale(), c.result);
    }
}

TEST(EmbNode, BaseAnswersForArcAndSpacing)
{
    CEmbData node;
    // Start at 7 so that the zeros below prove the outputs are written even though the call
    // returns false.
    int arc = 7, spacing = 7;
    EXPECT_FALSE(node.GetArcSpacing(&arc, &spacing));
    EXPECT_EQ(arc, 0);
    EXPECT_EQ(spacing, 0);
    EXPECT_FALSE(node.ArcBy(1));
    EXPECT_FALSE(node.SpacingBy(1));
    EXPECT_FALSE(node.CanArc());
    EXPECT_EQ(node.AsGroup(), nullptr);
    EXPECT_EQ(node.AsData(), &node);
    EXPECT_EQ(node.GetKind(), EMB_NODE_DATA);
}
