#include "desktop/ListView.h"

#include "desktop/SystemColors.h"
#include "desktop/WindowSurface.h"

#include <QApplication>
#include <QScrollBar>
#include <QWidget>

#include <cstdlib>

namespace platform {

namespace {

constexpr int WHEEL_NOTCH = 120;
constexpr int ROWS_PER_NOTCH = 3;
constexpr int DEFAULT_ROW_HEIGHT = 16;

} // namespace

ListView::ListView(Window* parent)
    : Window(parent)
    , m_vertical(new QScrollBar(Qt::Vertical, &widget()))
    , m_horizontal(new QScrollBar(Qt::Horizontal, &widget()))
    , m_background(systemColor(SystemColor::Window))
    , m_text(systemColor(SystemColor::WindowText))
    , m_textBackground(m_background)
{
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
        m_measured = true;
        m_model.setRowHeight(onMeasureRow());
        layout();
    }
    return m_model.rowHeight();
}

int ListView::insertRow(int index, std::unique_ptr<ListItemData> data)
{
    rowHeight();
    const int row = m_model.insertRow(index, std::move(data));
    layout();
    invalidate();
    return row;
}

bool ListView::deleteRow(int row)
{
    if (!m_model.deleteRow(row))
        return false;
    layout();
    invalidate();
    return true;
}

void ListView::deleteAllRows()
{
    m_model.deleteAllRows();
    layout();
    invalidate();
}

void ListView::setSelected(int row, bool selected)
{
    m_model.setSelected(row, selected);
    invalidate();
}

void ListView::sortRows(const ListModel::Compare& compare)
{
    m_model.sort(compare);
    invalidate();
}

bool ListView::ensureVisible(int row)
{
    rowHeight();
    layout(); // a hidden widget hears of its size only when it is shown
    if (!m_model.ensureVisible(row))
        return false;
    layout();
    invalidate();
    return true;
}

bool ListView::scrollRows(int rows)
{
    layout();
    if (!m_model.scrollBy(rows))
        return false;
    layout();
    invalidate();
    return true;
}

void ListView::setColumnWidth(int pixels)
{
    m_model.setColumnWidth(pixels);
    layout();
    invalidate();
}

ListHit ListView::hitTest(POINT point)
{
    rowHeight();
    return m_model.hitTest(point);
}

int ListView::clientWidth() const { return widget().width() - (m_vertical->isVisibleTo(&widget()) ? m_vertical->sizeHint().width() : 0); }

int ListView::clientHeight() const
{
    return widget().height() - (m_horizontal->isVisibleTo(&widget()) ? m_horizontal->sizeHint().height() : 0);
}

void ListView::setBackgroundColor(COLORREF color)
{
    m_background = color;
    invalidate();
}

int ListView::onMeasureRow() { return DEFAULT_ROW_HEIGHT; }
void ListView::onDrawRow(Surface&, const RECT&, int, bool) {}
void ListView::onClicked(const ListHit&) {}
bool ListView::onKeyDown(UINT) { return false; }
void ListView::onBeginDrag(int, POINT) {}

void ListView::onPaint(WindowSurface& dc)
{
    rowHeight();
    dc.setMappingMode(MappingMode::Pixel);
    dc.fillRect({0, 0, dc.width(), dc.height()}, m_background);
    const int height = clientHeight();
    for (int row = m_model.topRow(); row < m_model.rowCount(); ++row) {
        const RECT rect = m_model.rowRect(row);
        if (rect.top >= height)
            break;
        onDrawRow(dc, rect, row, m_model.isSelected(row));
    }
}

void ListView::onSize(int, int) { layout(); }

void ListView::onMouse(const MouseEvent& event)
{
    if (event.button == MouseButton::Left && event.kind != MouseEvent::Kind::Up) {
        m_leftDown = true;
        const ListHit hit = hitTest(event.point);
        m_pressRow = hit.row;
        m_pressPoint = event.point;
        // A plain press on a selected row keeps the selection, so that it can be dragged.
        m_pressPending = hit.row >= 0 && m_model.isSelected(hit.row) && !event.control && !event.shift;
        if (!m_pressPending)
            m_model.click(hit.row, event.control, event.shift);
        setFocus();
        invalidate();
        return;
    }
    if (event.button == MouseButton::Left && event.kind == MouseEvent::Kind::Up) {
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
    const int distance = std::abs(event.point.x - m_pressPoint.x) + std::abs(event.point.y - m_pressPoint.y);
    if (distance < QApplication::startDragDistance())
        return;
    const int row = m_pressRow;
    m_leftDown = false;
    m_pressPending = false;
    m_pressRow = -1;
    onBeginDrag(row, m_pressPoint);
}

bool ListView::onMouseWheel(bool, int delta, POINT)
{
    scrollRows(-delta * ROWS_PER_NOTCH / WHEEL_NOTCH);
    return true;
}

bool ListView::onKey(const KeyEvent& event)
{
    if (event.kind != KeyEvent::Kind::Down)
        return false;
    return onKeyDown(event.key);
}

void ListView::layout()
{
    const int width = widget().width();
    const int height = widget().height();
    const int barWidth = m_vertical->sizeHint().width();
    const int barHeight = m_horizontal->sizeHint().height();
    const int rowHeight = m_model.rowHeight();
    // The vertical bar first, from the height left when a horizontal bar would show too.
    const auto needsVertical = [&](int viewHeight) { return m_model.rowCount() * (long long)rowHeight > viewHeight; };
    bool vertical = needsVertical(height);
    int clientW = width - (vertical ? barWidth : 0);
    const bool horizontal = clientW <= HORIZONTAL_BAR_LIMIT && m_model.columnWidth() > clientW;
    if (horizontal && !vertical) {
        vertical = needsVertical(height - barHeight);
        clientW = width - (vertical ? barWidth : 0);
    }
    const int clientH = height - (horizontal ? barHeight : 0);
    m_model.setViewHeight(clientH);
    m_model.scrollHorizontallyTo(m_model.horizontalOffset(), clientW);

    m_syncing = true;
    m_vertical->setVisible(vertical);
    m_horizontal->setVisible(horizontal);
    m_vertical->setGeometry(width - barWidth, 0, barWidth, clientH);
    m_horizontal->setGeometry(0, height - barHeight, clientW, barHeight);
    m_vertical->setRange(0, m_model.maxTopRow());
    m_vertical->setPageStep(m_model.pageRows());
    m_vertical->setValue(m_model.topRow());
    m_horizontal->setRange(0, std::max(m_model.columnWidth() - clientW, 0));
    m_horizontal->setPageStep(std::max(clientW, 1));
    m_horizontal->setValue(m_model.horizontalOffset());
    m_syncing = false;
}

} // namespace platform
