#pragma once
// Lines one pixel wide written straight into 32-bit pixels: the stitches of a large design are
// thousands of segments a pixel or two long, which a general painter draws far more slowly.
// Both end pixels are set, as the painter's lines do; the segment is clipped to the image first,
// so a far-off point costs no more than one across the image.

#include <QImage>

namespace platform {

// bits points at the image's first line.
void drawThinLine(uchar* bits, qsizetype bytesPerLine, int width, int height, QPoint from, QPoint to, QRgb color);

// The same, with the commonest case of a large design at screen resolution done in place: a
// step to a neighbouring pixel (or none), both on the image.
inline void drawShortThinLine(uchar* bits, qsizetype bytesPerLine, int width, int height, QPoint from, QPoint to,
    QRgb color)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && unsigned(from.x()) < unsigned(width)
        && unsigned(from.y()) < unsigned(height) && unsigned(to.x()) < unsigned(width)
        && unsigned(to.y()) < unsigned(height)) {
        reinterpret_cast<QRgb*>(bits + from.y() * bytesPerLine)[from.x()] = color;
        reinterpret_cast<QRgb*>(bits + to.y() * bytesPerLine)[to.x()] = color;
        return;
    }
    drawThinLine(bits, bytesPerLine, width, height, from, to, color);
}

} // namespace platform
