#pragma once
// The logic of a list control without a window: items with a text, an image index, a parameter,
// a group and the texts of further report columns, which own their item data; the selection as
// a click with Ctrl and Shift makes it; the details view (one line per item, of one fixed
// height) and the icon view (cells of the icon spacing, filled left to right), both optionally
// split into groups under headers; scrolling by whole lines, and the hit test. The list view
// shows it.

#include "desktop/ScrollModel.h" // Size
#include "system/types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What an item carries; freed with its item.
class ListItemData {
public:
    virtual ~ListItemData() = default;
};

struct ListHit {
    int row = -1; // -1: no item
    bool below = false; // no item, and the point lies below the last line
    friend bool operator==(const ListHit&, const ListHit&) = default;
};

enum class ListViewMode { Details, Icon };

class ListModel {
public:
    // Negative for a before b, 0 for equal, positive for after.
    using Compare = std::function<int(const ListItemData* a, const ListItemData* b)>;
    // The same on the items' indices as they stand before the sort.
    using RowCompare = std::function<int(int a, int b)>;

    static constexpr int NO_GROUP = -1;
    static constexpr int DEFAULT_HEADER_HEIGHT = 24;

    int rowCount() const { return int(m_rows.size()); }
    // Inserts before index (clamped to the items); the new item's index. A list sorted by
    // text ignores index and places the item after those whose text is not greater.
    int insertRow(int index, std::unique_ptr<ListItemData> data);
    int insertItem(int index, std::u16string text, int image = -1, std::unique_ptr<ListItemData> data = {});
    bool deleteRow(int row);
    void deleteAllRows();
    // Null for an item that does not exist.
    ListItemData* data(int row) const;
    // The item owns the new data; the old is freed.
    bool setData(int row, std::unique_ptr<ListItemData> data);

    // Empty, -1 or 0 for an item that does not exist.
    const std::u16string& text(int row) const;
    bool setText(int row, std::u16string text);
    int image(int row) const;
    bool setImage(int row, int image);
    LPARAM param(int row) const;
    bool setParam(int row, LPARAM param);
    // The text of a report column beyond the first (column 0 is the item's text).
    std::u16string subText(int row, int column) const;
    bool setSubText(int row, int column, std::u16string text);
    // The first item from start on whose text equals text exactly; -1 when none.
    int findText(std::u16string_view text, int start = 0) const;

    // Insertion by text without regard to case (the ascending style).
    void setSortedByText(bool sorted) { m_sortedByText = sorted; }
    bool sortedByText() const { return m_sortedByText; }

    // One selected item at most.
    void setSingleSelection(bool single);
    bool singleSelection() const { return m_single; }
    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    // In row order.
    std::vector<int> selectedRows() const;
    // The first selected item, -1 when none.
    int firstSelected() const;
    int focusRow() const { return m_focus; }
    void setFocusRow(int row);
    // The item a Shift click extends from; it stays when the selection is cleared.
    int selectionMark() const { return m_anchor; }
    void setSelectionMark(int row);
    // A press on an item (or on none, -1): alone it selects that item only; with Ctrl it
    // toggles the item; with Shift it selects from the mark to the item, adding to the
    // selection with Ctrl too. A press on no item without Ctrl clears the selection. With one
    // selection at most, Shift is a plain press and Ctrl toggles the item alone.
    void click(int row, bool control, bool shift);

    // Items with their selection reordered, stable for equal items. The old index of each
    // item in its new order.
    std::vector<int> sort(const Compare& compare);
    std::vector<int> sortRows(const RowCompare& compare);

    // Groups in the order added; an existing id takes the new header.
    void addGroup(int id, std::u16string header);
    void removeAllGroups();
    // Empty for a group that does not exist.
    std::u16string groupHeader(int id) const;
    int group(int row) const;
    bool setGroup(int row, int group);
    // With group view on, each group's items follow its header, in group order; items of no
    // known group come after the last group, without a header.
    void setGroupView(bool on);
    bool groupView() const { return m_groupView; }
    void setHeaderHeight(int pixels);

