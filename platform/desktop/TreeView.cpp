/*
 * Paints a TreeModel row by row and turns presses, the wheel and keys into calls on it. The model
 * holds the rows, the selection and the scroll position; the view adds colours, a font, pictures
 * and a scroll bar. Input handlers change the model, then call layout(), which gives the model the
 * view height and copies its scroll range and top row to the bar. During a change the model calls
 * back through functions set in the constructor, which lead to the virtual notices and to
 * labelWidth(). Callers can also change rows through model(), so onPaint() runs layout() again
 * before it draws.
 */
#include "desktop/TreeView.h"

#include "desktop/ImageList.h"
#include "desktop/ImageSurface.h"
#include "desktop/KeyCodes.h"
#include "desktop/SystemColors.h"
#include "desktop/WindowSurface.h"

#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

constexpr int WHEEL_NOTCH = 120;
constexpr int ROWS_PER_NOTCH = 3;
constexpr int BUTTON_SIZE = 9;
constexpr int BOLD = 700;
constexpr COLORREF LINE_COLOR = RGB(160, 160, 160);
constexpr COLORREF BUTTON_COLOR = RGB(128, 128, 128);

} // namespace

TreeView::TreeView(Window* parent)
    : Window(parent)
    , m_vertical(new QScrollBar(Qt::Vertical, &widget()))
    , m_background(systemColor(SystemColor::Window))
    , m_text(systemColor(SystemColor::WindowText))
    , m_measure(std::make_unique<ImageSurface>(1, 1))
{
    m_model.setExpandingNotice([this](TreeItem item, bool expand) { onItemExpanding(item, expand); });
    m_model.setSelectionNotice([this](TreeItem previous, TreeItem selected) { onSelectionChanged(previous, selected); });
    m_model.setLabelWidth([this](TreeItem item) { return labelWidth(item); });
    // The slot runs inside setRange() and setValue() too. m_syncing separates those calls, made by
    // layout(), from a user moving the bar; without it a value clamped by a shrinking range would
    // scroll the model before layout() had read its top row.
    QObject::connect(m_vertical, &QScrollBar::valueChanged, [this](int value) {
        if (!m_syncing && m_model.scrollTo(value))
            invalidate();
    });
    layout();
}

TreeView::~TreeView()
{
    // Items that go with the model must not call back into a tree half destroyed.
    m_model.setExpandingNotice({});
    m_model.setSelectionNotice({});
    // m_measure is declared after m_model and so destroyed before it; a label measured while the
    // model goes would use a dead surface.
    m_model.setLabelWidth({});
}

void TreeView::setImageList(const ImageList* images)
{
    // Only the pointer is kept, so the list must live until it is replaced here or the tree is
    // gone.
    m_images = images;
    invalidate();
}

void TreeView::setBackgroundColor(COLORREF color)
{
    m_background = color;
    invalidate();
}

void TreeView::setTextColor(COLORREF color)
{
    m_text = color;
    invalidate();
}

void TreeView::setFont(const Font& font)
{
    m_font = font;
    invalidate();
}

void TreeView::ensureVisible(TreeItem item)
{
    // The model needs the current view height to choose the scroll. Opening ancestors adds rows
    // and may move the top row, so the second layout() brings the bar's range and value up to
    // date.
    layout();
    m_model.ensureVisible(item);
    layout();
    invalidate();
}

void TreeView::onItemExpanding(TreeItem, bool) {}
void TreeView::onSelectionChanged(TreeItem, TreeItem) {}

bool TreeView::onClicked(const TreeHit& hit)
{
    if (hit.part == TreeHitPart::Button)
        m_model.toggle(hit.item);
    else if (hit.onItem())
        m_model.select(hit.item);
    // Depends on the item alone: a hit that names an item but neither its button, picture nor
    // label returns true although nothing changed.
    return hit.item != 0;
}

// Measures on a surface of its own, so it also works outside a paint. The 4 extra pixels are 2 on
// each side, matching the text offset in drawItem(): a text 50 wide gives a box 54 wide.
int TreeView::labelWidth(TreeItem item) const
{
    Font font = m_font;
    if (m_model.isBold(item))
        font.weight = BOLD;
    m_measure->setMappingMode(MappingMode::Pixel);
    m_measure->setFont(font);
    // Room for the selection box around the text.
    return m_measure->textWidth(m_model.text(item)) + 4;
}

