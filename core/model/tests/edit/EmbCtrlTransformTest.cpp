/*
 * Checks how CEmbCtrl moves, rotates, scales, mirrors, arcs and spaces its selected nodes inside a
 * limit around the origin. The tests build nodes with the fixture helpers, give them to a
 * controller, select some, run an operation and compare its result and the nodes' geometry with
 * worked numbers. A move is shortened to fit, while a rotation or scaling that does not fit is
 * refused as a whole and a mirror is refused node by node. The y axis points up, so a rectangle's
 * top is its larger y.
 */
#include "model/edit/EmbCtrl.h"

#include "edit/EditFixture.h"
#include "lettering/EmbCompDataFixture.h"
#include "model/lettering/EmbCompData.h"

#include <gtest/gtest.h>

using namespace edit_fixture;

namespace {

// The controller keeps ownership, so the pointer is good only while the node stays in ctrl.
// Nothing checks i.
CEmbNode* NodeAt(const CEmbCtrl& ctrl, int i) { return ctrl.GetNodes()[std::size_t(i)].get(); }

// Sets the flag on the nodes themselves and not through SelectAt, so no node becomes the
// controller's current one and the first selected node serves as reference.
void SelectAll(CEmbCtrl& ctrl)
{
    for (const auto& node : ctrl.GetNodes())
        node->SetSelected(true);
}

// Lettering that counts how often it is scaled (each scaling regenerates its stitches).
class CCountingLettering : public CEmbCompData {
public:
    void SetScale(int percent) override
    {
        ++scalings;
        CEmbCompData::SetScale(percent);
    }
    int scalings = 0;
};

// A group whose centre is not the centre of its children, as an exact offset leaves it: a
// rotation turns it about that centre, while a recomputation of its extents would move it.
std::unique_ptr<CEmbGroup> OffCentreGroup()
{
    std::vector<std::unique_ptr<CEmbNode>> children;
    children.push_back(Square(50, 150, 0));
    children.push_back(Square(50, -150, 0));
    auto group = GroupOf(std::move(children));
    // The fractions matter: a restoration that rounds or recomputes the extents would lose them
    // and show up in an exact comparison.
    group->OffsetExact(0.4, 0.3);
    return group;
}

} // namespace

