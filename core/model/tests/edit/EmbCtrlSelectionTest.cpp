/*
 * Exercises picking, toggling, deleting and reordering the top-level nodes of a controller. Two
 * states run through the tests: each node's selected flag, and the one current node, which may be
 * null while nodes are selected. SelectAt and ToggleSelectAt can change both, whereas SetSelected
 * on a node leaves the current one alone, so tests use it to add to a selection. Where nodes
 * overlap, their order decides which one is hit.
 */
#include "model/edit/EmbCtrl.h"

#include "edit/EditFixture.h"
#include "model/lettering/EmbCompData.h"

#include <gtest/gtest.h>

using namespace edit_fixture;

namespace {

CEmbNode* NodeAt(const CEmbCtrl& ctrl, int i) { return ctrl.GetNodes()[std::size_t(i)].get(); }

std::vector<bool> SelectedFlags(const CEmbCtrl& ctrl)
{
    std::vector<bool> flags;
    for (const auto& node : ctrl.GetNodes())
        flags.push_back(node->IsSelected());
    return flags;
}

} // namespace

// A node too thin in one direction is widened by 50 in both: the 200 x 2 box hits up to x = 100 +
// 50 and y = 1 + 50. The square gets nothing extra, so 1050 hits, its edge being included, and
// 1051 misses.
TEST(EmbCtrlHitTest, ThinNodesGetATolerance)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Box(100, 1, 100, 1, 0, 0)); // 200 x 2: thin
    ctrl.AppendNode(Square(50, 1000, 0)); // 100 x 100
    const struct {
        int x, y;
        int expected; // index, or -1
    } cases[] = {
        {0, 51, 0}, {0, -51, 0}, {150, 0, 0}, {0, 52, -1}, {151, 0, -1},
        {1050, 50, 1}, {950, -50, 1}, {1051, 0, -1}, {1000, 51, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(ctrl.HitTest(c.x, c.y), c.expected < 0 ? nullptr : NodeAt(ctrl, c.expected));
    }
}

TEST(EmbCtrlHitTest, SelectedNodeWinsThenTopmost)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square(50, 40, 0));
    ctrl.AppendNode(Square(50, 80, 0));
    // x = 45 lies in all three squares, -50..50, -10..90 and 30..130, so the last one wins until a
    // lower one is selected; 120 lies in the last alone.
    EXPECT_EQ(ctrl.HitTest(45, 0), NodeAt(ctrl, 2));
    NodeAt(ctrl, 0)->SetSelected(true);
    EXPECT_EQ(ctrl.HitTest(45, 0), NodeAt(ctrl, 0));
    EXPECT_EQ(ctrl.HitTest(120, 0), NodeAt(ctrl, 2));
}

TEST(EmbCtrlSelect, SelectAtKeepsAnExistingSelection)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square(50, 200, 0));
    ctrl.AppendNode(Square(50, 400, 0));
    EXPECT_TRUE(ctrl.SelectAt(0, 0));
    NodeAt(ctrl, 1)->SetSelected(true);
    EXPECT_TRUE(ctrl.SelectAt(200, 0)); // already selected: the others stay
    EXPECT_EQ(SelectedFlags(ctrl), (std::vector<bool> {true, true, false}));
    EXPECT_EQ(ctrl.GetCurrent(), NodeAt(ctrl, 1));
    EXPECT_TRUE(ctrl.SelectAt(400, 0)); // not selected: it alone
    EXPECT_EQ(SelectedFlags(ctrl), (std::vector<bool> {false, false, true}));
    // A miss drops both the selection and the current node.
    EXPECT_FALSE(ctrl.SelectAt(1000, 1000));
    EXPECT_FALSE(ctrl.HasSelection());
    EXPECT_EQ(ctrl.GetCurrent(), nullptr);
}