void TreeView::onPaint(WindowSurface& dc)
{
    layout();
    dc.setMappingMode(MappingMode::Pixel);
    // The widget is marked opaque, so Qt clears nothing beforehand; this fill removes the previous
    // picture.
    dc.fillRect({0, 0, dc.width(), dc.height()}, m_background);
    const std::vector<TreeItem> rows = m_model.visibleItems();
    const int height = widget().height();
    for (int row = m_model.topRow(); row < int(rows.size()); ++row) {
        // A last row that fits only in part is still drawn. With a height of 100 and rows of 18,
        // tops 0 to 90 are drawn and 108 ends the loop.
        if (m_model.rowTop(row) >= height)
            break;
        drawItem(dc, rows[std::size_t(row)], row);
    }
}

void TreeView::drawItem(WindowSurface& dc, TreeItem item, int row)
{
    // Lines go first: the button fills its box with the background and so covers the joint beneath
    // it.
    drawLines(dc, item, row);
    drawButton(dc, item, row);
    drawPicture(dc, item, row);

    Font font = m_font;
    if (m_model.isBold(item))
        font.weight = BOLD;
    dc.setFont(font);
    const int top = m_model.rowTop(row);
    const int left = m_model.labelLeft(item);
    const RECT box {left, top + 1, left + labelWidth(item), top + m_model.rowHeight() - 1};
    const bool selected = m_model.selectedItem() == item;
    COLORREF text = m_text;
    if (selected) {
        // The selection stays visible without the focus, in the button colour and with the normal
        // text colour.
        const bool focused = hasFocus();
        dc.fillRect(box, focused ? systemColor(SystemColor::Highlight) : systemColor(SystemColor::ButtonFace));
        if (focused)
            text = systemColor(SystemColor::HighlightText);
    }
    dc.setTextColor(text);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.drawText({left + 2, box.top + 1}, m_model.text(item));
}

void TreeView::drawLines(WindowSurface& dc, TreeItem item, int row)
{
    // Lines run down the middle of each level's column. At an indent of 19, half is 9, so a level
    // 1 item has its line at 19 + 9 = 28.
    const int half = m_model.indent() / 2;
    const int top = m_model.rowTop(row);
    const int middle = top + m_model.rowHeight() / 2;
    const int bottom = top + m_model.rowHeight();
    dc.setPen({PenStyle::Dot, 1, LINE_COLOR});
    dc.setBackgroundMode(BackgroundMode::Transparent);
    const auto isLast = [this](TreeItem i) {
        const auto& siblings = m_model.children(m_model.parent(i));
        return !siblings.empty() && siblings.back() == i;
    };
    const auto isFirstAtRoot = [this](TreeItem i) {
        const auto& top = m_model.children(0);
        return m_model.parent(i) == 0 && !top.empty() && top.front() == i;
    };
    // The item's own joint.
    const int x = m_model.buttonLeft(item) + half;
    // The first top item has nothing above it and starts at the middle; a last child ends there.
    // Other items run the full row height, so the lines of neighbouring rows join.
    dc.moveTo({x, isFirstAtRoot(item) ? middle : top});
    dc.lineTo({x, isLast(item) ? middle : bottom});
    dc.moveTo({x, middle});
    dc.lineTo({m_model.pictureLeft(item), middle});
    // The lines of ancestors that have siblings still to come.
    for (TreeItem a = m_model.parent(item); a; a = m_model.parent(a)) {
        // A last child has no sibling further down, so its column stays empty beside its
        // descendants.
        if (isLast(a))
            continue;
        const int ax = m_model.buttonLeft(a) + half;
        dc.moveTo({ax, top});
        dc.lineTo({ax, bottom});
    }
}

void TreeView::drawButton(WindowSurface& dc, TreeItem item, int row)
{
    if (!m_model.hasButton(item))
        return;
    const int cx = m_model.buttonLeft(item) + m_model.indent() / 2;
    const int cy = m_model.rowTop(row) + m_model.rowHeight() / 2;
    // With an indent of 19 and rows of 18, a top item in the first row has its centre at 9, 9 and
    // its box from 5 to 14, which is BUTTON_SIZE across.
    const RECT box {cx - BUTTON_SIZE / 2, cy - BUTTON_SIZE / 2, cx + BUTTON_SIZE / 2 + 1, cy + BUTTON_SIZE / 2 + 1};
    dc.setPen({PenStyle::Solid, 1, BUTTON_COLOR});
    dc.setBrush({BrushStyle::Solid, m_background});
    dc.drawRectangle(box);
    dc.setPen({PenStyle::Solid, 1, RGB(0, 0, 0)});
    dc.moveTo({cx - 2, cy});
    dc.lineTo({cx + 3, cy});
    // The horizontal stroke alone is a minus; a closed item gets the vertical one as well and
    // shows a plus.
    if (!m_model.isExpanded(item)) {
        dc.moveTo({cx, cy - 2});
        dc.lineTo({cx, cy + 3});
    }
}