TEST(EmbCtrlMove, ClipsAtEachEdgeOfTheLimit)
{
    // At an edge the centre stops at the limit less the half size: 1000 - 50 = 950. In the last
    // case the square reaches from -1100 to 1100; its left edge goes to -1000 and its top edge to
    // 1000, which puts the centre at (100, -100) whatever distance was asked for.
    const struct {
        const char* name;
        int half; // the selection is a square of this half size
        double startX, startY;
        int dx, dy;
        double x, y; // its centre afterwards
    } cases[] = {
        {"right edge", 50, 900, 0, 100, 0, 950, 0},
        {"left edge", 50, -900, 0, -100, 0, -950, 0},
        {"top edge", 50, 0, 900, 0, 100, 0, 950},
        {"bottom edge", 50, 0, -900, 0, -100, 0, -950},
        {"inside", 50, 0, 0, 30, -20, 30, -20},
        {"wider and taller than the hoop: left and top edges pinned", 1100, 0, 0, 10, -10, 100, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbCtrl ctrl;
        ctrl.SetLimit(1000, 1000, 1000, 1000);
        ctrl.AppendNode(Square(c.half, c.startX, c.startY));
        SelectAll(ctrl);
        EXPECT_TRUE(ctrl.MoveSelection(c.dx, c.dy));
        EXPECT_EQ(NodeAt(ctrl, 0)->GetX(), c.x);
        EXPECT_EQ(NodeAt(ctrl, 0)->GetY(), c.y);
    }
}

TEST(EmbCtrlMove, AMoveClippedToNothingIsRefused)
{
    CEmbCtrl ctrl;
    ctrl.SetLimit(1000, 1000, 1000, 1000);
    ctrl.AppendNode(Box(25, 10, 25, 10, 925, 0)); // x from 900 to 950
    SelectAll(ctrl);
    // Only 50 is left between the right edge at 950 and the limit, so the centre goes from 925 to
    // 975.
    EXPECT_TRUE(ctrl.MoveSelection(100, 0));
    EXPECT_EQ(NodeAt(ctrl, 0)->GetX(), 975);
    EXPECT_FALSE(ctrl.MoveSelection(10, 0));
    EXPECT_EQ(NodeAt(ctrl, 0)->GetX(), 975);
}

TEST(EmbCtrlMove, ASelectionLargerThanTheHoopStaysPinnedOnEveryMove)
{
    const struct {
        const char* name;
        int l, t, r, b; // extents of the selection about (0, 0)
        int dx, dy; // the first move, made twice, then one along the other axis
        POINT pinned;
    } cases[] = {
        {"wider: left edge on the left limit", 1200, 100, 1200, 100, 10, 0, {200, 0}},
        {"taller: top edge on the top limit", 100, 1200, 100, 1200, 0, -10, {0, -200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbCtrl ctrl;
        ctrl.SetLimit(1000, 1000, 1000, 1000);
        ctrl.AppendNode(Box(c.l, c.t, c.r, c.b));
        SelectAll(ctrl);
        // Pins rather than adds: in the first case the left edge goes from -1200 to -1000, so the
        // centre lands on 200 although 10 was asked for.
        EXPECT_TRUE(ctrl.MoveSelection(c.dx, c.dy));
        EXPECT_EQ(NodeAt(ctrl, 0)->GetCenter(), c.pinned);
        EXPECT_FALSE(ctrl.MoveSelection(c.dx, c.dy));
        EXPECT_EQ(NodeAt(ctrl, 0)->GetCenter(), c.pinned);
        // Swapping the components moves along the axis where the selection fits: (0, 10) leads to
        // (200, 10), and (-10, 0) to (-10, -200). The oversized axis must keep its place.
        EXPECT_TRUE(ctrl.MoveSelection(c.dy, c.dx));
        EXPECT_EQ(NodeAt(ctrl, 0)->GetCenter(), (POINT {c.pinned.x + c.dy, c.pinned.y + c.dx}));
    }
}

TEST(EmbCtrlMove, WithoutALimitEverythingMovesAndNothingIsPushed)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square(50, 3000, 0));
    NodeAt(ctrl, 0)->SetSelected(true);
    EXPECT_TRUE(ctrl.MoveSelection(5000, -5000));
    EXPECT_EQ(NodeAt(ctrl, 0)->GetCenter(), (POINT {5000, -5000}));
    EXPECT_EQ(NodeAt(ctrl, 1)->GetCenter(), (POINT {3000, 0}));
    ctrl.KeepInsideLimit();
    EXPECT_EQ(NodeAt(ctrl, 0)->GetCenter(), (POINT {5000, -5000}));
}

TEST(EmbCtrlMove, KeepInsideLimitPushesEveryNodeBack)
{
    CEmbCtrl ctrl;
    // Distances from the origin in the order left, top, right, bottom: x runs from -500 to 600 and
    // y from -300 to 400. Unequal values reveal a mix-up of sides.
    ctrl.SetLimit(500, 400, 600, 300);
    ctrl.AppendNode(Square(50, 700, 500)); // beyond right and top
    ctrl.AppendNode(Square(50, -480, -290)); // touching left and bottom count as outside
    ctrl.AppendNode(Square(50, 0, 0));
    // Nothing is selected, as this works on the nodes regardless of selection. The first square
    // reaches 750 and 550 and comes back to 600 - 50 = 550 and 400 - 50 = 350.
    ctrl.KeepInsideLimit();
    EXPECT_EQ(NodeAt(ctrl, 0)->GetCenter(), (POINT {550, 350}));
    EXPECT_EQ(NodeAt(ctrl, 1)->GetCenter(), (POINT {-450, -250}));
    EXPECT_EQ(NodeAt(ctrl, 2)->GetCenter(), (POINT {0, 0}));
}

TEST(EmbCtrlRotate, RefusedWhenTheResultLeavesTheLimit)
{
    CEmbCtrl ctrl;
    ctrl.SetLimit(1000, 500, 1000, 500);
    ctrl.AppendNode(Box(950, 250, 950, 250));
    ASSERT_TRUE(ctrl.SelectAt(0, 0));
    // The argument is the angle to reach, not a step. A quarter turn would make the box reach 950
    // up and down against a limit of 500; the half turn below covers the same rectangle and
    // passes.
    EXPECT_FALSE(ctrl.RotateSelection(90));
    EXPECT_EQ(NodeAt(ctrl, 0)->GetAngle(), 0);
    EXPECT_EQ(NodeAt(ctrl, 0)->GetRect(), (RECT {-950, 250, 950, -250}));
    EXPECT_TRUE(ctrl.RotateSelection(180));
    EXPECT_EQ(NodeAt(ctrl, 0)->GetAngle(), 180);
    EXPECT_FALSE(ctrl.RotateSelection(180)); // no change
    // A whole turn more is a rotation: the delta is taken before any reduction.
    EXPECT_TRUE(ctrl.RotateSelection(540));
    // From 180 to -180 is a step of -360, which also counts as a rotation although the angle reads
    // 180 again.
    EXPECT_TRUE(ctrl.RotateSelection(-180));
    EXPECT_EQ(NodeAt(ctrl, 0)->GetAngle(), 180);
    EXPECT_EQ(NodeAt(ctrl, 0)->GetRect(), (RECT {-950, 250, 950, -250}));
}

TEST(EmbCtrlRotate, TheReferenceIsTheCurrentNodeElseTheFirstSelected)
{
    CEmbCtrl ctrl;
    EXPECT_FALSE(ctrl.RotateSelection(10));
    ctrl.AppendNode(Square(10, 0, 0));
    ctrl.AppendNode(Square(10, 100, 0));
    NodeAt(ctrl, 0)->SetAngle(30);
    NodeAt(ctrl, 1)->SetAngle(50);
    SelectAll(ctrl);
    EXPECT_TRUE(ctrl.RotateSelection(40)); // first selected: +10 each
    EXPECT_EQ(NodeAt(ctrl, 0)->GetAngle(), 40);
    EXPECT_EQ(NodeAt(ctrl, 1)->GetAngle(), 60);
    // The result is the selected state after the toggle. Two toggles leave the selection as it was
    // but make node 1 current, which changes the reference.
    ASSERT_FALSE(ctrl.ToggleSelectAt(100, 0)); // deselects it
    ASSERT_TRUE(ctrl.ToggleSelectAt(100, 0)); // selected and current again
    // Node 1 stands at 60, so node 0 goes from 40 to -20, which is stored as 340.
    EXPECT_TRUE(ctrl.RotateSelection(0)); // current: -60 each
    EXPECT_EQ(NodeAt(ctrl, 0)->GetAngle(), 340);
    EXPECT_EQ(NodeAt(ctrl, 1)->GetAngle(), 0);
}

TEST(EmbCtrlRotate, ARefusalRestoresGroupsAndLetteringExactly)
{
    CEmbCtrl ctrl;
    ctrl.SetLimit(1000, 180, 1000, 180);
    ctrl.AppendNode(OffCentreGroup());
    ctrl.AppendNode(Box<CEmbCompData>(40, 20, 60, 10, 500.25, 100.5));
    ctrl.AppendNode(Square(20, -600, 0));
    SelectAll(ctrl);
    // An angle other than 0 on a node that is not the reference would expose a restoration that
    // merely resets the angles.
    NodeAt(ctrl, 2)->SetAngle(15);
    NodeAt(ctrl, 2)->UpdateExtents();
    const auto before = StateOf(ctrl.GetNodes());
    EXPECT_FALSE(ctrl.RotateSelection(90)); // the group would reach 200.4 up and down
    EXPECT_EQ(StateOf(ctrl.GetNodes()), before);
    // Refused again and again, the group does not creep.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(ctrl.RotateSelection(90 + i));
    EXPECT_EQ(StateOf(ctrl.GetNodes()), before);
}

TEST(EmbCtrlScale, RefusedWhenTheResultLeavesTheLimit)
{
    CEmbCtrl ctrl;
    ctrl.SetLimit(1000, 1000, 1000, 1000);
    ctrl.AppendNode(Square(800));
    ASSERT_TRUE(ctrl.SelectAt(0, 0));
    // The percentage applies to the original size, not the present one: 800 at 120 % is 960, and
    // the 130 % below would be 1040, past the limit.
    EXPECT_TRUE(ctrl.ScaleSelection(120)); // 960
    EXPECT_EQ(NodeAt(ctrl, 0)->GetRect(), (RECT {-960, 960, 960, -960}));
    EXPECT_FALSE(ctrl.ScaleSelection(130));
    EXPECT_EQ(NodeAt(ctrl, 0)->GetScale(), 120);
    EXPECT_FALSE(ctrl.ScaleSelection(120));
}

TEST(EmbCtrlScale, ARefusalRestoresGroupsAndLetteringExactlyWithoutRegenerating)
{
    CEmbCtrl ctrl;
    ctrl.SetLimit(1000, 1000, 1000, 1000);
    ctrl.AppendNode(OffCentreGroup());
    auto lettering = Box<CCountingLettering>(40, 20, 60, 10, 500.25, 100.5);
    // Taken before the unique_ptr is moved into the controller; it stays usable as long as ctrl
    // keeps the node.
    CCountingLettering* counted = lettering.get();
    ctrl.AppendNode(std::move(lettering));
    ctrl.AppendNode(Square(100, 900, 0)); // scaled by 150 % it would reach 1050
    SelectAll(ctrl);
    const auto before = StateOf(ctrl.GetNodes());
    EXPECT_FALSE(ctrl.ScaleSelection(150));
    EXPECT_EQ(StateOf(ctrl.GetNodes()), before);
    // Putting the old state back through SetScale would count a second time and build the stitches
    // anew.
    EXPECT_EQ(counted->scalings, 1); // the trial only; the refusal puts the old one back
}

TEST(EmbCtrlScale, NeverLeavesAScaleBelowOne)
{
    const struct {
        const char* name;
        int percent;
    } cases[] = {{"zero", 0}, {"negative", -20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbCtrl ctrl;
        ctrl.AppendNode(Square(100));
        ASSERT_TRUE(ctrl.SelectAt(0, 0));
        EXPECT_FALSE(ctrl.ScaleSelection(c.percent));
        EXPECT_EQ(NodeAt(ctrl, 0)->GetScale(), 100);
    }
    // A group at 100 whose child is at 10: scaling the group to 85 would take the child to -5.
    CEmbCtrl ctrl;
    std::vector<std::unique_ptr<CEmbNode>> children;
    children.push_back(Square(100));
    children.back()->SetScale(10);
    ctrl.AppendNode(GroupOf(std::move(children)));
    // This one could go to 85 by itself; it has to stay at 100 because the group is refused.
    ctrl.AppendNode(Square(100, 500, 0));
    SelectAll(ctrl);
    const auto before = StateOf(ctrl.GetNodes());
    EXPECT_FALSE(ctrl.ScaleSelection(85));
    EXPECT_EQ(StateOf(ctrl.GetNodes()), before);
    // The step of 91 - 100 = -9 takes the child from 10 to 1, the smallest scale still allowed.
    EXPECT_TRUE(ctrl.ScaleSelection(91));
    EXPECT_EQ(NodeAt(ctrl, 1)->GetScale(), 91);
}

TEST(EmbCtrlMirror, BothMirrorsBecomeAHalfTurn)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Box(10, 20, 30, 40));
    NodeAt(ctrl, 0)->FlipH();
    NodeAt(ctrl, 0)->SetAngle(30);
    SelectAll(ctrl);
    // Two mirrors equal half a turn, so both flags are cleared. A mirror also reverses the
    // existing turn: 30 becomes -30, and adding 180 gives 150.
    EXPECT_TRUE(ctrl.FlipVSelection());
    EXPECT_FALSE(NodeAt(ctrl, 0)->IsFlipV());
    EXPECT_FALSE(NodeAt(ctrl, 0)->IsFlipH());
    EXPECT_EQ(NodeAt(ctrl, 0)->GetAngle(), 150);
}

