/*
 * Drives a tree widget with synthetic mouse and key events and follows the effect in its model.
 * TreeView turns input into opening and selecting on the model, and the model's notices come back
 * through virtual methods. TestTree records those, so a test can check both the state and what was
 * reported.
 */
#include "desktop/TreeView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Overrides the two notice methods just to log their arguments in the order they come.
class TestTree : public TreeView {
public:
    std::vector<std::pair<TreeItem, bool>> expanding;
    std::vector<std::pair<TreeItem, TreeItem>> selections;

protected:
    void onItemExpanding(TreeItem item, bool expand) override { expanding.push_back({item, expand}); }
    void onSelectionChanged(TreeItem previous, TreeItem selected) override { selections.push_back({previous, selected}); }
};

// sendEvent returns after the widget has handled the key, so the model can be checked on the next
// line without running an event loop.
void Key(QWidget& w, Qt::Key key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void Press(QWidget& w, QPoint p)
{
    QMouseEvent e(QEvent::MouseButtonPress, p, w.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(TreeView, ClicksAndKeysOpenAndSelectThroughTheNotices)
{
    TestTree tree;
    tree.widget().resize(200, 200);
    TreeModel& model = tree.model();
    const TreeItem a = model.insertItem(0, u"a", -1, -1);
    const TreeItem a1 = model.insertItem(a, u"a1", -1, -1);
    const TreeItem b = model.insertItem(0, u"b", -1, -1);
    // Half a row down falls in the first row, where item a is.
    const int rowMiddle = model.rowHeight() / 2;

    // The button opens without selecting; the label selects.
    Press(tree.widget(), {model.buttonLeft(a) + 3, rowMiddle});
    EXPECT_TRUE(model.isExpanded(a));
    EXPECT_EQ(tree.expanding, (std::vector<std::pair<TreeItem, bool>> {{a, true}}));
    EXPECT_EQ(model.selectedItem(), 0u);
    Press(tree.widget(), {model.labelLeft(a) + 2, rowMiddle});
    EXPECT_EQ(model.selectedItem(), a);

    Key(tree.widget(), Qt::Key_Down);
    EXPECT_EQ(model.selectedItem(), a1);
    // Left does one thing at a time: from a1 it moves to the parent, and only the second press, on
    // the open parent, closes it.
    Key(tree.widget(), Qt::Key_Left);
    EXPECT_EQ(model.selectedItem(), a) << "left on a closed child goes to its parent";
    Key(tree.widget(), Qt::Key_Left);
    EXPECT_FALSE(model.isExpanded(a));
    // With a closed, a1 has no row, so down goes straight to b.
    Key(tree.widget(), Qt::Key_Down);
    EXPECT_EQ(model.selectedItem(), b);
    EXPECT_EQ(tree.selections.back(), (std::pair<TreeItem, TreeItem>(a, b)));
}
