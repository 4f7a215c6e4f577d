/*
 * Tests the edits that copy or shift the selected nodes: duplicating in place, centring, and
 * filling the other three quarters with mirrored and turned copies. Each test builds a controller
 * from fixture nodes, sets the selection, runs the edit and reads the nodes back by index. Copies
 * are appended behind their sources, so the source indexes stay valid.
 */
#include "model/edit/EmbCtrl.h"

#include "edit/EditFixture.h"
#include "model/lettering/EmbCompData.h"

#include <gtest/gtest.h>

using namespace edit_fixture;

namespace {

CEmbNode* NodeAt(const CEmbCtrl& ctrl, int i) { return ctrl.GetNodes()[std::size_t(i)].get(); }

struct tagPlaced {
    POINT centre;
    BOOL flipV;
    BOOL flipH;
    int angle;
    bool selected;
    friend bool operator==(const tagPlaced&, const tagPlaced&) = default;
};

std::vector<tagPlaced> PlacedFrom(const CEmbCtrl& ctrl, int first)
{
    std::vector<tagPlaced> out;
    for (int i = first; i < ctrl.GetCount(); ++i) {
        const CEmbNode& n = *NodeAt(ctrl, i);
        out.push_back({n.GetCenter(), n.IsFlipV(), n.IsFlipH(), n.GetAngle(), n.IsSelected()});
    }
    return out;
}

} // namespace

TEST(EmbCtrlDuplicate, CopiesLieOnTheirSourcesAndTakeTheSelection)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(Square<CEmbCompData>(50, 200, 0));
    std::vector<std::unique_ptr<CEmbNode>> children;
    children.push_back(Square(10, 400, 0));
    ctrl.AppendNode(GroupOf(std::move(children)));
    // SelectAt also makes node 1 current, which gives the null check on GetCurrent below something
    // to prove.
    ASSERT_TRUE(ctrl.SelectAt(200, 0));
    NodeAt(ctrl, 2)->SetSelected(true);
    EXPECT_TRUE(ctrl.DuplicateSelection());
    ASSERT_EQ(ctrl.GetCount(), 5);
    EXPECT_EQ(ctrl.GetCurrent(), nullptr);
    // Node 0 was not selected and gets no copy; nodes 1 and 2 reappear as 3 and 4, and the
    // selection passes to them.
    EXPECT_EQ(PlacedFrom(ctrl, 0), (std::vector<tagPlaced> {{{0, 0}, 0, 0, 0, false}, {{200, 0}, 0, 0, 0, false},
                                       {{400, 0}, 0, 0, 0, false}, {{200, 0}, 0, 0, 0, true}, {{400, 0}, 0, 0, 0, true}}));
    ASSERT_NE(NodeAt(ctrl, 3)->AsData(), nullptr);
    EXPECT_TRUE(NodeAt(ctrl, 3)->AsData()->IsCompData()); // copied by kind
    EXPECT_NE(NodeAt(ctrl, 4)->AsGroup(), nullptr);
}

TEST(EmbCtrlDuplicate, AFailedCopyAddsNothing)
{
    CEmbCtrl ctrl;
    EXPECT_FALSE(ctrl.DuplicateSelection());
    ctrl.AppendNode(Square(50, 0, 0));
    ctrl.AppendNode(std::make_unique<CEmbData>()); // no stitches: cannot be copied
    // The square alone could be copied, so an unchanged count of 2 shows that one failure discards
    // the whole set.
    NodeAt(ctrl, 0)->SetSelected(true);
    NodeAt(ctrl, 1)->SetSelected(true);
    EXPECT_FALSE(ctrl.DuplicateSelection());
    EXPECT_EQ(ctrl.GetCount(), 2);
    EXPECT_FALSE(ctrl.HasSelection()); // the sources stay deselected
}

TEST(EmbCtrlCenter, CentresTheSelectionRectangle)
{
    CEmbCtrl ctrl;
    EXPECT_FALSE(ctrl.CenterSelection(0, 0));
    ctrl.AppendNode(Box(0, 0, 201, 101, 100, 50)); // x 100..301, y -51..50
    NodeAt(ctrl, 0)->SetSelected(true);
    EXPECT_TRUE(ctrl.CenterSelection(0, 0));
    // The odd width and height are halved with truncation: moved by (-200, 0).
    EXPECT_EQ(NodeAt(ctrl, 0)->GetRect(), (RECT {-100, 50, 101, -51}));
}

