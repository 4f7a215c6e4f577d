#include "view/EditViewFixture.h"

#include "edit/EditFixture.h"
#include "testing/RecordingSurface.h"

#include <gtest/gtest.h>

#include <vector>

using namespace view_test;

namespace {

// Height of a list row in pixels. The tests turn rows into positions with it: row 2 begins at y
// 224.
constexpr int ROW = 112;

// Designs side by side, the list rebuilt from them.
std::vector<CEmbNode*> AddDesigns(ViewSetup& s, int count)
{
    // The pointers are borrowed. The node list owns the designs, so they hold only while the
    // document keeps them.
    std::vector<CEmbNode*> nodes;
    for (int i = 0; i < count; ++i)
        nodes.push_back(s.Add(edit_fixture::Square(20, -900 + 60 * i, 0)));
    return nodes;
}

// The designs' order as indexes into the list they were added in.
std::vector<int> Order(ViewSetup& s, const std::vector<CEmbNode*>& added)
{
    // {1, 2, 0} means that the design added first now comes last. A design that was not in the
    // added list gives that list's size, which is no valid index.
    std::vector<int> order;
    for (const auto& node : s.Nodes().GetNodes())
        order.push_back(int(std::find(added.begin(), added.end(), node.get()) - added.begin()));
    return order;
}

// x stays fixed inside the rows, since only the height decides which row and which half is hit.
POINT RowPoint(int y) { return {150, y}; }

// A press on a row and a move far enough to start the drag.
void StartDrag(ViewSetup& s, int y)
{
    Press(s.list.widget(), RowPoint(y));
    Move(s.list.widget(), RowPoint(y + 20));
    ASSERT_TRUE(s.list.IsDragging());
}

} // namespace

TEST(DesignListCtrl, RowsShowNumberSizeAngleAndTheGroupMark)
{
    ViewSetup s("list_texts");
    auto turned = edit_fixture::Square(50);
    turned->SetAngle(90);
    s.Add(std::move(turned));
    std::vector<std::unique_ptr<CEmbNode>> children;
    children.push_back(edit_fixture::Square(30, -100, 0));
    children.push_back(edit_fixture::Square(30, 100, 0));
    // The group is a single node, so its two children share one row and the list has two rows in
    // all.
    s.Add(edit_fixture::GroupOf(std::move(children)));
    ASSERT_EQ(s.list.model().rowCount(), 2);
    // What a row draws: a plain design has three lines, a group a fourth.
    const auto drawn = [&s](int row) {
        // The surface records the drawing calls, so the texts can be compared as strings;
        // everything else drawn is left out.
        testing_support::RecordingSurface dc(300, 300);
        s.list.onDrawRow(dc, {0, 0, 200, ROW}, row, false);
        std::vector<std::u16string> texts;
        for (const auto& e : dc.entries()) {
            if (e.kind == testing_support::RecordingSurface::Kind::Text)
                texts.push_back(e.text);
        }
        return texts;
    };
    EXPECT_EQ(drawn(0), (std::vector<std::u16string> {u"Design : 1", u"Size : 100", u"Angle : 90"}));
    EXPECT_EQ(drawn(1), (std::vector<std::u16string> {u"Design : 2", u"Size : 100", u"Angle : 0", u"(Group)"}));
}

TEST(DesignListCtrl, ClicksSelectInTheViewAndDeleteGoesToTheFrame)
{
    ViewSetup s("list_click");
    auto nodes = AddDesigns(s, 3);
    Press(s.list.widget(), RowPoint(ROW / 2));
    Release(s.list.widget(), RowPoint(ROW / 2));
    EXPECT_TRUE(nodes[0]->IsSelected());
    // y is 2 * 112 + 10 = 234, which falls in row 2. Control adds just this row to the selection
    // and not the range in between, so design 1 stays unselected.
    Press(s.list.widget(), RowPoint(2 * ROW + 10), Qt::LeftButton, Qt::ControlModifier);
    Release(s.list.widget(), RowPoint(2 * ROW + 10));
    EXPECT_TRUE(nodes[0]->IsSelected());
    EXPECT_TRUE(nodes[2]->IsSelected());
    EXPECT_FALSE(nodes[1]->IsSelected());
    // With two designs selected none of them is the current one.
    EXPECT_EQ(s.Nodes().GetCurrent(), nullptr);
    Key(s.list.widget(), QEvent::KeyPress, Qt::Key_Delete);
    EXPECT_EQ(s.doc.frame.calls["delete"], 1);

    // Below the rows: everything deselected, and Delete does nothing.
    Press(s.list.widget(), RowPoint(3 * ROW + 20));
    Release(s.list.widget(), RowPoint(3 * ROW + 20));
    EXPECT_FALSE(s.Nodes().HasSelection());
    Key(s.list.widget(), QEvent::KeyPress, Qt::Key_Delete);
    // Still the 1 from before: without a selection the key never got to the frame.
    EXPECT_EQ(s.doc.frame.calls["delete"], 1);
}

