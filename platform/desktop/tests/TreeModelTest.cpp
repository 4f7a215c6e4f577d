/*
 * Keeps a tree of items and everything about showing it that needs no window: what is open,
 * selected, visible and scrolled to, and what lies under a point. Items are plain numbers, where 0
 * serves both as the parent of top-level items and as the answer for no item. The model owns the
 * data attached to an item and frees it with the item. Callers hear of opening and selecting
 * through notices they set, and may change the tree from within the expanding notice.
 */
#include "desktop/TreeModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Counts its live instances in the caller's variable, which shows when the model frees item data.
// It keeps a reference, so the counter must outlive the model.
struct Counted final : TreeItemData {
    explicit Counted(int& alive)
        : m_alive(alive)
    {
        ++m_alive;
    }
    ~Counted() override { --m_alive; }
    int& m_alive;
};

// Gives the texts of the direct children in their current order, so a test can compare a whole
// level at once.
std::vector<std::u16string> Texts(const TreeModel& model, TreeItem parent)
{
    std::vector<std::u16string> out;
    for (const TreeItem item : model.children(parent))
        out.push_back(model.text(item));
    return out;
}

} // namespace

TEST(TreeModel, ItemDataGoesWithItsItemAndStaleItemsFailCleanly)
{
    // Declared before the model, and so destroyed after it, since item data still writes to it on
    // destruction.
    int alive = 0;
    TreeModel model;
    const TreeItem root = model.insertItem(0, u"root", 0, 0, std::make_unique<Counted>(alive));
    const TreeItem child = model.insertItem(root, u"child", 0, 0, std::make_unique<Counted>(alive));
    model.insertItem(child, u"grandchild", 0, 0, std::make_unique<Counted>(alive));
    model.select(child);
    EXPECT_EQ(alive, 3);

    // Goes all the way down: child and grandchild are both freed, and of the three data objects
    // only the root's is left.
    model.deleteChildren(root);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(model.selectedItem(), 0u) << "the selection went with its item";
    EXPECT_FALSE(model.contains(child));
    // A number whose item is gone is refused as a parent, and the two calls below show the same
    // for deleting and reading: a plain failure or an empty text.
    EXPECT_EQ(model.insertItem(child, u"orphan", 0, 0), 0u);
    EXPECT_FALSE(model.deleteItem(child));
    EXPECT_EQ(model.text(child), u"");
    // A new item never takes a deleted item's number.
    EXPECT_NE(model.insertItem(root, u"again", 0, 0), child);
    model.deleteAll();
    EXPECT_EQ(alive, 0);
}

TEST(TreeModel, ExpandingIsToldFirstAndCannotRefuse)
{
    TreeModel model;
    const TreeItem place = model.insertItem(0, u"place", 0, 0);
    std::vector<std::pair<TreeItem, bool>> notices;
    // The notice comes before the model decides whether there is anything to open, so a place can
    // be filled on demand. Here the first opening adds one child, which makes two visible rows.
    model.setExpandingNotice([&](TreeItem item, bool expand) {
        notices.push_back({item, expand});
        // Children made while the item opens are shown.
        if (expand && model.children(item).empty())
            model.insertItem(item, u"sub", 0, 0);
    });

    model.expand(place);
    EXPECT_TRUE(notices.empty()) << "no button, no children: nothing to open";

    model.setButton(place, true);
    model.expand(place);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(model.isExpanded(place));
    EXPECT_EQ(model.visibleItems().size(), 2u);

    // The button stays as set, whether or not children come.
    model.setButton(place, false);
    EXPECT_FALSE(model.hasButton(place));
    model.setButton(place, true);

    model.collapse(place);
    EXPECT_EQ(notices.back(), (std::pair<TreeItem, bool>(place, false)));
    model.deleteChildren(place);
    // This notice adds no children. The four entries are the first opening, the collapse and the
    // two attempts below; since the item never opened, the second attempt asks again.
    model.setExpandingNotice([&](TreeItem item, bool expand) { notices.push_back({item, expand}); });
    model.expand(place);
    model.expand(place);
    EXPECT_EQ(notices.size(), 4u) << "an item that stays empty is asked again on every opening";
    EXPECT_FALSE(model.isExpanded(place));
}

