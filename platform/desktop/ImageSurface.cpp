#include "desktop/ImageSurface.h"

#include "desktop/ThinLine_p.h"

#include <cmath>

namespace platform {

namespace {

constexpr double METRES_PER_INCH = 0.0254;

} // namespace

ImageSurface::ImageSurface(int width, int height, Resolution resolution)
    : PainterSurface(width, height, resolution)
{
    if (this->width() == 0 || this->height() == 0)
        return;
    m_image = QImage(this->width(), this->height(), QImage::Format_RGB32);
    if (m_image.isNull())
        return;
    m_image.setDotsPerMeterX(int(std::lround(this->resolution().x / METRES_PER_INCH)));
    m_image.setDotsPerMeterY(int(std::lround(this->resolution().y / METRES_PER_INCH)));
    m_image.fill(Qt::white);
}

ImageSurface::ImageSurface(const QImage& picture, Resolution resolution)
    : PainterSurface(picture.width(), picture.height(), resolution)
    , m_image(picture.convertToFormat(QImage::Format_RGB32))
{
}

ImageSurface::~ImageSurface() { endPainting(); }

const QImage& ImageSurface::image() const
{
    endPainting();
    return m_image;
}

void ImageSurface::drawPolyline(std::span<const POINT> points)
{
    const SurfaceMapping& m = mapping();
    if (pen().style != PenStyle::Solid || m.penWidth(pen().width) != 1 || m_image.isNull()) {
        PainterSurface::drawPolyline(points);
        return;
    }
    if (points.size() < 2)
        return;
    const QRgb color = qRgb(GetRValue(pen().color), GetGValue(pen().color), GetBValue(pen().color));
    // While a painter is at work the image is not shared, so this does not detach it from the
    // painter's pixels.
    uchar* const bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    const int width = m_image.width();
    const int height = m_image.height();
    POINT a = m.toDevice(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const POINT b = m.toDevice(points[i]);
        drawShortThinLine(bits, stride, width, height, {a.x, a.y}, {b.x, b.y}, color);
        a = b;
    }
}

QPaintDevice* ImageSurface::paintDevice() const { return m_image.isNull() ? nullptr : &m_image; }

const QImage* ImageSurface::sourcePixels() const { return m_image.isNull() ? nullptr : &image(); }

} // namespace platform