// A copy across the horizontal axis gets flipV, one across the vertical axis flipH, and the
// diagonally opposite one a half turn. From above right the first step clockwise goes below, from
// above left it goes right. A centre at x = 0 follows the above-left order, so its first copy lies
// on the source.
TEST(EmbCtrlCorner, CopiesGoClockwiseFromTheSourceQuarter)
{
    const struct {
        const char* name;
        double x, y;
        std::vector<tagPlaced> copies;
    } cases[] = {
        {"above right", 300, 200,
            {{{300, -200}, TRUE, FALSE, 0, false}, {{-300, -200}, FALSE, FALSE, 180, false},
                {{-300, 200}, FALSE, TRUE, 0, false}}},
        {"above left", -300, 200,
            {{{300, 200}, FALSE, TRUE, 0, false}, {{300, -200}, FALSE, FALSE, 180, false},
                {{-300, -200}, TRUE, FALSE, 0, false}}},
        {"on the vertical axis", 0, 200,
            {{{0, 200}, FALSE, TRUE, 0, false}, {{0, -200}, FALSE, FALSE, 180, false},
                {{0, -200}, TRUE, FALSE, 0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbCtrl ctrl;
        ctrl.SetLimit(1000, 1000, 1000, 1000);
        ctrl.AppendNode(Square(50, c.x, c.y));
        NodeAt(ctrl, 0)->SetSelected(true);
        EXPECT_TRUE(ctrl.ArrangeCorner());
        EXPECT_EQ(PlacedFrom(ctrl, 1), c.copies);
        // Unlike duplicating, arranging leaves the source selected and the copies not.
        EXPECT_EQ(PlacedFrom(ctrl, 0)[0], (tagPlaced {{int(c.x), int(c.y)}, FALSE, FALSE, 0, true}));
    }
}

TEST(EmbCtrlCorner, CopiesArePushedInsideAnUnevenHoop)
{
    CEmbCtrl ctrl;
    ctrl.SetLimit(390, 800, 390, 880); // hoop 13: deeper below than above
    // Mirroring y = -850 gives 850, whose top edge 870 passes the upper limit of 800, so the
    // centre is held at 800 - 20 = 780. The source's bottom edge, -870, is within 880, so the copy
    // beside it stays at -850.
    ctrl.AppendNode(Square(20, 100, -850));
    NodeAt(ctrl, 0)->SetSelected(true);
    EXPECT_TRUE(ctrl.ArrangeCorner());
    EXPECT_EQ(PlacedFrom(ctrl, 1), (std::vector<tagPlaced> {{{-100, -850}, FALSE, TRUE, 0, false},
                                       {{-100, 780}, FALSE, FALSE, 180, false}, {{100, 780}, TRUE, FALSE, 0, false}}));
}

TEST(EmbCtrlCorner, RefusedWithoutSelectionOrWhenACopyFails)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 300, 200));
    EXPECT_FALSE(ctrl.ArrangeCorner());
    ctrl.AppendNode(std::make_unique<CEmbData>());
    NodeAt(ctrl, 0)->SetSelected(true);
    NodeAt(ctrl, 1)->SetSelected(true);
    EXPECT_FALSE(ctrl.ArrangeCorner());
    EXPECT_EQ(ctrl.GetCount(), 2);
}

TEST(EmbCtrlCorner, ASelectionOfSeveralNodesKeepsItsOrderInEachCopy)
{
    CEmbCtrl ctrl;
    ctrl.AppendNode(Square(50, 200, 200));
    ctrl.AppendNode(Square(20, 400, 300));
    NodeAt(ctrl, 0)->SetSelected(true);
    NodeAt(ctrl, 1)->SetSelected(true);
    EXPECT_TRUE(ctrl.ArrangeCorner());
    // Two sources and three copies of each; indexes 2 and 3 are the first copy, in source order.
    ASSERT_EQ(ctrl.GetCount(), 8);
    // The group's centre is (300, 250): the first copy mirrors in y about y = -250.
    EXPECT_EQ(NodeAt(ctrl, 2)->GetCenter(), (POINT {200, -200}));
    EXPECT_EQ(NodeAt(ctrl, 3)->GetCenter(), (POINT {400, -300}));
    // Copies are top-level nodes, not children of a group.
    EXPECT_EQ(NodeAt(ctrl, 3)->GetParent(), nullptr);
}
