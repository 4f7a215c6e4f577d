/*
 * Keeps a tree as a map from item handles to nodes, each holding its parent's handle and the
 * ordered handles of its children; handle 0 stands for the root, whose children are in m_topItems.
 * Rows are not stored: visibleItems walks the expanded nodes at each call, and scrolling and hit
 * tests count in its result. Deleting and collapsing shorten that list, so they clamp the scroll
 * position at the end. The m_expanding callback may change the tree, so nodes are looked up again
 * after it.
 */
#include "desktop/TreeModel.h"

#include "system/Utf16.h"

#include <algorithm>

namespace platform {

namespace {

// Lets children return a reference for an unknown item too.
const std::vector<TreeItem> NO_ITEMS;

} // namespace

TreeModel::Node* TreeModel::node(TreeItem item)
{
    const auto found = m_items.find(item);
    return found == m_items.end() ? nullptr : &found->second;
}

const TreeModel::Node* TreeModel::node(TreeItem item) const
{
    const auto found = m_items.find(item);
    return found == m_items.end() ? nullptr : &found->second;
}

TreeItem TreeModel::insertItem(TreeItem parent, std::u16string text, int image, int selectedImage,
                               std::unique_ptr<TreeItemData> data)
{
    // Parent 0 passes this test and makes a top item; a result of 0 means that nothing was
    // inserted.
    if (!contains(parent))
        return 0;
    // The counter does not go back on deletion, so an old handle finds no node instead of a newer
    // item.
    const TreeItem item = m_next++;
    Node& n = m_items[item];
    n.parent = parent;
    n.text = std::move(text);
    n.image = image;
    n.selectedImage = selectedImage;
    n.data = std::move(data);
    (parent ? node(parent)->children : m_topItems).push_back(item);
    return item;
}

// Erases the item and all below it, children first, along with their data. The parent's list still
// names the item, so callers must unlink it themselves.
void TreeModel::removeSubtree(TreeItem item)
{
    const Node* n = node(item);
    if (!n)
        return;
    for (const TreeItem child : std::vector<TreeItem>(n->children))
        removeSubtree(child);
    // The selection is dropped without a call to m_selection.
    if (m_selected == item)
        m_selected = 0;
    m_items.erase(item);
}

bool TreeModel::deleteItem(TreeItem item)
{
    const Node* n = item ? node(item) : nullptr;
    if (!n)
        return false;
    std::vector<TreeItem>& siblings = n->parent ? node(n->parent)->children : m_topItems;
    // Relies on each item being in its parent's list. Unlinking comes before removeSubtree because
    // the parent is read from the node erased there.
    siblings.erase(std::find(siblings.begin(), siblings.end(), item));
    // An item left expanded without children would make a later expand return early, without
    // calling m_expanding.
    if (Node* p = node(n->parent); p && p->children.empty())
        p->expanded = false;
    removeSubtree(item);
    clampScroll();
    return true;
}

void TreeModel::deleteChildren(TreeItem item)
{
    if (!contains(item))
        return;
    std::vector<TreeItem>& list = item ? node(item)->children : m_topItems;
    // Moved out and cleared first, so the list names no erased item while the subtrees go.
    const std::vector<TreeItem> gone = std::move(list);
    list.clear();
    for (const TreeItem child : gone)
        removeSubtree(child);
    if (Node* n = node(item))
        n->expanded = false;
    clampScroll();
}

TreeItem TreeModel::parent(TreeItem item) const
{
    const Node* n = node(item);
    return n ? n->parent : 0;
}

const std::vector<TreeItem>& TreeModel::children(TreeItem item) const
{
    if (item == 0)
        return m_topItems;
    const Node* n = node(item);
    return n ? n->children : NO_ITEMS;
}

// Counts the ancestors: a top item is at 0 and its grandchild at 2. An unknown item gives 0 as
// well.
int TreeModel::level(TreeItem item) const
{
    int depth = 0;
    for (const Node* n = node(item); n && n->parent; n = node(n->parent))
        ++depth;
    return depth;
}

std::u16string TreeModel::text(TreeItem item) const
{
    const Node* n = node(item);
    return n ? n->text : std::u16string();
}

void TreeModel::setText(TreeItem item, std::u16string text)
{
    if (Node* n = node(item))
        n->text = std::move(text);
}

int TreeModel::image(TreeItem item) const
{
    const Node* n = node(item);
    return n ? n->image : -1;
}

int TreeModel::selectedImage(TreeItem item) const
{
    const Node* n = node(item);
    return n ? n->selectedImage : -1;
}

bool TreeModel::isBold(TreeItem item) const
{
    const Node* n = node(item);
    return n && n->bold;
}

void TreeModel::setBold(TreeItem item, bool bold)
{
    if (Node* n = node(item))
        n->bold = bold;
}

// The node keeps ownership; the pointer is good until the item is deleted.
TreeItemData* TreeModel::data(TreeItem item) const
{
    const Node* n = node(item);
    return n ? n->data.get() : nullptr;
}

bool TreeModel::hasButton(TreeItem item) const
{
    const Node* n = node(item);
    if (!n)
        return false;
    // A negative value means setButton was not called, and the button then depends on there being
    // children.
    return n->button < 0 ? !n->children.empty() : n->button == 1;
}

void TreeModel::setButton(TreeItem item, bool shown)
{
    if (Node* n = node(item))
        n->button = shown ? 1 : 0;
}

bool TreeModel::isExpanded(TreeItem item) const
{
    const Node* n = node(item);
    return n && n->expanded;
}

void TreeModel::expand(TreeItem item)
{
    const Node* n = node(item);
    if (!n || n->expanded || (!hasButton(item) && n->children.empty()))
        return;
    // Called before the children are checked, so it can insert them on demand: an item with a
    // forced button opens if some arrived and stays closed if none did.
    if (m_expanding)
        m_expanding(item, true);
    // The notice may have deleted the item.
    if (Node* opened = node(item))
        opened->expanded = !opened->children.empty();
}

void TreeModel::collapse(TreeItem item)
{
    if (!node(item) || !node(item)->expanded)
        return;
    if (m_expanding)
        m_expanding(item, false);
    if (Node* n = node(item))
        n->expanded = false;
    // A selection hidden below goes to the item that closed.
    for (TreeItem s = m_selected; s; s = parent(s)) {
        // Climbing from the selection, reaching a direct child of item proves that the selection
        // lies somewhere below it. If item itself is selected, nothing matches and the selection
        // stays.
        if (parent(s) == item) {
            select(item);
            break;
        }
    }
    clampScroll();
}

void TreeModel::toggle(TreeItem item)
{
    if (isExpanded(item))
        collapse(item);
    else
        expand(item);
}

// Item 0 clears the selection. m_selected is set before the callback, which therefore sees the new
// state and gets the old item as an argument.
void TreeModel::select(TreeItem item)
{
    if (item == m_selected || !contains(item))
        return;
    const TreeItem previous = m_selected;
    m_selected = item;
    if (m_selection)
        m_selection(previous, item);
}

void TreeModel::sortChildren(TreeItem item)
{
    if (!contains(item))
        return;
    std::vector<TreeItem>& list = item ? node(item)->children : m_topItems;
    // Texts that differ only in ASCII case compare equal and keep their earlier order. Only the
    // direct children are sorted, not the levels below.
    std::stable_sort(list.begin(), list.end(), [this](TreeItem a, TreeItem b) {
        return compareIgnoringAsciiCase(node(a)->text, node(b)->text) < 0;
    });
}

// Puts an item right before its opened descendants, which is the order of the rows from top to
// bottom. The item must exist.
void TreeModel::appendVisible(TreeItem item, std::vector<TreeItem>& out) const
{
    out.push_back(item);
    const Node* n = node(item);
    if (!n->expanded)
        return;
    for (const TreeItem child : n->children)
        appendVisible(child, out);
}

std::vector<TreeItem> TreeModel::visibleItems() const
{
    std::vector<TreeItem> out;
    for (const TreeItem item : m_topItems)
        appendVisible(item, out);
    return out;
}

void TreeModel::setViewHeight(int pixels)
{
    m_viewHeight = std::max(0, pixels);
    clampScroll();
}

int TreeModel::maxTopRow() const
{
    const int rows = int(visibleItems().size());
    // Only whole rows count, and at least one: 100 pixels with rows of 16 make a page of 6, so 20
    // rows scroll to 14 at most. The row height must not be 0.
    const int page = std::max(1, m_viewHeight / m_rowHeight);
    return std::max(0, rows - page);
}

bool TreeModel::scrollTo(int top)
{
    // A target past either end is clamped first, so scrolling further at the end returns false.
    const int clamped = std::clamp(top, 0, maxTopRow());
    if (clamped == m_top)
        return false;
    m_top = clamped;
    return true;
}

void TreeModel::clampScroll() { m_top = std::clamp(m_top, 0, maxTopRow()); }

void TreeModel::ensureVisible(TreeItem item)
{
    if (!item || !node(item))
        return;
    std::vector<TreeItem> ancestors;
    for (TreeItem p = parent(item); p; p = parent(p))
        ancestors.push_back(p);
    // Opens the outermost ancestor first, so m_expanding hears of an item before those inside it.
    for (auto a = ancestors.rbegin(); a != ancestors.rend(); ++a)
        expand(*a);
    const std::vector<TreeItem> rows = visibleItems();
    const auto found = std::find(rows.begin(), rows.end(), item);
    // A callback may have deleted the item meanwhile.
    if (found == rows.end())
        return;
    const int row = int(found - rows.begin());
    const int page = std::max(1, m_viewHeight / m_rowHeight);
    // Scrolls no further than needed: with a page of 6 and m_top at 0, row 9 gives 9 - 6 + 1 = 4
    // and becomes the last whole row.
    if (row < m_top)
        scrollTo(row);
    else if (row >= m_top + page)
        scrollTo(row - page + 1);
}

TreeHit TreeModel::hitTest(POINT point) const
{
    // Division truncates towards zero, so a y of -5 would otherwise hit the top row.
    if (point.y < 0 || point.x < 0)
        return {};
    const std::vector<TreeItem> rows = visibleItems();
    // With m_top at 3 and rows of 16, a y of 40 gives 3 + 2 = 5.
    const int row = m_top + point.y / m_rowHeight;
    if (row >= int(rows.size()))
        return {};
    const TreeItem item = rows[std::size_t(row)];
    TreeHitPart part = TreeHitPart::Right;
    // The parts follow one another from left to right, so testing each right edge in turn is
    // enough. Without m_labelWidth the label has no width, and a point past the picture counts as
    // Right.
    if (point.x < buttonLeft(item))
        part = TreeHitPart::Indent;
    else if (point.x < pictureLeft(item))
        part = hasButton(item) ? TreeHitPart::Button : TreeHitPart::Indent;
    else if (point.x < labelLeft(item))
        part = TreeHitPart::Picture;
    else if (point.x < labelLeft(item) + (m_labelWidth ? m_labelWidth(item) : 0))
        part = TreeHitPart::Label;
    return {item, part};
}

} // namespace platform
