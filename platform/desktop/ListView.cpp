/*
 * Shows a scrolling list on a Qt-backed window and turns mouse, wheel and key input into
 * selection, scrolling, drag starts and in-place label editing. Rows, selection and row geometry
 * live in m_model; a change goes there first, then changed() refits the scroll bars through
 * layout() and repaints, or invalidate() alone runs where no sizes move. Model rectangles start at
 * zero below the column header, so painting and editor placement add headerHeight() and hit
 * testing subtracts it. While a QLineEdit is open, m_editRow names its item, and inserts, deletes
 * and sorts renumber it. Subclasses take part through the virtual on... methods.
 */
#include "desktop/ListView.h"

#include "desktop/ImageList.h"
#include "desktop/KeyCodes.h"
#include "desktop/QtText.h"
#include "desktop/SystemColors.h"
#include "desktop/WindowSurface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

constexpr int WHEEL_NOTCH = 120;
constexpr int ROWS_PER_NOTCH = 3;
constexpr int DEFAULT_ROW_HEIGHT = 16;
// Relies on the function key codes being consecutive.
constexpr UINT KEY_F2 = KEY_F1 + 1;
constexpr int MARGIN = 2;
constexpr int TEXT_GAP = 4;

RECT Offset(RECT r, int dy) { return {r.left, r.top + dy, r.right, r.bottom + dy}; }

} // namespace

// m_textBackground is initialised from m_background, which works because the class declares
// m_background first. The row height is not measured here: during construction a virtual call
// would not reach a subclass's onMeasureRow, so rowHeight() does it on first use.
ListView::ListView(Window* parent)
    : Window(parent)
    , m_vertical(new QScrollBar(Qt::Vertical, &widget()))
    , m_horizontal(new QScrollBar(Qt::Horizontal, &widget()))
    , m_background(systemColor(SystemColor::Window))
    , m_text(systemColor(SystemColor::WindowText))
    , m_textBackground(m_background)
{
    // layout() also moves the bars, and m_syncing keeps those programmatic changes from coming
    // back as scrolling by the user. The repaint is skipped when the model reports no movement.
    QObject::connect(m_vertical, &QScrollBar::valueChanged, [this](int value) {
        if (!m_syncing && m_model.scrollTo(value))
            invalidate();
    });
    QObject::connect(m_horizontal, &QScrollBar::valueChanged, [this](int value) {
        if (!m_syncing && m_model.scrollHorizontallyTo(value, clientWidth()))
            invalidate();
    });
    layout();
}

ListView::~ListView() = default;

int ListView::rowHeight()
{
    if (!m_measured) {
        // Set before the virtual call, so an onMeasureRow that itself asks for rowHeight() gets
        // the model's current value instead of recursing without end.
        m_measured = true;
        m_model.setRowHeight(onMeasureRow());
        // The number of rows that fit depends on the height just stored, so the bars are worked
        // out again.
        layout();
    }
    return m_model.rowHeight();
}

// For changes that can alter the number of lines, their size or the scroll position. Layout comes
// first so that the repaint sees the new view size and offsets.
void ListView::changed()
{
    layout();
    invalidate();
}

int ListView::insertRow(int index, std::unique_ptr<ListItemData> data)
{
    // Measured before the row goes in, so that the layout done by inserted() already counts with
    // the real height.
    rowHeight();
    return inserted(m_model.insertRow(index, std::move(data)));
}

int ListView::insertItem(int index, std::u16string text, int image, std::unique_ptr<ListItemData> data)
{
    rowHeight();
    return inserted(m_model.insertItem(index, std::move(text), image, std::move(data)));
}

// Takes the row the model reports, which is where the item ended up, rather than the index the
// caller asked for. With row 3 being edited, an insert at 3 or above moves the edit to row 4; an
// insert at 5 leaves it alone.
int ListView::inserted(int row)
{
    changed();
    // A label edit in progress follows its item.
    if (m_editor && row <= m_editRow) {
        ++m_editRow;
        placeEditor();
    }
    return row;
}

