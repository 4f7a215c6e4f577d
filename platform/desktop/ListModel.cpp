/*
 * Keeps the rows of a list and works out which pixels each one covers. Changes that affect the
 * lines mark the cached layout stale, and the geometry queries call layout(), which rebuilds
 * m_lines and m_places when first needed, so a run of inserts costs no rebuild. Where a change can
 * leave fewer lines, clampScroll() must come after changed(), because it measures the new layout
 * to bring m_top back into range. Focus and mark are row indices, -1 for none, that are adjusted
 * when rows move, whereas the selected flag travels inside its row.
 */
#include "desktop/ListModel.h"

#include "desktop/QtText.h"

#include <QString>

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// text() returns a reference, so a missing row needs a string that outlives the call.
const std::u16string EMPTY;

// Folds case and compares character codes, not by the rules of a locale.
int CompareWithoutCase(std::u16string_view a, std::u16string_view b)
{
    return toQString(a).compare(toQString(b), Qt::CaseInsensitive);
}

} // namespace

int ListModel::insertRow(int index, std::unique_ptr<ListItemData> data)
{
    Row row;
    row.data = std::move(data);
    return insertAt(index, std::move(row));
}

int ListModel::insertItem(int index, std::u16string text, int image, std::unique_ptr<ListItemData> data)
{
    Row row;
    row.data = std::move(data);
    row.text = std::move(text);
    row.image = image;
    return insertAt(index, std::move(row));
}

int ListModel::insertAt(int index, Row row)
{
    // The position is taken from row.text before the row is moved from on the next step.
    const int at = m_sortedByText ? sortedPosition(row.text) : std::clamp(index, 0, rowCount());
    m_rows.insert(m_rows.begin() + at, std::move(row));
    // Focus and mark stay on their items: inserting at 2 turns a focus of 2 into 3. A value of -1
    // is left alone, since at is at least 0.
    if (m_focus >= at)
        ++m_focus;
    if (m_anchor >= at)
        ++m_anchor;
    changed();
    return at;
}

// A binary search, so the rows must already be in order without regard to case; neither setText()
// nor setSortedByText() reorders them. Among "a", "B", "b", "c" a new "B" goes to 3, after its
// equals.
int ListModel::sortedPosition(std::u16string_view text) const
{
    const auto after = std::upper_bound(m_rows.begin(), m_rows.end(), text,
        [](std::u16string_view t, const Row& r) { return CompareWithoutCase(t, r.text) < 0; });
    return int(after - m_rows.begin());
}

bool ListModel::deleteRow(int row)
{
    if (!valid(row))
        return false;
    m_rows.erase(m_rows.begin() + row);
    // After deleting row 3, an index of 3 becomes -1, 5 becomes 4 and 2 stays.
    const auto follow = [row](int& index) {
        if (index == row)
            index = -1;
        else if (index > row)
            --index;
    };
    follow(m_focus);
    follow(m_anchor);
    changed();
    clampScroll();
    return true;
}

void ListModel::deleteAllRows()
{
    m_rows.clear();
    m_focus = m_anchor = -1;
    m_top = 0;
    changed();
}

ListItemData* ListModel::data(int row) const { return valid(row) ? m_rows[std::size_t(row)].data.get() : nullptr; }

bool ListModel::setData(int row, std::unique_ptr<ListItemData> data)
{
    // On failure the data passed in is freed as well, since the parameter owns it.
    if (!valid(row))
        return false;
    m_rows[std::size_t(row)].data = std::move(data);
    return true;
}

const std::u16string& ListModel::text(int row) const { return valid(row) ? m_rows[std::size_t(row)].text : EMPTY; }

bool ListModel::setText(int row, std::u16string text)
{
    if (!valid(row))
        return false;
    m_rows[std::size_t(row)].text = std::move(text);
    return true;
}

int ListModel::image(int row) const { return valid(row) ? m_rows[std::size_t(row)].image : -1; }

bool ListModel::setImage(int row, int image)
{
    if (!valid(row))
        return false;
    m_rows[std::size_t(row)].image = image;
    return true;
}