TEST(DesignListCtrl, ADropPutsTheRowInTheGapNearestThePointer)
{
    // A row is 112 high, so its halves meet at 56. Row 0 dropped at y 244 is 20 into row 2 and
    // goes before it, giving 1, 0, 2; at y 314 it is 90 into row 2 and goes behind it, giving 1,
    // 2, 0. The gaps directly before and behind the dragged row both mean no move, and then the
    // document must not count as modified.
    const struct {
        const char* name;
        int from;
        int dropY;
        std::vector<int> order;
        bool modified;
    } cases[] = {
        {"first below the last", 0, 3 * ROW + 20, {1, 2, 0}, true},
        {"last below itself", 2, 3 * ROW + 20, {0, 1, 2}, false},
        {"on itself", 0, 60, {0, 1, 2}, false},
        {"upper half of a later row", 0, 2 * ROW + 20, {1, 0, 2}, true},
        {"lower half of a later row", 0, 2 * ROW + 90, {1, 2, 0}, true},
        {"upper half of an earlier row", 2, 20, {2, 0, 1}, true},
        {"lower half of an earlier row", 2, 90, {0, 2, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewSetup s("list_drop");
        auto nodes = AddDesigns(s, 3);
        // Pressing 30 into the row and moving 20 further keeps the pointer inside the dragged row,
        // so only the release picks the gap.
        StartDrag(s, c.from * ROW + 30);
        EXPECT_EQ(platform::Window::captureWindow(), s.list.handle());
        Release(s.list.widget(), RowPoint(c.dropY));
        EXPECT_FALSE(s.list.IsDragging());
        // The drop has to give the capture back, or later mouse input would still go to the list.
        EXPECT_EQ(platform::Window::captureWindow(), HWND(0));
        EXPECT_EQ(Order(s, nodes), c.order);
        EXPECT_EQ(s.doc.document.isModified(), c.modified);
        // The rows follow the new order.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(s.list.GetItem(row)->m_node, s.Nodes().GetNodes()[std::size_t(row)].get());
    }
}

TEST(DesignListCtrl, ADropOnTheFirstShownRowAfterTheDraggedOneScrolledOutStaysInPlace)
{
    ViewSetup s("list_drop_scrolled");
    auto nodes = AddDesigns(s, 6);
    // y 254 lies in row 2, which the wheel then moves out at the top.
    StartDrag(s, 2 * ROW + 30);
    Wheel(s.list.widget(), RowPoint(50), -120, Qt::NoModifier); // rows 3.. at the top
    ASSERT_EQ(s.list.model().topRow(), 3);
    // The drag goes on although its row is no longer in view.
    EXPECT_TRUE(s.list.GetDragImage()->isShown());
    // The gap before row 3 is also the gap behind row 2. Counted without the dragged row, index 3
    // becomes 2, the old place, so nothing may move.
    Release(s.list.widget(), RowPoint(10)); // upper half of row 3: before it, where it was
    EXPECT_EQ(Order(s, nodes), (std::vector<int> {0, 1, 2, 3, 4, 5}));
}

TEST(DesignListCtrl, HeldAtTheBottomEdgeTheListScrollsEachTick)
{
    ViewSetup s("list_autoscroll");
    // Twelve rows are 1344 pixels high, which leaves rows to scroll to on all three ticks.
    AddDesigns(s, 12);
    StartDrag(s, 30);
    const int clientBottom = s.list.clientHeight();
    Move(s.list.widget(), RowPoint(clientBottom - 5));
    int top = s.list.model().topRow();
    for (int tick = 0; tick < 3; ++tick) {
        // The pointer does not move between the ticks; resting near the edge is enough to go on
        // scrolling. Calling Tick directly keeps the test independent of time.
        s.list.Tick();
        EXPECT_GT(s.list.model().topRow(), top);
        top = s.list.model().topRow();
    }
    // At the top edge it comes back.
    Move(s.list.widget(), RowPoint(5));
    s.list.Tick();
    EXPECT_LT(s.list.model().topRow(), top);
}

TEST(DesignListCtrl, RightButtonOrCaptureLossCancelsTheDrag)
{
    for (const bool captureLoss : {false, true}) {
        SCOPED_TRACE(captureLoss);
        ViewSetup s("list_cancel");
        auto nodes = AddDesigns(s, 3);
        StartDrag(s, 30);
        platform::Window other;
        if (captureLoss) {
            // Another window takes the capture, which the list sees as losing it. It is released
            // at once so that no capture is left over.
            other.setCapture();
            platform::Window::releaseCapture();
        } else {
            Press(s.list.widget(), RowPoint(3 * ROW + 20), Qt::RightButton);
        }
        EXPECT_FALSE(s.list.IsDragging());
        // Had the drag survived, this release below the last row would move design 0 to the end.
        Release(s.list.widget(), RowPoint(3 * ROW + 20));
        EXPECT_EQ(Order(s, nodes), (std::vector<int> {0, 1, 2}));
        EXPECT_FALSE(s.doc.document.isModified());
    }
}

TEST(DesignListCtrl, ANewOrOpenedDocumentLeavesNoRowOnAFreedNode)
{
    ViewSetup s("list_new_open");
    AddDesigns(s, 3);
    // Qt repaints only visible widgets, so without this the repaint at the end would draw no rows.
    s.list.widget().show();
    // This frees the nodes the rows point at, so the rows have to go in the same step. The refresh
    // below would otherwise read freed nodes.
    s.doc.document.onNewDocument();
    EXPECT_EQ(s.list.model().rowCount(), 0);
    s.list.RefreshTexts();

    // Gives the list rows again, so that opening the file has old nodes to replace.
    AddDesigns(s, 2);
    const auto path = s.doc.Write("one.svd", document_test::Svd());
    ASSERT_TRUE(s.doc.document.onOpenDocument(path));
    ASSERT_EQ(s.list.model().rowCount(), s.Nodes().GetCount());
    s.list.RefreshTexts();
    s.list.widget().repaint();
    // Compares addresses: the row must point at the node that came from the file.
    EXPECT_EQ(s.list.GetItem(0)->m_node, s.Nodes().GetNodes()[0].get());
}