bool ListView::deleteRow(int row)
{
    // The edit is cancelled while the row still exists, so onEndLabelEdit can still look the item
    // up under the number it receives.
    if (row == m_editRow)
        endLabelEdit(false);
    if (!m_model.deleteRow(row))
        return false;
    changed();
    // Rows below the deleted one move up: with row 4 being edited, deleting row 2 makes it row 3.
    // The editor is placed after changed(), because the layout may have altered the scroll
    // position.
    if (m_editor && row < m_editRow) {
        --m_editRow;
        placeEditor();
    }
    return true;
}

void ListView::deleteAllRows()
{
    // Cancelled first, so that the handler is told of a row that is still in the model.
    endLabelEdit(false);
    m_model.deleteAllRows();
    changed();
}

bool ListView::setItemText(int row, std::u16string text)
{
    const bool done = m_model.setText(row, std::move(text));
    invalidate();
    return done;
}

bool ListView::setItemImage(int row, int image)
{
    const bool done = m_model.setImage(row, image);
    invalidate();
    return done;
}

bool ListView::setItemParam(int row, LPARAM param) { return m_model.setParam(row, param); }

bool ListView::setItemData(int row, std::unique_ptr<ListItemData> data)
{
    const bool done = m_model.setData(row, std::move(data));
    invalidate();
    return done;
}

bool ListView::setSubItemText(int row, int column, std::u16string text)
{
    const bool done = m_model.setSubText(row, column, std::move(text));
    invalidate();
    return done;
}

void ListView::setSelected(int row, bool selected)
{
    m_model.setSelected(row, selected);
    invalidate();
}

void ListView::setFocusRow(int row)
{
    m_model.setFocusRow(row);
    invalidate();
}

void ListView::setSelectionMark(int row) { m_model.setSelectionMark(row); }

void ListView::sortRows(const ListModel::Compare& compare) { sorted(m_model.sort(compare)); }

void ListView::sortItems(const ListModel::RowCompare& compare) { sorted(m_model.sortRows(compare)); }

// order lists the former row numbers in their new sequence, so the index at which a number is
// found is its new row. With order {2, 0, 1} and row 0 being edited, the edit moves to row 1. The
// item is scrolled into view before the editor is placed, since its rectangle depends on the
// scroll position.
void ListView::sorted(const std::vector<int>& order)
{
    changed();
    if (!m_editor)
        return;
    const auto at = std::find(order.begin(), order.end(), m_editRow);
    m_editRow = at == order.end() ? -1 : int(at - order.begin());
    ensureVisible(m_editRow);
    placeEditor();
}

bool ListView::ensureVisible(int row)
{
    rowHeight();
    layout(); // a hidden widget hears of its size only when it is shown
    if (!m_model.ensureVisible(row))
        return false;
    // The model has scrolled, and the layout inside changed() carries the new position over to the
    // scroll bars.
    changed();
    return true;
}

bool ListView::scrollRows(int rows)
{
    layout();
    if (!m_model.scrollBy(rows))
        return false;
    changed();
    return true;
}

// Takes a point in window pixels. A point on the column header yields a default ListHit; below it
// the header is taken off, so with a 22 pixel header y = 30 is looked up in the model as 8.
ListHit ListView::hitTest(POINT point)
{
    rowHeight();
    if (point.y < headerHeight())
        return {};
    return m_model.hitTest({point.x, point.y - headerHeight()});
}

void ListView::setSingleSelection(bool single)
{
    m_model.setSingleSelection(single);
    invalidate();
}

void ListView::setSortedByText(bool sorted) { m_model.setSortedByText(sorted); }

void ListView::setViewMode(ListViewMode mode)
{
    // The editor was placed for the old view, so the edit is cancelled rather than carried over.
    endLabelEdit(false);
    m_model.setViewMode(mode);
    changed();
}

void ListView::setIconSpacing(int width, int height)
{
    m_model.setIconSpacing(width, height);
    changed();
}

void ListView::setSmallImages(const ImageList* images)
{
    m_small = images;
    invalidate();
}

