#pragma once
// The logic of a tree control without a window: items with a text, two pictures of an image
// list, a bold flag and item data that the item owns; an expand button that may be shown
// whether or not the item has children yet; expansion and selection with their notices; rows of
// one fixed height scrolled by whole rows; and the hit test. The tree view shows it.

#include "system/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// What an item carries; freed with its item.
class TreeItemData {
public:
    virtual ~TreeItemData() = default;
};

// Names an item; 0 is none, and as a parent the invisible root above the top items. An item's
// number is never reused, so a deleted item's number fails cleanly.
using TreeItem = std::uint32_t;

enum class TreeHitPart {
    Nowhere, // no row
    Indent, // left of the button
    Button,
    Picture,
    Label,
    Right, // right of the label
};

struct TreeHit {
    TreeItem item = 0;
    TreeHitPart part = TreeHitPart::Nowhere;
    // On the item itself: its picture or its label.
    bool onItem() const { return part == TreeHitPart::Picture || part == TreeHitPart::Label; }
    friend bool operator==(const TreeHit&, const TreeHit&) = default;
};

class TreeModel {
public:
    static constexpr int PICTURE_SIZE = 16;
    static constexpr int PICTURE_GAP = 3;

    // Before an item opens (true) or closes (false); it cannot refuse. Children inserted here
    // are shown when the item opens.
    using ExpandingNotice = std::function<void(TreeItem item, bool expand)>;
    // After the selection moved; previous is 0 when nothing was selected.
    using SelectionNotice = std::function<void(TreeItem previous, TreeItem selected)>;
    // The width in pixels of an item's label as the view draws it.
    using LabelWidth = std::function<int(TreeItem item)>;

    TreeModel() = default;
    TreeModel(const TreeModel&) = delete;
    TreeModel& operator=(const TreeModel&) = delete;

    void setExpandingNotice(ExpandingNotice notice) { m_expanding = std::move(notice); }
    void setSelectionNotice(SelectionNotice notice) { m_selection = std::move(notice); }
    void setLabelWidth(LabelWidth width) { m_labelWidth = std::move(width); }

    // Appended as the last child of parent (0 for a top item); 0 when parent does not exist.
    TreeItem insertItem(TreeItem parent, std::u16string text, int image, int selectedImage,
                        std::unique_ptr<TreeItemData> data = {});
    // The item with everything below it; the selection goes to none when it was among them.
    bool deleteItem(TreeItem item);
    void deleteChildren(TreeItem item);
    void deleteAll() { deleteChildren(0); }

    bool contains(TreeItem item) const { return item == 0 || m_items.count(item) != 0; }
    TreeItem parent(TreeItem item) const;
    // In order; empty for an item that does not exist.
    const std::vector<TreeItem>& children(TreeItem item) const;
    // Depth below the top level (0 for a top item).
    int level(TreeItem item) const;

    std::u16string text(TreeItem item) const;
    void setText(TreeItem item, std::u16string text);
    int image(TreeItem item) const;
    int selectedImage(TreeItem item) const;
    bool isBold(TreeItem item) const;
    void setBold(TreeItem item, bool bold);
    // Null for an item that does not exist or carries none.
    TreeItemData* data(TreeItem item) const;

    // The button follows the children until it is set; once set it stays as set.
    bool hasButton(TreeItem item) const;
    void setButton(TreeItem item, bool shown);

    bool isExpanded(TreeItem item) const;
    // Opening tells the expanding notice first, also when the item has no children yet; an
    // item without children afterwards stays closed, so the next opening asks again. Nothing
    // happens to an item without a button or children.
    void expand(TreeItem item);
    void collapse(TreeItem item);
    void toggle(TreeItem item);

    TreeItem selectedItem() const { return m_selected; }
    // Tells the selection notice when the selection changes. 0 selects nothing.
    void select(TreeItem item);

    // Children ordered by text, ignoring case; equal texts keep their order.
    void sortChildren(TreeItem item);

    // The items shown, top to bottom: top items and the children of open items.
    std::vector<TreeItem> visibleItems() const;

    void setRowHeight(int pixels) { m_rowHeight = pixels > 0 ? pixels : 1; }
    int rowHeight() const { return m_rowHeight; }
    void setIndent(int pixels) { m_indent = pixels > 0 ? pixels : 1; }
    int indent() const { return m_indent; }
    void setViewHeight(int pixels);
    int viewHeight() const { return m_viewHeight; }
    int topRow() const { return m_top; }
    int maxTopRow() const;
    // Clamped; true when the top row changed.
    bool scrollTo(int top);
    // Opens the item's ancestors and scrolls the least that shows its row.
    void ensureVisible(TreeItem item);

    // Where an item's row, button, picture and label begin, in view pixels at the scroll
    // position (lines at the root: top items have a button column too).
    int rowTop(int row) const { return (row - m_top) * m_rowHeight; }
    int buttonLeft(TreeItem item) const { return level(item) * m_indent; }
    int pictureLeft(TreeItem item) const { return buttonLeft(item) + m_indent; }
    int labelLeft(TreeItem item) const { return pictureLeft(item) + PICTURE_SIZE + PICTURE_GAP; }
    TreeHit hitTest(POINT point) const;

private:
    struct Node {
        TreeItem parent = 0;
        std::vector<TreeItem> children;
        std::u16string text;
        int image = -1;
        int selectedImage = -1;
        bool bold = false;
        bool expanded = false;
        int button = -1; // -1 follows the children, else 0 or 1
        std::unique_ptr<TreeItemData> data;
    };

    Node* node(TreeItem item);
    const Node* node(TreeItem item) const;
    void removeSubtree(TreeItem item);
    void appendVisible(TreeItem item, std::vector<TreeItem>& out) const;
    void clampScroll();

    std::unordered_map<TreeItem, Node> m_items;
    std::vector<TreeItem> m_topItems;
    TreeItem m_next = 1;
    TreeItem m_selected = 0;
    ExpandingNotice m_expanding;
    SelectionNotice m_selection;
    LabelWidth m_labelWidth;
    int m_rowHeight = 18;
    int m_indent = 19;
    int m_viewHeight = 0;
    int m_top = 0;
};

} // namespace platform