LPARAM ListModel::param(int row) const { return valid(row) ? m_rows[std::size_t(row)].param : 0; }

bool ListModel::setParam(int row, LPARAM param)
{
    if (!valid(row))
        return false;
    m_rows[std::size_t(row)].param = param;
    return true;
}

std::u16string ListModel::subText(int row, int column) const
{
    if (column == 0)
        return text(row);
    if (!valid(row) || column < 0)
        return {};
    const auto& texts = m_rows[std::size_t(row)].subTexts;
    // Column n is stored at n - 1, and a row holds texts only up to the last column set, so a
    // column beyond them reads as empty.
    return std::size_t(column) <= texts.size() ? texts[std::size_t(column) - 1] : std::u16string();
}

bool ListModel::setSubText(int row, int column, std::u16string text)
{
    if (column == 0)
        return setText(row, std::move(text));
    if (!valid(row) || column < 0 || column >= columnCount())
        return false;
    // Setting column 3 on a row without texts grows the vector to 3 and writes index 2; columns 1
    // and 2 stay empty.
    auto& texts = m_rows[std::size_t(row)].subTexts;
    if (texts.size() < std::size_t(column))
        texts.resize(std::size_t(column));
    texts[std::size_t(column) - 1] = std::move(text);
    return true;
}

int ListModel::findText(std::u16string_view text, int start) const
{
    // A negative start searches from the first row. The match is case-sensitive, unlike the order
    // used for sorted insertion.
    for (int i = std::max(start, 0); i < rowCount(); ++i) {
        if (m_rows[std::size_t(i)].text == text)
            return i;
    }
    return -1;
}

void ListModel::setSingleSelection(bool single)
{
    m_single = single;
    if (!single)
        return;
    // Keeps the first selected row and clears the later ones: with rows 1 and 3 selected, only row
    // 1 stays selected.
    bool first = true;
    for (Row& r : m_rows) {
        if (r.selected && !first)
            r.selected = false;
        first = first && !r.selected;
    }
}

bool ListModel::isSelected(int row) const { return valid(row) && m_rows[std::size_t(row)].selected; }

void ListModel::setSelected(int row, bool selected)
{
    if (!valid(row))
        return;
    if (selected && m_single)
        for (Row& r : m_rows)
            r.selected = false;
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

int ListModel::firstSelected() const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (m_rows[std::size_t(i)].selected)
            return i;
    }
    return -1;
}

void ListModel::setFocusRow(int row) { m_focus = valid(row) ? row : -1; }

void ListModel::setSelectionMark(int row) { m_anchor = valid(row) ? row : -1; }