void ListView::setNormalImages(const ImageList* images)
{
    m_normal = images;
    invalidate();
}

void ListView::setColumnWidth(int pixels)
{
    m_model.setColumnWidth(pixels);
    changed();
}

int ListView::insertColumn(int index, std::u16string title, int width)
{
    const int column = m_model.insertColumn(index, std::move(title), width);
    changed();
    return column;
}

void ListView::deleteAllColumns()
{
    m_model.deleteAllColumns();
    changed();
}

void ListView::setColumnHeaderVisible(bool visible)
{
    m_columnHeader = visible;
    changed();
}

void ListView::addGroup(int id, std::u16string header)
{
    m_model.addGroup(id, std::move(header));
    changed();
}

void ListView::removeAllGroups()
{
    m_model.removeAllGroups();
    changed();
}

bool ListView::setItemGroup(int row, int group)
{
    const bool done = m_model.setGroup(row, group);
    // A full layout, not just a repaint, because moving an item between groups can change which
    // lines are shown and where.
    changed();
    return done;
}

void ListView::setGroupView(bool on)
{
    m_model.setGroupView(on);
    changed();
}

bool ListView::editLabel(int row)
{
    endLabelEdit(false);
    // The range test comes first, so onBeginLabelEdit is not asked about a row that does not
    // exist.
    if (row < 0 || row >= m_model.rowCount() || !onBeginLabelEdit(row))
        return false;
    // Scrolling has to be finished before placeEditor() reads the row's rectangle.
    ensureVisible(row);
    m_editRow = row;
    m_editor = new QLineEdit(toQString(m_model.text(row)), &widget());
    placeEditor();
    // Qt emits editingFinished on Enter and also when the editor loses the focus, so clicking
    // elsewhere accepts the text. Esc takes another way, through onKey().
    QObject::connect(m_editor, &QLineEdit::editingFinished, [this] { endLabelEdit(true); });
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
    return true;
}

// Puts the editor over the item's text; m_editor must not be null. In the icon view it goes below
// the image and takes the cell's full width.
void ListView::placeEditor()
{
    const RECT r = Offset(m_model.rowRect(m_editRow), headerHeight());
    const int lineHeight = widget().fontMetrics().height() + 2 * MARGIN;
    if (m_model.viewMode() == ListViewMode::Icon) {
        const int imageHeight = m_normal ? m_normal->height() + MARGIN : 0;
        m_editor->setGeometry(r.left, r.top + MARGIN + imageHeight, r.right - r.left, lineHeight);
        return;
    }
    const int left = r.left + MARGIN + (m_small ? m_small->width() + TEXT_GAP : 0);
    // The editor reaches to the end of the first column but keeps at least one pixel. With r.left
    // 0 and 16 pixel images, left is 2 + 16 + 4 = 22: a 100 pixel column gives a width of 78, a 10
    // pixel column gives right = 23 and a width of 1.
    const int right = r.left + std::max(m_model.columnWidth(0), left - r.left + 1);
    m_editor->setGeometry(left, r.top, right - left, std::max<int>(r.bottom - r.top, lineHeight));
}

std::u16string ListView::editText() const { return m_editor ? m_editor->text().toStdU16String() : std::u16string(); }

void ListView::endLabelEdit(bool accept)
{
    if (!m_editor)
        return;
    // Both members are cleared before anything else happens. Moving the focus or hiding the editor
    // can then not end the same edit twice, and the handler called last may start a new edit
    // straight away.
    QLineEdit* editor = std::exchange(m_editor, nullptr);
    const int row = std::exchange(m_editRow, -1);
    const std::optional<std::u16string> text = accept ? std::optional(editor->text().toStdU16String()) : std::nullopt;
    // Taking the focus away below would otherwise emit editingFinished and run the accepting
    // handler again.
    QObject::disconnect(editor, nullptr, nullptr, nullptr);
    // The list takes the focus back only from its own editor; when the edit ended because another
    // widget took the focus, it stays there.
    if (editor->hasFocus())
        setFocus();
    editor->hide();
    // Deletion waits for the event loop, since this call may come from inside one of the editor's
    // own signals.
    editor->deleteLater();
    invalidate();
    onEndLabelEdit(row, text);
}