TEST(EmbCtrlSelect, TogglingOffTheCurrentNodeClearsIt)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square(50, 200, 0));
    // The result tells whether the node ended up selected, so toggling off returns false although
    // a node was hit.
    EXPECT_TRUE(ctrl.ToggleSelectAt(0, 0));
    EXPECT_TRUE(ctrl.ToggleSelectAt(200, 0));
    EXPECT_EQ(ctrl.GetCurrent(), NodeAt(ctrl, 1));
    EXPECT_FALSE(ctrl.ToggleSelectAt(0, 0)); // not current: current stays
    EXPECT_EQ(ctrl.GetCurrent(), NodeAt(ctrl, 1));
    EXPECT_FALSE(ctrl.ToggleSelectAt(200, 0));
    EXPECT_EQ(ctrl.GetCurrent(), nullptr);
    EXPECT_FALSE(ctrl.HasSelection());
}

TEST(EmbCtrlSelect, ToggleInRectClearsTheCurrentNodeItDeselects)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square(50, 200, 0));
    ctrl.AppendNode(Square(50, 400, 0));
    ASSERT_TRUE(ctrl.SelectAt(0, 0));
    // Touching the right edge of the first node and, drawn right to left, the second.
    ctrl.ToggleSelectInRect(150, 10, 50, -10);
    EXPECT_EQ(SelectedFlags(ctrl), (std::vector<bool> {false, true, false}));
    // Node 1 was switched on here but does not become current in place of node 0.
    EXPECT_EQ(ctrl.GetCurrent(), nullptr);
    // In x the rectangle overlaps the third square, 350..450, but in y it starts at 51, one above
    // the top edge of 50.
    ctrl.ToggleSelectInRect(351, 100, 500, 51); // a corner apart: misses
    EXPECT_EQ(SelectedFlags(ctrl), (std::vector<bool> {false, true, false}));
}

TEST(EmbCtrlSelect, CountsAndKinds)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square<CEmbCompData>(50, 200, 0));
    std::vector<std::unique_ptr<CEmbNode>> children;
    children.push_back(Square<CEmbCompData>(10, 400, 0));
    ctrl.AppendNode(GroupOf(std::move(children)));
    // y grows upwards, so top is the larger value; the right edge 410 comes from the group, whose
    // child has half size 10.
    EXPECT_EQ(ctrl.GetNodesRect(false), (RECT {-50, 50, 410, -50}));
    EXPECT_EQ(ctrl.GetNodesRect(true), RECT {});
    NodeAt(ctrl, 2)->SetSelected(true);
    EXPECT_FALSE(ctrl.HasSelectedText()); // lettering inside a group does not count
    NodeAt(ctrl, 1)->SetSelected(true);
    EXPECT_TRUE(ctrl.HasSelectedText());
    EXPECT_EQ(ctrl.GetSelectedCount(), 2);
    EXPECT_EQ(ctrl.GetNodesRect(true), (RECT {150, 50, 410, -50}));
}

TEST(EmbCtrlSelect, DeleteSelectedDropsTheCurrentNode)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square(50, 200, 0));
    ASSERT_TRUE(ctrl.SelectAt(200, 0));
    ctrl.DeleteSelected();
    EXPECT_EQ(ctrl.GetCount(), 1);
    // The deleted node was the current one, so a pointer kept to it would dangle.
    EXPECT_EQ(ctrl.GetCurrent(), nullptr);
    ASSERT_TRUE(ctrl.SelectAt(0, 0));
    ctrl.DeleteAll();
    EXPECT_EQ(ctrl.GetCount(), 0);
    EXPECT_EQ(ctrl.GetCurrent(), nullptr);
}

TEST(EmbCtrlSelect, HitTestCurrentLeavesOnlyTheCurrentNode)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square(50, 200, 0));
    EXPECT_FALSE(ctrl.HitTestCurrent(0, 0)); // no current node
    ASSERT_TRUE(ctrl.SelectAt(0, 0));
    NodeAt(ctrl, 1)->SetSelected(true);
    // A miss changes nothing; a hit, here on the corner, edges included, deselects all but the
    // current node.
    EXPECT_FALSE(ctrl.HitTestCurrent(51, 0));
    EXPECT_EQ(ctrl.GetSelectedCount(), 2);
    EXPECT_TRUE(ctrl.HitTestCurrent(50, -50));
    EXPECT_EQ(SelectedFlags(ctrl), (std::vector<bool> {true, false}));
}