void ListModel::click(int row, bool control, bool shift)
{
    // Focus and mark keep their values here, so a later Shift click can still extend from the old
    // mark.
    if (!valid(row)) {
        if (!control)
            for (Row& r : m_rows)
                r.selected = false;
        return;
    }
    if (m_single) {
        const bool select = !(control && m_rows[std::size_t(row)].selected);
        setSelected(row, select);
        m_focus = m_anchor = row;
        return;
    }
    // The mark does not move, so repeated Shift clicks pivot on it: with the mark at 2, a click on
    // 5 selects 2 to 5, and one on 1 then selects 1 to 2. Without a mark, Shift falls through to
    // the cases below.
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

std::vector<int> ListModel::sort(const Compare& compare)
{
    // An item without data reaches compare as null.
    return sortRows([&](int a, int b) { return compare(m_rows[std::size_t(a)].data.get(), m_rows[std::size_t(b)].data.get()); });
}

std::vector<int> ListModel::sortRows(const RowCompare& compare)
{
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Only the indices are sorted, so m_rows stays untouched and compare can look rows up by their
    // old index throughout. Texts "c", "a", "b" give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    reorder(order);
    return order;
}

// The order must name each row exactly once, because rows are moved out of m_rows; a repeated
// index would pick up an emptied row. With the order 1, 2, 0 a focus on old row 0 becomes 2.
void ListModel::reorder(const std::vector<int>& order)
{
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
    changed();
}

void ListModel::addGroup(int id, std::u16string header)
{
    // Replacing the header in place keeps the group's position and leaves each id in the list
    // once.
    const auto found = std::find_if(m_groups.begin(), m_groups.end(), [id](const auto& g) { return g.first == id; });
    if (found != m_groups.end())
        found->second = std::move(header);
    else
        m_groups.emplace_back(id, std::move(header));
    changed();
    clampScroll();
}

void ListModel::removeAllGroups()
{
    m_groups.clear();
    changed();
    clampScroll();
}

std::u16string ListModel::groupHeader(int id) const
{
    for (const auto& g : m_groups) {
        if (g.first == id)
            return g.second;
    }
    return {};
}

int ListModel::group(int row) const { return valid(row) ? m_rows[std::size_t(row)].group : NO_GROUP; }

bool ListModel::setGroup(int row, int group)
{
    if (!valid(row))
        return false;
    // An id without a group is accepted too; layout() places such a row after the groups until
    // addGroup() adds that id.
    m_rows[std::size_t(row)].group = group;
    changed();
    clampScroll();
    return true;
}

void ListModel::setGroupView(bool on)
{
    m_groupView = on;
    changed();
    clampScroll();
}

void ListModel::setHeaderHeight(int pixels)
{
    m_headerHeight = std::max(pixels, 1);
    changed();
    clampScroll();
}

void ListModel::setViewMode(ListViewMode mode)
{
    m_mode = mode;
    // hitTest() adds m_left in both views while rowRect() ignores it for icons, so the two agree
    // only when it is 0.
    if (mode == ListViewMode::Icon)
        m_left = 0;
    changed();
    clampScroll();
}

void ListModel::setIconSpacing(int width, int height)
{
    // At least 1 each way, because itemsPerLine() and hitTest() divide by the width and pageRows()
    // by the height.
    m_spacing = {std::max(width, 1), std::max(height, 1)};
    changed();
    clampScroll();
}

int ListModel::insertColumn(int index, std::u16string title, int width)
{
    const int at = std::clamp(index, 0, columnCount());
    m_columns.insert(m_columns.begin() + at, Column {std::move(title), std::max(width, 0)});
    // The texts of the later columns move with them.
    for (Row& r : m_rows) {
        // Inserting column 2 into the texts x, y, z of columns 1 to 3 gives x, empty, y, z. A row
        // whose texts end before the new column needs no shift.
        if (at >= 1 && std::size_t(at - 1) < r.subTexts.size())
            r.subTexts.insert(r.subTexts.begin() + (at - 1), std::u16string());
    }
    return at;
}

void ListModel::deleteAllColumns()
{
    m_columns.clear();
    for (Row& r : m_rows)
        r.subTexts.clear();
    changed();
}

std::u16string ListModel::columnTitle(int column) const
{
    return column >= 0 && column < columnCount() ? m_columns[std::size_t(column)].title : std::u16string();
}

int ListModel::columnWidth(int column) const
{
    return column >= 0 && column < columnCount() ? m_columns[std::size_t(column)].width : 0;
}

bool ListModel::setColumnWidth(int column, int pixels)
{
    if (column < 0 || column >= columnCount())
        return false;
    m_columns[std::size_t(column)].width = std::max(pixels, 0);
    return true;
}

void ListModel::setColumnWidth(int pixels)
{
    if (m_columns.empty())
        m_columns.push_back({});
    m_columns.front().width = std::max(pixels, 0);
}

int ListModel::columnWidth() const
{
    // Summed in 64 bits and capped at 2^30, so that many wide columns cannot overflow the int
    // result.
    long long total = 0;
    for (const Column& c : m_columns)
        total += c.width;
    return int(std::min<long long>(total, 1 << 30));
}

int ListModel::columnAt(int x) const
{
    // Starts left of the view by the scroll offset. With widths 100 and 50 and an offset of 30,
    // column 0 spans -30 to 70, so x = 80 hits column 1. A column of width 0 is not hit.
    int left = -m_left;
    for (int i = 0; i < columnCount(); ++i) {
        const int right = left + m_columns[std::size_t(i)].width;
        if (x >= left && x < right)
            return i;
        left = right;
    }
    return -1;
}

void ListModel::setRowHeight(int pixels)
{
    // At least 1, because pageRows() divides by the line height.
    m_rowHeight = std::max(pixels, 1);
    changed();
    clampScroll();
}

void ListModel::setViewHeight(int pixels)
{
    // The layout does not depend on the view's height, so only the scroll position needs checking.
    m_viewHeight = std::max(pixels, 0);
    clampScroll();
}

void ListModel::setViewWidth(int pixels)
{
    m_viewWidth = std::max(pixels, 0);
    // The width decides how many cells share a line in the icon view; the lines of the details
    // view do not use it.
    if (m_mode == ListViewMode::Icon)
        changed();
    clampScroll();
}

int ListModel::itemsPerLine() const
{
    return m_mode == ListViewMode::Icon ? std::max(m_viewWidth / m_spacing.cx, 1) : 1;
}

int ListModel::lineHeight() const { return m_mode == ListViewMode::Icon ? m_spacing.cy : m_rowHeight; }

// Builds the lines from top to bottom, each top being the sum of the heights before it, and
// records for each row its line and cell. The helpers it calls, itemsPerLine() and lineHeight(),
// must not need the layout themselves, since it is marked valid before it is filled.
void ListModel::layout() const
{
    if (m_layoutValid)
        return;
    m_layoutValid = true;
    m_lines.clear();
    m_places.assign(m_rows.size(), Place {});
    int top = 0;
    const int per = itemsPerLine();
    const auto addRows = [&](const std::vector<int>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i % std::size_t(per) == 0) {
                m_lines.push_back(Line {top, lineHeight(), NO_GROUP, false, {}});
                top += lineHeight();
            }
            m_places[std::size_t(rows[i])] = Place {int(m_lines.size()) - 1, int(i % std::size_t(per))};
            m_lines.back().rows.push_back(rows[i]);
        }
    };
    std::vector<int> rows;
    if (!m_groupView) {
        rows.resize(m_rows.size());
        std::iota(rows.begin(), rows.end(), 0);
        addRows(rows);
        return;
    }
    std::vector<bool> placed(m_rows.size(), false);
    for (const auto& g : m_groups) {
        rows.clear();
        for (int i = 0; i < rowCount(); ++i) {
            if (m_rows[std::size_t(i)].group == g.first && !placed[std::size_t(i)]) {
                rows.push_back(i);
                placed[std::size_t(i)] = true;
            }
        }
        // A group without rows gets no header line.
        if (rows.empty())
            continue;
        m_lines.push_back(Line {top, m_headerHeight, g.first, true, {}});
        top += m_headerHeight;
        addRows(rows);
    }
    rows.clear();
    for (int i = 0; i < rowCount(); ++i) {
        if (!placed[std::size_t(i)])
            rows.push_back(i);
    }
    addRows(rows);
}