// isVisibleTo() tells whether the bar would show once the window does, so the width is also right
// while the window is still hidden.
int ListView::clientWidth() const { return widget().width() - (m_vertical->isVisibleTo(&widget()) ? m_vertical->sizeHint().width() : 0); }

int ListView::clientHeight() const
{
    return widget().height() - headerHeight()
        - (m_horizontal->isVisibleTo(&widget()) ? m_horizontal->sizeHint().height() : 0);
}

void ListView::setBackgroundColor(COLORREF color)
{
    m_background = color;
    invalidate();
}

// The tallest of the default, the text and the small image wins. A 15 pixel font and 16 pixel
// images give max(16, 17, 18) = 18.
int ListView::onMeasureRow()
{
    const int text = widget().fontMetrics().height() + MARGIN;
    const int image = m_small ? m_small->height() + MARGIN : 0;
    return std::max({DEFAULT_ROW_HEIGHT, text, image});
}

void ListView::onDrawRow(Surface& dc, const RECT& rect, int row, bool selected) { drawItem(dc, rect, row, selected); }

void ListView::onClicked(const ListHit&) {}
void ListView::onDoubleClicked(const ListHit&) {}
void ListView::onRightClicked(const ListHit&, POINT) {}
bool ListView::onKeyDown(UINT) { return false; }
void ListView::onBeginDrag(int, POINT) {}
void ListView::onColumnClick(int) {}
bool ListView::onBeginLabelEdit(int) { return true; }
void ListView::onEndLabelEdit(int, const std::optional<std::u16string>&) {}

void ListView::drawItem(Surface& dc, const RECT& rect, int row, bool selected)
{
    const QFontMetrics metrics = widget().fontMetrics();
    const COLORREF text = selected ? systemColor(SystemColor::HighlightText) : m_text;
    const COLORREF back = selected ? systemColor(SystemColor::Highlight) : m_textBackground;
    dc.setTextColor(text);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    const std::u16string& label = m_model.text(row);
    if (m_model.viewMode() == ListViewMode::Icon) {
        const int width = rect.right - rect.left;
        int top = rect.top + MARGIN;
        if (m_normal) {
            // Centred in the cell: a 32 pixel image in a 75 pixel cell starts (75 - 32) / 2 = 21
            // pixels in.
            m_normal->draw(dc, m_model.image(row), {rect.left + (width - m_normal->width()) / 2, top});
            top += m_normal->height() + MARGIN;
        }
        // The text is shortened before it is measured, so that the centring and the fill behind it
        // fit what is really drawn. The lower limit of 1 keeps the width positive in very narrow
        // cells.
        const QString shown = metrics.elidedText(toQString(label), Qt::ElideRight, std::max(width - 2 * MARGIN, 1));
        const int textWidth = metrics.horizontalAdvance(shown);
        const int left = rect.left + (width - textWidth) / 2;
        dc.fillRect({left - 1, top, left + textWidth + 1, top + metrics.height()}, back);
        dc.drawText({left, top}, shown.toStdU16String());
        return;
    }
    int left = rect.left + MARGIN;
    const int height = rect.bottom - rect.top;
    if (m_small) {
        m_small->draw(dc, m_model.image(row), {left, rect.top + (height - m_small->height()) / 2});
        left += m_small->width() + TEXT_GAP;
    }
    const int textTop = rect.top + (height - metrics.height()) / 2;
    int columnLeft = rect.left;
    // Runs at least once, so a list without report columns still draws its item text as column 0.
    for (int column = 0; column < std::max(m_model.columnCount(), 1); ++column) {
        const int columnRight = columnLeft + m_model.columnWidth(column);
        // Column 0 starts after the image, the others 4 pixels into their column. With a 16 pixel
        // image and a 100 pixel first column at 0, the text starts at 22 and may take 100 - 22 - 2
        // = 76 pixels.
        const int from = column == 0 ? left : columnLeft + 2 * MARGIN;
        const QString shown = metrics.elidedText(toQString(m_model.subText(row, column)), Qt::ElideRight,
            std::max(columnRight - from - MARGIN, 1));
        if (column == 0)
            dc.fillRect({from - 1, textTop, from + metrics.horizontalAdvance(shown) + 1, textTop + metrics.height()}, back);
        // The selection covers the first column's text alone; the other columns keep the normal
        // text colour because they get no highlight behind them.
        dc.setTextColor(column == 0 ? text : m_text);
        dc.drawText({from, textTop}, shown.toStdU16String());
        columnLeft = columnRight;
    }
}