TEST(EmbCtrlMirror, AGroupMirroredTwiceIsTurnedAboutItsCentre)
{
    CEmbCtrl ctrl;
    std::vector<std::unique_ptr<CEmbNode>> children;
    // The box covers x 90 to 130 and y 10 to 70, the square x -110 to -90 and y -60 to -40.
    // Together they span -110 to 130 by -60 to 70, centred on (10, 5).
    children.push_back(Box(10, 20, 30, 40, 100, 50));
    children.push_back(Square(10, -100, -50));
    ctrl.AppendNode(GroupOf(std::move(children)));
    SelectAll(ctrl);
    const RECT before = NodeAt(ctrl, 0)->GetRect();
    EXPECT_TRUE(ctrl.FlipVSelection());
    EXPECT_TRUE(ctrl.FlipHSelection());
    const CEmbGroup* group = NodeAt(ctrl, 0)->AsGroup();
    EXPECT_FALSE(group->IsFlipV());
    EXPECT_FALSE(group->IsFlipH());
    EXPECT_EQ(group->GetAngle(), 180);
    // Half a turn about the group's centre (10, 5).
    const CEmbNode& first = *group->Children()[0];
    // Turned about (10, 5), the point (100, 50) goes to (20 - 100, 10 - 50).
    EXPECT_EQ(first.GetCenter(), (POINT {-80, -40}));
    EXPECT_EQ(first.GetRect(), (RECT {-110, 0, -70, -60}));
    EXPECT_EQ(group->GetRect(), before);
}