// Reads m_lines as it is, so callers run layout() first. The index is held to the last line.
int ListModel::origin() const
{
    return m_lines.empty() ? 0 : m_lines[std::size_t(std::min(m_top, int(m_lines.size()) - 1))].top;
}

int ListModel::lineCount() const
{
    layout();
    return int(m_lines.size());
}

// Adds up real heights from the top line, since headers and items may differ. With a view of 100
// and two lines of 30 left, 40 pixels remain, room for one more, so the result is 3.
int ListModel::pageRows() const
{
    layout();
    int count = 0;
    int used = 0;
    for (std::size_t i = std::size_t(m_top); i < m_lines.size(); ++i) {
        if (used + m_lines[i].height > m_viewHeight)
            return std::max(count, 1);
        used += m_lines[i].height;
        ++count;
    }
    // Past the last line the view counts lines of the usual height.
    return std::max(count + (m_viewHeight - used) / lineHeight(), 1);
}

int ListModel::maxTopRow() const
{
    layout();
    if (m_lines.empty())
        return 0;
    // The first line from which the rest fits; the last line when not even that fits.
    const long long from = (long long)(m_lines.back().top) + m_lines.back().height - m_viewHeight;
    const auto first = std::lower_bound(m_lines.begin(), m_lines.end(), from, [](const Line& l, long long v) { return l.top < v; });
    return std::min(int(first - m_lines.begin()), int(m_lines.size()) - 1);
}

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
    if (!valid(row))
        return false;
    layout();
    const int line = m_places[std::size_t(row)].line;
    if (line < m_top)
        return scrollTo(line);
    const int bottom = m_lines[std::size_t(line)].top + m_lines[std::size_t(line)].height;
    int top = m_top;
    while (top < line && bottom - m_lines[std::size_t(top)].top > m_viewHeight)
        ++top;
    return scrollTo(top);
}