// The row height is settled before any rectangle is read. The column header is painted last, so it
// covers whatever was drawn in its strip.
void ListView::onPaint(WindowSurface& dc)
{
    rowHeight();
    dc.setMappingMode(MappingMode::Pixel);
    dc.fillRect({0, 0, dc.width(), dc.height()}, m_background);
    const int top = headerHeight();
    for (int row : m_model.visibleRows()) {
        onDrawRow(dc, Offset(m_model.rowRect(row), top), row, m_model.isSelected(row));
    }
    paintGroupHeaders(dc);
    paintColumnHeader(dc);
}

void ListView::paintGroupHeaders(Surface& dc)
{
    const QFontMetrics metrics = widget().fontMetrics();
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextColor(m_text);
    for (const ListModel::Header& header : m_model.visibleHeaders()) {
        const RECT r = Offset(header.rect, headerHeight());
        const int textTop = r.top + (r.bottom - r.top - metrics.height()) / 2;
        const std::u16string title = m_model.groupHeader(header.group);
        dc.drawText({r.left + 2 * MARGIN, textTop}, title);
        const int lineLeft = r.left + 4 * MARGIN + metrics.horizontalAdvance(toQString(title));
        const int lineY = r.top + (r.bottom - r.top) / 2;
        dc.fillRect({lineLeft, lineY, std::max(lineLeft, clientWidth() - 2 * MARGIN), lineY + 1}, systemColor(SystemColor::Shadow));
    }
}

void ListView::paintColumnHeader(Surface& dc)
{
    if (headerHeight() == 0)
        return;
    const QFontMetrics metrics = widget().fontMetrics();
    dc.fillRect({0, 0, dc.width(), headerHeight()}, systemColor(SystemColor::ButtonFace));
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextColor(m_text);
    // Starts left of the window by the scrolled distance, so titles stay above their columns.
    // Scrolled by 30, columns of 100 and 50 pixels cover -30 to 70 and 70 to 120.
    int left = -m_model.horizontalOffset();
    for (int column = 0; column < m_model.columnCount(); ++column) {
        const int right = left + m_model.columnWidth(column);
        dc.drawText({left + 2 * MARGIN, (headerHeight() - metrics.height()) / 2}, m_model.columnTitle(column));
        dc.fillRect({right - 1, 0, right, headerHeight()}, systemColor(SystemColor::Shadow));
        left = right;
    }
    dc.fillRect({0, headerHeight() - 1, dc.width(), headerHeight()}, systemColor(SystemColor::Shadow));
}

void ListView::onSize(int, int) { layout(); }

