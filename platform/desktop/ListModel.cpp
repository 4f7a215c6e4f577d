#include "desktop/ListModel.h"

#include <algorithm>
#include <numeric>

namespace platform {

int ListModel::insertRow(int index, std::unique_ptr<ListItemData> data)
{
    const int at = std::clamp(index, 0, rowCount());
    m_rows.insert(m_rows.begin() + at, Row {std::move(data), false});
    if (m_focus >= at)
        ++m_focus;
    if (m_anchor >= at)
        ++m_anchor;
    return at;
}

bool ListModel::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    m_rows.erase(m_rows.begin() + row);
    const auto follow = [row](int& index) {
        if (index == row)
            index = -1;
        else if (index > row)
            --index;
    };
    follow(m_focus);
    follow(m_anchor);
    clampScroll();
    return true;
}

void ListModel::deleteAllRows()
{
    m_rows.clear();
    m_focus = m_anchor = -1;
    m_top = 0;
}

ListItemData* ListModel::data(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[std::size_t(row)].data.get() : nullptr;
}

bool ListModel::isSelected(int row) const { return row >= 0 && row < rowCount() && m_rows[std::size_t(row)].selected; }

void ListModel::setSelected(int row, bool selected)
{
    if (row >= 0 && row < rowCount())
        m_rows[std::size_t(row)].selected = selected;
}

std::vector<int> ListModel::selectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < rowCount(); ++i) {
        if (m_rows[std::size_t(i)].selected)
            rows.push_back(i);
    }
    return rows;
}

void ListModel::click(int row, bool control, bool shift)
{
    if (row < 0 || row >= rowCount()) {
        if (!control)
            for (Row& r : m_rows)
                r.selected = false;
        return;
    }
    if (shift && m_anchor >= 0) {
        const int from = std::min(m_anchor, row);
        const int to = std::max(m_anchor, row);
        for (int i = 0; i < rowCount(); ++i) {
            Row& r = m_rows[std::size_t(i)];
            r.selected = (i >= from && i <= to) || (control && r.selected);
        }
        m_focus = row;
        return;
    }
    if (control) {
        m_rows[std::size_t(row)].selected = !m_rows[std::size_t(row)].selected;
    } else {
        for (Row& r : m_rows)
            r.selected = false;
        m_rows[std::size_t(row)].selected = true;
    }
    m_focus = m_anchor = row;
}

void ListModel::sort(const Compare& compare)
{
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(m_rows[std::size_t(a)].data.get(), m_rows[std::size_t(b)].data.get()) < 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    int focus = -1;
    int anchor = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == m_focus)
            focus = int(i);
        if (order[i] == m_anchor)
            anchor = int(i);
        sorted.push_back(std::move(m_rows[std::size_t(order[i])]));
    }
    m_rows = std::move(sorted);
    m_focus = focus;
    m_anchor = anchor;
}

void ListModel::setRowHeight(int pixels)
{
    m_rowHeight = std::max(pixels, 1);
    clampScroll();
}

void ListModel::setViewHeight(int pixels)
{
    m_viewHeight = std::max(pixels, 0);
    clampScroll();
}

void ListModel::setColumnWidth(int pixels) { m_columnWidth = std::max(pixels, 0); }

int ListModel::pageRows() const { return std::max(m_viewHeight / m_rowHeight, 1); }

int ListModel::maxTopRow() const { return std::max(rowCount() - pageRows(), 0); }

bool ListModel::scrollTo(int top)
{
    const int to = std::clamp(top, 0, maxTopRow());
    if (to == m_top)
        return false;
    m_top = to;
    return true;
}

bool ListModel::ensureVisible(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    if (row < m_top)
        return scrollTo(row);
    if (row >= m_top + pageRows())
        return scrollTo(row - pageRows() + 1);
    return false;
}

bool ListModel::scrollHorizontallyTo(int left, int viewWidth)
{
    const int to = std::clamp(left, 0, std::max(m_columnWidth - viewWidth, 0));
    if (to == m_left)
        return false;
    m_left = to;
    return true;
}

RECT ListModel::rowRect(int row) const
{
    const int top = (row - m_top) * m_rowHeight;
    return {-m_left, top, m_columnWidth - m_left, top + m_rowHeight};
}

ListHit ListModel::hitTest(POINT point) const
{
    const int x = point.x + m_left;
    if (point.y < 0 || x < 0 || x >= m_columnWidth)
        return {};
    const long long row = m_top + (long long)(point.y) / m_rowHeight;
    if (row >= rowCount())
        return {-1, true};
    return {int(row), false};
}

void ListModel::clampScroll()
{
    m_top = std::clamp(m_top, 0, maxTopRow());
}

} // namespace platform