    void setViewMode(ListViewMode mode);
    ListViewMode viewMode() const { return m_mode; }
    // The cell of an item in the icon view.
    void setIconSpacing(int width, int height);
    Size iconSpacing() const { return m_spacing; }
    // Items on a line: the cells that fit the view's width in the icon view (at least one), else 1.
    int itemsPerLine() const;

    // Report columns; column 0 is the items' text. The single column exists once given a width.
    int insertColumn(int index, std::u16string title, int width);
    // Every column goes, with the texts of the columns beyond the first.
    void deleteAllColumns();
    int columnCount() const { return int(m_columns.size()); }
    std::u16string columnTitle(int column) const;
    int columnWidth(int column) const;
    bool setColumnWidth(int column, int pixels);
    // The first column's width (made when there is none).
    void setColumnWidth(int pixels);
    // The width of all columns together.
    int columnWidth() const;
    // The column under x in view pixels at the horizontal scroll, -1 when none.
    int columnAt(int x) const;

    // The height of an item's line in the details view.
    void setRowHeight(int pixels);
    int rowHeight() const { return m_rowHeight; }
    // The area the items are shown in.
    void setViewHeight(int pixels);
    int viewHeight() const { return m_viewHeight; }
    void setViewWidth(int pixels);
    int viewWidth() const { return m_viewWidth; }

    // Lines: an item's line in the details view, a line of cells in the icon view, a group
    // header. They scroll by whole lines.
    int lineCount() const;
    // Lines that fit wholly from the top line, at least one.
    int pageRows() const;
    int topRow() const { return m_top; }
    // The largest top line that still fills the view.
    int maxTopRow() const;
    // Clamped; true when the top line changed.
    bool scrollTo(int top);
    bool scrollBy(int rows) { return scrollTo(m_top + rows); }
    // Scrolls the least that shows the item's line whole; true when it scrolled.
    bool ensureVisible(int row);
    int horizontalOffset() const { return m_left; }
    // Clamped to the columns' width beyond the view's; true when it moved. The icon view
    // does not scroll sideways.
    bool scrollHorizontallyTo(int left, int viewWidth);

    // In view pixels at the scroll position; empty for an item that is not shown.
    RECT rowRect(int row) const;
    ListHit hitTest(POINT point) const;
    // The headers shown: group id and rectangle.
    struct Header {
        int group;
        RECT rect;
    };
    std::vector<Header> visibleHeaders() const;
    // The items whose rectangles meet the view, in display order.
    std::vector<int> visibleRows() const;
    // Every item in display order (group by group in group view).
    std::vector<int> displayOrder() const;

private:
    struct Row {
        std::unique_ptr<ListItemData> data;
        bool selected = false;
        std::u16string text;
        int image = -1;
        LPARAM param = 0;
        int group = NO_GROUP;
        std::vector<std::u16string> subTexts; // columns 1 and up
    };
    struct Column {
        std::u16string title;
        int width = 0;
    };
    struct Line {
        int top = 0; // pixels from the first line
        int height = 0;
        int group = NO_GROUP; // a header's group
        bool header = false;
        std::vector<int> rows; // display order
    };
    struct Place {
        int line = -1;
        int cell = 0;
    };

    bool valid(int row) const { return row >= 0 && row < rowCount(); }
    int insertAt(int index, Row row);
    int sortedPosition(std::u16string_view text) const;
    void reorder(const std::vector<int>& order);
    void changed() { m_layoutValid = false; }
    void layout() const;
    int lineHeight() const;
    // The top of the top line, in pixels from the first.
    int origin() const;
    void clampScroll();

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    std::vector<std::pair<int, std::u16string>> m_groups;
    bool m_groupView = false;
    bool m_sortedByText = false;
    bool m_single = false;
    ListViewMode m_mode = ListViewMode::Details;
    Size m_spacing {75, 85};
    int m_headerHeight = DEFAULT_HEADER_HEIGHT;
    int m_focus = -1;
    int m_anchor = -1;
    int m_rowHeight = 1;
    int m_viewHeight = 0;
    int m_viewWidth = 0;
    int m_top = 0;
    int m_left = 0;

    mutable bool m_layoutValid = false;
    mutable std::vector<Line> m_lines;
    mutable std::vector<Place> m_places; // by row
};

} // namespace platform