// The index refers to the order before the move. The selected nodes go as a block, in their own
// order, before the first unselected node at or after it, or to the end if there is none. With 1
// and 2 selected and index 1 that node is 3, so the order stays 0, 1, 2, 3 and the result is still
// true.
TEST(EmbCtrlOrder, MoveSelectionToAPosition)
{
    const struct {
        const char* name;
        std::vector<bool> selected;
        int index;
        bool result;
        std::vector<int> order; // original indexes
    } cases[] = {
        {"last to first", {false, false, true}, 0, true, {2, 0, 1}},
        {"past the end appends", {true, false, false}, 5, true, {1, 2, 0}},
        {"negative appends", {true, false, false}, -1, true, {1, 2, 0}},
        {"target moves to the next unselected", {false, true, true, false}, 1, true, {0, 1, 2, 3}},
        {"two in their order before a target", {true, false, true, false}, 3, true, {1, 0, 2, 3}},
        {"no unselected target after the index", {false, true, false, true}, 3, true, {0, 2, 1, 3}},
        {"every node selected", {true, true}, 0, false, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbCtrl ctrl;
        std::vector<const CEmbNode*> original;
        for (std::size_t i = 0; i < c.selected.size(); ++i) {
            ctrl.AppendNode(Square(10, double(i) * 100, 0));
            NodeAt(ctrl, int(i))->SetSelected(c.selected[i]);
            // Reordering moves the owning pointers, not the nodes, so these addresses still
            // identify each node afterwards.
            original.push_back(NodeAt(ctrl, int(i)));
        }
        EXPECT_EQ(ctrl.MoveSelectionTo(c.index), c.result);
        std::vector<int> order;
        for (const auto& node : ctrl.GetNodes())
            order.push_back(int(std::find(original.begin(), original.end(), node.get()) - original.begin()));
        EXPECT_EQ(order, c.order);
    }
    CEmbCtrl empty;
    EXPECT_FALSE(empty.MoveSelectionTo(0));
}

TEST(EmbCtrlOrder, MoveToLastAtTakesTheFirstNodeFromTheHead)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square(50, 40, 0));
    ctrl.AppendNode(Square(50, 300, 0));
    const CEmbNode* first = NodeAt(ctrl, 0);
    ASSERT_TRUE(ctrl.SelectAt(300, 0));
    EXPECT_FALSE(ctrl.MoveToLastAt(1000, 0));
    // The search runs from the head, opposite to HitTest, which would take the upper one. The
    // moved node becomes the only one selected, yet no node is current.
    EXPECT_TRUE(ctrl.MoveToLastAt(30, 0)); // under the first two: the head's wins
    EXPECT_EQ(NodeAt(ctrl, 2), first);
    EXPECT_EQ(SelectedFlags(ctrl), (std::vector<bool> {false, false, true}));
    EXPECT_EQ(ctrl.GetCurrent(), nullptr);
    EXPECT_FALSE(ctrl.MoveToLastAt(-51, 0)); // inclusive, no tolerance
    EXPECT_TRUE(ctrl.MoveToLastAt(-50, 0));
}

TEST(EmbCtrlLight, LightNodesAtTheTopLevel)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(10));
    EXPECT_FALSE(ctrl.HasLightNode());
    auto white = Square(10);
    white->Layers()[0].m_paletteIndex = 2; // white
    std::vector<std::unique_ptr<CEmbNode>> children;
    children.push_back(std::move(white));
    ctrl.AppendNode(GroupOf(std::move(children)));
    // A group counts as light through a node inside it, whereas HasSelectedText does not look into
    // groups.
    EXPECT_TRUE(ctrl.HasLightNode());
}