void ListView::onMouse(const MouseEvent& event)
{
    if (event.point.y < headerHeight()) {
        if (event.button == MouseButton::Left && event.kind == MouseEvent::Kind::Up) {
            const int column = m_model.columnAt(event.point.x);
            if (column >= 0)
                onColumnClick(column);
        }
        return;
    }
    if (event.button == MouseButton::Right) {
        const ListHit hit = hitTest(event.point);
        if (event.kind == MouseEvent::Kind::Up) {
            onRightClicked(hit, event.point);
            return;
        }
        // A right press on a selected row keeps the whole selection, so a menu opened on release
        // can apply to it. Otherwise the model gets a plain click, with row -1 when no item was
        // hit.
        if (hit.row < 0 || !m_model.isSelected(hit.row))
            m_model.click(hit.row, false, false);
        setFocus();
        invalidate();
        return;
    }
    // A double click counts as a press too, so its release still leads to onClicked after
    // onDoubleClicked.
    if (event.button == MouseButton::Left && event.kind != MouseEvent::Kind::Up) {
        m_leftDown = true;
        const ListHit hit = hitTest(event.point);
        m_pressRow = hit.row;
        m_pressPoint = event.point;
        // A plain press on a selected row keeps the selection, so that it can be dragged.
        m_pressPending = hit.row >= 0 && m_model.isSelected(hit.row) && !event.control && !event.shift;
        // A pending press leaves the selection untouched; the release below applies the click, or
        // a drag start drops it.
        if (!m_pressPending)
            m_model.click(hit.row, event.control, event.shift);
        setFocus();
        invalidate();
        if (event.kind == MouseEvent::Kind::DoubleClick)
            onDoubleClicked(hit);
        return;
    }
    if (event.button == MouseButton::Left && event.kind == MouseEvent::Kind::Up) {
        // Ignores a release whose press is no longer tracked, as after a drag has started.
        if (!m_leftDown)
            return;
        m_leftDown = false;
        if (m_pressPending)
            m_model.click(m_pressRow, false, false);
        m_pressPending = false;
        m_pressRow = -1;
        invalidate();
        onClicked(hitTest(event.point));
        return;
    }
    if (event.kind != MouseEvent::Kind::Move || !m_leftDown || m_pressRow < 0)
        return;
    // Horizontal and vertical travel are added up, so 3 across and 8 down count as 11.
    const int distance = std::abs(event.point.x - m_pressPoint.x) + std::abs(event.point.y - m_pressPoint.y);
    if (distance < QApplication::startDragDistance())
        return;
    // The row is copied and the press forgotten before the handler runs. The release that follows
    // then finds m_leftDown false, so the drag neither reports a click nor reduces the selection.
    const int row = m_pressRow;
    m_leftDown = false;
    m_pressPending = false;
    m_pressRow = -1;
    onBeginDrag(row, m_pressPoint);
}

bool ListView::onMouseWheel(bool, int delta, POINT)
{
    // The sign is turned because a positive delta means rolling up: 120 gives -3 rows. Multiplying
    // before dividing lets part of a notch count, so 40 gives -1.
    scrollRows(-delta * ROWS_PER_NOTCH / WHEEL_NOTCH);
    return true;
}

bool ListView::onKey(const KeyEvent& event)
{
    if (event.kind != KeyEvent::Kind::Down)
        return false;
    if (m_editor) {
        // The editor passes on what it does not use; Esc cancels.
        if (event.key == KEY_ESCAPE)
            endLabelEdit(false);
        return event.key == KEY_ESCAPE;
    }
    if (onKeyDown(event.key))
        return true;
    if (event.key == KEY_F2 && m_labelEditing) {
        // Without a focused row the first selected one is edited; editLabel() refuses -1, and the
        // key is then reported as unused.
        const int row = m_model.focusRow() >= 0 ? m_model.focusRow() : m_model.firstSelected();
        return editLabel(row);
    }
    return moveFocus(event.key);
}

