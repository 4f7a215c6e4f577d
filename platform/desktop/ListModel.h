#pragma once
// The logic of a list control in report mode with one column, without a window: rows that own
// their item data, the selection as a click with Ctrl and Shift makes it, rows of one fixed
// height scrolled by whole rows, and the hit test. The list view shows it.

#include "system/types.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// What a row carries; freed with its row.
class ListItemData {
public:
    virtual ~ListItemData() = default;
};

struct ListHit {
    int row = -1; // -1: no row
    bool below = false; // no row, and the point lies below the last row
    friend bool operator==(const ListHit&, const ListHit&) = default;
};

class ListModel {
public:
    // Negative for a before b, 0 for equal, positive for after.
    using Compare = std::function<int(const ListItemData* a, const ListItemData* b)>;

    int rowCount() const { return int(m_rows.size()); }
    // Inserts before index (clamped to the rows); the new row's index.
    int insertRow(int index, std::unique_ptr<ListItemData> data);
    bool deleteRow(int row);
    void deleteAllRows();
    // Null for a row that does not exist.
    ListItemData* data(int row) const;

    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    // In row order.
    std::vector<int> selectedRows() const;
    int focusRow() const { return m_focus; }
    // A press on a row (or on none, -1): alone it selects that row only; with Ctrl it toggles
    // the row; with Shift it selects from the anchor to the row, adding to the selection with
    // Ctrl too. A press on no row without Ctrl clears the selection.
    void click(int row, bool control, bool shift);

    // Rows with their selection reordered, stable for equal rows.
    void sort(const Compare& compare);

    void setRowHeight(int pixels);
    int rowHeight() const { return m_rowHeight; }
    // The height of the area the rows are shown in, and the column's width.
    void setViewHeight(int pixels);
    int viewHeight() const { return m_viewHeight; }
    void setColumnWidth(int pixels);
    int columnWidth() const { return m_columnWidth; }
    // Rows that fit wholly, at least one.
    int pageRows() const;

    int topRow() const { return m_top; }
    // The largest top row that still fills the view.
    int maxTopRow() const;
    // Clamped; true when the top row changed.
    bool scrollTo(int top);
    bool scrollBy(int rows) { return scrollTo(m_top + rows); }
    // Scrolls the least that shows the whole row; true when it scrolled.
    bool ensureVisible(int row);
    int horizontalOffset() const { return m_left; }
    // Clamped to the column's width beyond the view's; true when it moved.
    bool scrollHorizontallyTo(int left, int viewWidth);

    // In view pixels at the scroll position.
    RECT rowRect(int row) const;
    ListHit hitTest(POINT point) const;

private:
    struct Row {
        std::unique_ptr<ListItemData> data;
        bool selected = false;
    };
    void clampScroll();

    std::vector<Row> m_rows;
    int m_focus = -1;
    int m_anchor = -1;
    int m_rowHeight = 1;
    int m_viewHeight = 0;
    int m_columnWidth = 0;
    int m_top = 0;
    int m_left = 0;
};

} // namespace platform
