/*
 * Translates platform cursors to Qt ones: the standard shapes map directly, and the rotation
 * picture is painted once and kept. Any other picture id falls back to the arrow.
 */
#include "desktop/CursorPictures_p.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace platform {

namespace {

constexpr int SIDE = 32;

// Three quarters of a circle with an arrow head at its open end, black with a white rim.
QCursor RotateCursor()
{
    QPixmap picture(SIDE, SIDE);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arc;
    const QRectF circle(6, 6, 20, 20);
    arc.arcMoveTo(circle, 90);
    // Qt counts angles anticlockwise from three o'clock. The arc runs from the top at (16, 6)
    // round the left and bottom to (26, 16), which leaves the upper right quarter open for the
    // head.
    arc.arcTo(circle, 90, 270);
    const std::array<QPointF, 3> head {{{16, 1}, {22, 6}, {16, 11}}};
    // White goes first and wider: 5 pixels under 2 leave a rim of 1.5 on each side of the black
    // line.
    for (const auto& [color, width] : {std::pair {Qt::white, 5.0}, std::pair {Qt::black, 2.0}}) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setBrush(color);
        p.drawPolygon(head.data(), int(head.size()));
    }
    p.end();
    return QCursor(picture, SIDE / 2, SIDE / 2);
}

} // namespace

QCursor toQCursor(const Cursor& cursor)
{
    switch (cursor.shape) {
    case CursorShape::Arrow: return Qt::ArrowCursor;
    case CursorShape::SizeNWSE: return Qt::SizeFDiagCursor;
    case CursorShape::SizeNESW: return Qt::SizeBDiagCursor;
    case CursorShape::Forbidden: return Qt::ForbiddenCursor;
    case CursorShape::Wait: return Qt::WaitCursor;
    case CursorShape::Picture: break;
    }
    if (cursor.picture == CURSOR_ROTATE) {
        // Built on the first request, as a QPixmap needs the application object to exist.
        static const QCursor rotate = RotateCursor();
        return rotate;
    }
    return Qt::ArrowCursor;
}

} // namespace platform