// Works on positions in display order, not on row numbers, since the two can differ. With order
// {4, 1, 3} and row 1 focused, Down goes from position 1 to 2 and selects row 3. Out of range
// positions are clamped: in an icon view of 10 items, 4 to a line, Down from position 8 gives 12
// and lands on 9.
bool ListView::moveFocus(UINT key)
{
    const std::vector<int> order = m_model.displayOrder();
    const int count = int(order.size());
    if (count == 0)
        return false;
    const bool icons = m_model.viewMode() == ListViewMode::Icon;
    const int line = m_model.itemsPerLine();
    const int page = m_model.pageRows() * line;
    // Positions in the order the items are shown.
    const int row = m_model.focusRow() >= 0 ? m_model.focusRow() : m_model.firstSelected();
    const auto at = std::find(order.begin(), order.end(), row);
    const int from = at == order.end() ? -1 : int(at - order.begin());
    int to = from;
    switch (key) {
    case KEY_UP: to = from - line; break;
    // With no current row from is -1, and adding a whole line would skip past the first item in
    // the icon view.
    case KEY_DOWN: to = from < 0 ? 0 : from + line; break;
    case KEY_LEFT: to = icons ? from - 1 : from; break;
    case KEY_RIGHT: to = icons ? from + 1 : from; break;
    case KEY_HOME: to = 0; break;
    case KEY_END: to = count - 1; break;
    case KEY_PRIOR: to = from - page; break;
    case KEY_NEXT: to = from + page; break;
    default: return false;
    }
    const int target = order[std::size_t(std::clamp(to, 0, count - 1))];
    m_model.click(target, false, false);
    ensureVisible(target);
    invalidate();
    return true;
}

int ListView::headerHeight() const
{
    return m_columnHeader && m_model.viewMode() == ListViewMode::Details ? COLUMN_HEADER_HEIGHT : 0;
}

// Decides which bars show, gives the model its final view size and then copies the model's scroll
// state into the bars. The bars depend on each other: in a 210 pixel window with 16 pixel bars, a
// vertical bar leaves 194, which is below HORIZONTAL_BAR_LIMIT and so allows a horizontal bar.
void ListView::layout()
{
    const int width = widget().width();
    const int height = widget().height() - headerHeight();
    const int barWidth = m_vertical->sizeHint().width();
    const int barHeight = m_horizontal->sizeHint().height();
    const bool icons = m_model.viewMode() == ListViewMode::Icon;
    // The vertical bar first, from the height left when a horizontal bar would show too.
    const auto needsVertical = [&](int viewWidth, int viewHeight) {
        // Each trial leaves its size in the model, which is why the final size is set again once
        // both bars are decided.
        m_model.setViewWidth(viewWidth);
        m_model.setViewHeight(viewHeight);
        return m_model.lineCount() > 0 && m_model.maxTopRow() > 0;
    };
    bool vertical = needsVertical(width, height);
    int clientW = width - (vertical ? barWidth : 0);
    const bool horizontal = !icons && clientW <= HORIZONTAL_BAR_LIMIT && m_model.columnWidth() > clientW;
    // The horizontal bar takes height, which may make the vertical one necessary after all. That
    // narrows the client further, so the test for the horizontal bar still holds and needs no
    // repeat.
    if (horizontal && !vertical) {
        vertical = needsVertical(width, height - barHeight);
        clientW = width - (vertical ? barWidth : 0);
    }
    const int clientH = height - (horizontal ? barHeight : 0);
    m_model.setViewWidth(clientW);
    m_model.setViewHeight(clientH);
    // Applies the current offset again, so that the model can fit it to the new width.
    m_model.scrollHorizontallyTo(m_model.horizontalOffset(), clientW);

    // Changing a bar's range or value can emit valueChanged; until the flag is cleared the
    // handlers from the constructor ignore it.
    m_syncing = true;
    m_vertical->setVisible(vertical);
    m_horizontal->setVisible(horizontal);
    m_vertical->setGeometry(width - barWidth, headerHeight(), barWidth, clientH);
    // height already excludes the header, so it is added back: a 300 pixel window with a 22 pixel
    // header and a 16 pixel bar gives 22 + 278 - 16 = 284.
    m_horizontal->setGeometry(0, headerHeight() + height - barHeight, clientW, barHeight);
    // The range goes in before the value, because Qt clamps a value to the range in force at that
    // moment.
    m_vertical->setRange(0, m_model.maxTopRow());
    m_vertical->setPageStep(m_model.pageRows());
    m_vertical->setValue(m_model.topRow());
    m_horizontal->setRange(0, std::max(m_model.columnWidth() - clientW, 0));
    m_horizontal->setPageStep(std::max(clientW, 1));
    m_horizontal->setValue(m_model.horizontalOffset());
    m_syncing = false;
}

} // namespace platform