TEST(TreeModel, SelectionNoticeCarriesThePreviousItem)
{
    TreeModel model;
    const TreeItem a = model.insertItem(0, u"a", 0, 0);
    const TreeItem b = model.insertItem(0, u"b", 0, 0);
    const TreeItem b1 = model.insertItem(b, u"b1", 0, 0);
    std::vector<std::pair<TreeItem, TreeItem>> changes;
    model.setSelectionNotice([&](TreeItem previous, TreeItem selected) { changes.push_back({previous, selected}); });
    model.select(a);
    // Selecting the selected item again gives no notice, so the list holds two changes, not three.
    model.select(a);
    model.select(b1);
    EXPECT_EQ(changes, (std::vector<std::pair<TreeItem, TreeItem>> {{0, a}, {a, b1}}));
    // Closing hides the selection: it moves to the item that closed.
    model.ensureVisible(b1);
    EXPECT_TRUE(model.isExpanded(b));
    // The selected b1 would vanish with its parent's rows, so the selection moves up to b.
    model.collapse(b);
    EXPECT_EQ(model.selectedItem(), b);
}

TEST(TreeModel, SortsChildrenIgnoringCaseAndKeepsEqualTextsInOrder)
{
    TreeModel model;
    const TreeItem parent = model.insertItem(0, u"p", 0, 0);
    // Equal apart from case means equal here, so insertion order decides: Alpha was added before
    // alpha, and a before A.
    for (const char16_t* text : {u"beta", u"Alpha", u"a", u"A", u"alpha"})
        model.insertItem(parent, text, 0, 0);
    model.sortChildren(parent);
    EXPECT_EQ(Texts(model, parent), (std::vector<std::u16string> {u"a", u"A", u"Alpha", u"alpha", u"beta"}));
}

TEST(TreeModel, HitTestTellsTheButtonFromTheItem)
{
    TreeModel model;
    model.setRowHeight(18);
    model.setIndent(19);
    model.setViewHeight(100);
    model.setLabelWidth([](TreeItem) { return 30; });
    const TreeItem root = model.insertItem(0, u"root", 0, 0);
    const TreeItem child = model.insertItem(root, u"child", 0, 0);
    // The child has a row to hit only while the root is open.
    model.expand(root);

    struct Case {
        POINT point;
        TreeHit hit;
    };
    // Where the root's label starts: 38, of which the first 19 are the indent and the rest belong
    // to the picture. The label is 30 wide, so x = 39 hits it and x = 69 is already to its right.
    // The child lies one indent further in, so x = 25 is still indent and x = 40 is its picture.
    // Rows are 18 high, which puts y = 20 in the second row and y = 40 below both.
    const int label = 19 + 16 + 3;
    const Case cases[] = {
        {{5, 5}, {root, TreeHitPart::Button}},
        {{20, 5}, {root, TreeHitPart::Picture}},
        {{label + 1, 5}, {root, TreeHitPart::Label}},
        {{label + 31, 5}, {root, TreeHitPart::Right}},
        {{5, 20}, {child, TreeHitPart::Indent}},
        {{25, 20}, {child, TreeHitPart::Indent}}, // a child without children has no button
        {{40, 20}, {child, TreeHitPart::Picture}},
        {{5, 40}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(model.hitTest(c.point), c.hit);
    }
}

TEST(TreeModel, EnsureVisibleOpensTheAncestorsAndScrolls)
{
    TreeModel model;
    model.setRowHeight(10);
    model.setViewHeight(30);
    TreeItem last = 0;
    for (int i = 0; i < 6; ++i)
        last = model.insertItem(0, u"top", 0, 0);
    // The inner call makes the middle item, and its number becomes the parent of the deep one.
    // Once open, the six top items take rows 0 to 5, the middle one row 6 and the deep one row 7.
    const TreeItem deep = model.insertItem(model.insertItem(last, u"mid", 0, 0), u"deep", 0, 0);
    model.ensureVisible(deep);
    EXPECT_TRUE(model.isExpanded(last));
    // Three rows of 10 fit in the view of 30, so the least scrolling that shows row 7 puts row 5
    // at the top.
    EXPECT_EQ(model.topRow(), 5) << "rows 5 to 7 shown, the deep one at the bottom";
    // This item lies above the view, so the model scrolls up until it is the top row.
    model.ensureVisible(model.children(0).front());
    EXPECT_EQ(model.topRow(), 0);
}