bool ListModel::scrollHorizontallyTo(int left, int viewWidth)
{
    // The limit is 0 when the columns fit the view.
    const int limit = m_mode == ListViewMode::Icon ? 0 : std::max(columnWidth() - viewWidth, 0);
    const int to = std::clamp(left, 0, limit);
    if (to == m_left)
        return false;
    m_left = to;
    return true;
}

RECT ListModel::rowRect(int row) const
{
    if (!valid(row))
        return {};
    layout();
    const Place place = m_places[std::size_t(row)];
    const Line& line = m_lines[std::size_t(place.line)];
    const int top = line.top - origin();
    if (m_mode == ListViewMode::Icon) {
        const int left = place.cell * m_spacing.cx;
        return {left, top, left + m_spacing.cx, top + line.height};
    }
    return {-m_left, top, columnWidth() - m_left, top + line.height};
}

ListHit ListModel::hitTest(POINT point) const
{
    layout();
    const int x = point.x + m_left;
    const int width = m_mode == ListViewMode::Icon ? itemsPerLine() * m_spacing.cx : columnWidth();
    // Tested before the lines, so a point beside the columns or cells is not reported as below,
    // even under the last line.
    if (point.y < 0 || x < 0 || x >= width)
        return {};
    const long long y = (long long)(point.y) + origin();
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), y, [](long long v, const Line& l) { return v < l.top; });
    if (after == m_lines.begin())
        return {-1, true};
    const Line& line = *(after - 1);
    if (y >= line.top + line.height)
        return {-1, true};
    if (line.header)
        return {};
    // The last line of a group may hold fewer icons than fit, so a cell past its rows is a miss.
    const std::size_t cell = m_mode == ListViewMode::Icon ? std::size_t(x / m_spacing.cx) : 0;
    if (cell >= line.rows.size())
        return {};
    return {line.rows[cell], false};
}

std::vector<ListModel::Header> ListModel::visibleHeaders() const
{
    layout();
    std::vector<Header> headers;
    if (m_lines.empty())
        return headers;
    for (std::size_t i = std::size_t(m_top); i < m_lines.size() && m_lines[i].top - origin() < m_viewHeight; ++i) {
        if (m_lines[i].header) {
            const int top = m_lines[i].top - origin();
            // Headers start at x = 0 whatever the horizontal scroll, and span the view or the
            // columns, whichever is wider.
            headers.push_back({m_lines[i].group, {0, top, std::max(m_viewWidth, columnWidth()), top + m_lines[i].height}});
        }
    }
    return headers;
}

std::vector<int> ListModel::visibleRows() const
{
    layout();
    std::vector<int> rows;
    if (m_lines.empty())
        return rows;
    // A line cut off by the view's bottom edge still counts, as only its top has to lie inside.
    // Header lines have no rows and add nothing.
    for (std::size_t i = std::size_t(m_top); i < m_lines.size() && m_lines[i].top - origin() < m_viewHeight; ++i)
        rows.insert(rows.end(), m_lines[i].rows.begin(), m_lines[i].rows.end());
    return rows;
}

std::vector<int> ListModel::displayOrder() const
{
    layout();
    std::vector<int> rows;
    rows.reserve(m_rows.size());
    for (const Line& line : m_lines)
        rows.insert(rows.end(), line.rows.begin(), line.rows.end());
    return rows;
}

// maxTopRow() rebuilds a stale layout first, so calling this before changed() would clamp against
// the old lines.
void ListModel::clampScroll() { m_top = std::clamp(m_top, 0, maxTopRow()); }

} // namespace platform
