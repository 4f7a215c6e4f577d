/*
 * Draws two colour pickers and passes mouse presses to their models. Painting and hit testing both
 * go through the model with the widget's current size, so what is drawn and what is clicked agree
 * after a resize. A press changes the model first, then asks for a repaint, then calls the clicked
 * callback; setColor does the same without the callback.
 */
#include "desktop/ColorPickers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace platform {

namespace {

constexpr int ARROW_WIDTH = 8;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPolygonF Hexagon(const HexagonColorModel::Cell& cell)
{
    QPolygonF points;
    for (int corner = 0; corner < 6; ++corner) {
        // Corners lie at 30, 90, 150 degrees and so on, so the hexagon stands on a point and has
        // vertical sides. With a radius of 10 the first corner is 8.66 right of and 5 below the
        // centre, the second 10 straight below it.
        const double angle = (60.0 * corner + 30.0) * 3.14159265358979323846 / 180.0;
        points << QPointF(cell.x + cell.radius * std::cos(angle), cell.y + cell.radius * std::sin(angle));
    }
    return points;
}

// The cell's x and y are its centre, so the rectangle starts half a width to the left and one
// radius above.
QRectF GreyRect(const HexagonColorModel::Cell& cell)
{
    return {cell.x - cell.width / 2, cell.y - cell.radius, cell.width, 2 * cell.radius};
}

} // namespace

HexagonColorPicker::HexagonColorPicker(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(120, 110);
}

void HexagonColorPicker::setColor(COLORREF color)
{
    m_model.setColor(color);
    update();
}

void HexagonColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const auto colors = colorPalette();
    // The palette lists the hexagon cells first and the grey cells after them, so the index alone
    // decides the shape.
    for (int i = 0; i < COLOR_PALETTE_SIZE; ++i) {
        const auto cell = HexagonColorModel::cellGeometry(i, width(), height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(colors[std::size_t(i)]));
        if (i < HexagonColorModel::HEXAGON_CELLS)
            painter.drawPolygon(Hexagon(cell));
        else
            painter.drawRect(GreyRect(cell));
    }
    // The outline is drawn after all the cells; drawn with its own cell, it would be partly
    // covered by the neighbours that follow.
    const int selected = m_model.selectedCell();
    if (selected < 0)
        return;
    const auto cell = HexagonColorModel::cellGeometry(selected, width(), height());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 2));
    if (selected < HexagonColorModel::HEXAGON_CELLS)
        painter.drawPolygon(Hexagon(cell));
    else
        painter.drawRect(GreyRect(cell));
}

void HexagonColorPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // A press that the model does not take neither repaints nor calls back.
    if (!m_model.click({at.x(), at.y()}, width(), height()))
        return;
    update();
    if (clicked)
        clicked();
}

LuminancePicker::LuminancePicker(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(24, 100);
}

void LuminancePicker::setColor(COLORREF color)
{
    m_model.setColor(color);
    update();
}

// Leaves room on the right for the arrow and a gap: a widget 24 wide gets a bar of 14. The bar
// stays at least one pixel wide in a very narrow widget.
QRect LuminancePicker::barRect() const { return {0, 0, std::max(1, width() - ARROW_WIDTH - 2), height()}; }

void LuminancePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect bar = barRect();
    for (int y = 0; y < bar.height(); ++y)
        painter.fillRect(QRect(bar.left(), y, bar.width(), 1), ToQColor(m_model.colorAt(y, bar.height())));
    const int mark = m_model.markRow(bar.height());
    // QRect::right() is the last column inside the bar. For a bar of 14 that is 13, so the arrow's
    // tip is at 15 and its base at 23, the last column of a widget 24 wide.
    const int left = bar.right() + 2;
    const QPolygon arrow({QPoint(left, mark), QPoint(left + ARROW_WIDTH, mark - ARROW_WIDTH / 2),
        QPoint(left + ARROW_WIDTH, mark + ARROW_WIDTH / 2)});
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
}

void LuminancePicker::pressAt(int y)
{
    m_model.click(y, barRect().height());
    update();
    if (clicked)
        clicked();
}

void LuminancePicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressAt(event->position().toPoint().y());
}

void LuminancePicker::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports no button of its own, so the held buttons are tested here instead of
    // button().
    if (event->buttons() & Qt::LeftButton)
        pressAt(event->position().toPoint().y());
}

} // namespace platform