TEST(EmbCtrlMirror, ANodeThatWouldLeaveTheLimitIsLeftAsItWas)
{
    CEmbCtrl ctrl;
    ctrl.SetLimit(1000, 1000, 1000, 1000);
    ctrl.AppendNode(Box(100, 10, 500, 10, -600, 0)); // x from -700 to -100; mirrored -1100
    ctrl.AppendNode(Box(10, 10, 50, 10, 0, 0));
    SelectAll(ctrl);
    const auto before = StateOf(ctrl.GetNodes());
    // True because one node was mirrored. Unlike a rotation, a mirror that does not fit skips that
    // node and goes on.
    EXPECT_TRUE(ctrl.FlipHSelection());
    EXPECT_EQ(StateOf(std::vector {NodeAt(ctrl, 0)}), (std::vector {before[0]}));
    EXPECT_TRUE(NodeAt(ctrl, 1)->IsFlipH()); // the next one still mirrored
    EXPECT_EQ(NodeAt(ctrl, 1)->GetRect(), (RECT {-50, 10, 10, -10}));
}

TEST(EmbCtrlLettering, ArcAndSpacingOnlyForLetteringInsideTheLimit)
{
    CEmbCtrl ctrl;
    auto lettering = comp_data_test::ExpandedText(2);
    ASSERT_TRUE(lettering);
    ctrl.AppendNode(std::move(lettering));
    ctrl.AppendNode(Square(50, 300, 0));
    SelectAll(ctrl);
    EXPECT_TRUE(ctrl.CanArcSelection());
    EXPECT_TRUE(ctrl.ArcSelection(5));
    EXPECT_TRUE(ctrl.SpaceSelection(10));
    // Arc steps add up, so this would ask for 105.
    EXPECT_FALSE(ctrl.ArcSelection(100)); // beyond the arc range
    NodeAt(ctrl, 0)->SetSelected(false);
    EXPECT_FALSE(ctrl.ArcSelection(1)); // plain data does not answer
}

TEST(EmbCtrlLettering, AStepThatCannotBeLaidOutIsNoChange)
{
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "with a limit" : "without a limit");
        CEmbCtrl ctrl;
        if (limited)
            ctrl.SetLimit(1000, 1000, 1000, 1000);
        auto text = comp_data_test::ExpandedText(4);
        ASSERT_TRUE(text);
        ctrl.AppendNode(std::move(text));
        SelectAll(ctrl);
        // Starts from an arc other than 0, so that a text reset to 0 would not pass for one put
        // back.
        ASSERT_TRUE(ctrl.ArcSelection(3));
        const auto before = StateOf(ctrl.GetNodes());
        // Arc 20 would wrap the text around its circle: the text puts itself back.
        EXPECT_FALSE(ctrl.ArcSelection(17));
        EXPECT_EQ(StateOf(ctrl.GetNodes()), before);
        int arc = 0, spacing = 0;
        NodeAt(ctrl, 0)->GetArcSpacing(&arc, &spacing);
        EXPECT_EQ(arc, 3);
    }
}