void TreeView::drawPicture(WindowSurface& dc, TreeItem item, int row)
{
    const int index = m_model.selectedItem() == item ? m_model.selectedImage(item) : m_model.image(item);
    if (!m_images)
        return;
    // Centred in the row: a picture 16 high in a row of 18 starts 1 pixel down.
    const int top = m_model.rowTop(row) + (m_model.rowHeight() - m_images->height()) / 2;
    m_images->draw(dc, index, {m_model.pictureLeft(item), top});
}

void TreeView::onSize(int, int) { layout(); }

void TreeView::onMouse(const MouseEvent& event)
{
    // Qt reports no button for moves, so they end here as well.
    if (event.button != MouseButton::Left)
        return;
    if (event.kind == MouseEvent::Kind::Down) {
        setFocus();
        onClicked(hitTest(event.point));
        layout();
        invalidate();
    } else if (event.kind == MouseEvent::Kind::DoubleClick) {
        const TreeHit hit = hitTest(event.point);
        // The first press of the pair has already selected the item through onClicked(), so the
        // double click only has to toggle it.
        if (hit.onItem())
            m_model.toggle(hit.item);
        layout();
        invalidate();
    }
}

bool TreeView::onMouseWheel(bool, int delta, POINT)
{
    // A positive delta, a turn away from the user, moves up: 120 gives 120 * 3 / 120 = 3 rows
    // less. scrollTo() clamps at both ends.
    if (m_model.scrollTo(m_model.topRow() - delta * ROWS_PER_NOTCH / WHEEL_NOTCH)) {
        layout();
        invalidate();
    }
    return true;
}

void TreeView::moveSelection(int rows)
{
    const std::vector<TreeItem> visible = m_model.visibleItems();
    if (visible.empty())
        return;
    const auto at = std::find(visible.begin(), visible.end(), m_model.selectedItem());
    // With no selection, or one hidden in a closed item, either direction goes to the first row.
    // Otherwise the step stops at the ends: from row 4 of 5, down stays at 4.
    const int row = at == visible.end() ? 0 : std::clamp(int(at - visible.begin()) + rows, 0, int(visible.size()) - 1);
    m_model.select(visible[std::size_t(row)]);
    ensureVisible(visible[std::size_t(row)]);
}

bool TreeView::onKey(const KeyEvent& event)
{
    if (event.kind != KeyEvent::Kind::Down)
        return false;
    const TreeItem selected = m_model.selectedItem();
    switch (event.key) {
    case KEY_UP:
        moveSelection(-1);
        break;
    case KEY_DOWN:
        moveSelection(1);
        break;
    case KEY_RIGHT:
        m_model.expand(selected);
        break;
    case KEY_LEFT:
        // Left closes an open item first and moves to the parent on the next press; a top item has
        // parent 0 and keeps the selection.
        if (m_model.isExpanded(selected))
            m_model.collapse(selected);
        else if (m_model.parent(selected))
            m_model.select(m_model.parent(selected));
        break;
    default:
        return false;
    }
    layout();
    invalidate();
    return true;
}

void TreeView::layout()
{
    const int width = widget().width();
    const int height = widget().height();
    const int barWidth = m_vertical->sizeHint().width();
    // Must come before the scroll range is read, as the range depends on how many rows fit.
    m_model.setViewHeight(height);
    const bool bar = m_model.maxTopRow() > 0;
    m_syncing = true;
    m_vertical->setVisible(bar);
    m_vertical->setGeometry(width - barWidth, 0, barWidth, height);
    m_vertical->setRange(0, m_model.maxTopRow());
    // A page is the number of whole rows that fit, 100 / 18 = 5, and at least 1 for a view lower
    // than one row.
    m_vertical->setPageStep(std::max(1, height / m_model.rowHeight()));
    m_vertical->setValue(m_model.topRow());
    m_syncing = false;
}

} // namespace platform
