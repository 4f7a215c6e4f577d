#include "desktop/ImageList.h"

#include "desktop/PainterSurface.h"

#include <QPainter>

#include <algorithm>

namespace platform {

namespace {

constexpr QRgb RGB_MASK = 0x00FFFFFF;

QRgb ToRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

ImageList::ImageList(int width, int height, std::optional<COLORREF> mask)
    : m_width(std::max(width, 1))
    , m_height(std::max(height, 1))
    , m_mask(mask)
{
}

QImage ImageList::cell(const QImage& picture, int x) const
{
    QImage image(m_width, m_height, QImage::Format_ARGB32);
    image.fill(m_mask ? ToRgb(*m_mask) : qRgb(255, 255, 255));
    {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), picture.hasAlphaChannel() ? picture : picture.convertToFormat(QImage::Format_RGB32),
            QRect(x, 0, m_width, std::min(m_height, picture.height())));
    }
    if (!m_mask)
        return image;
    const QRgb key = ToRgb(*m_mask) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int i = 0; i < image.width(); ++i) {
            if ((line[i] & RGB_MASK) == key)
                line[i] = 0;
        }
    }
    return image;
}

int ImageList::add(const QImage& picture)
{
    const int cells = picture.isNull() ? 0 : picture.width() / m_width;
    if (cells == 0)
        return -1;
    const int first = count();
    for (int i = 0; i < cells; ++i)
        m_images.push_back(cell(picture, i * m_width));
    return first;
}

bool ImageList::replace(int index, const QImage& picture)
{
    if (index < 0 || index >= count() || picture.isNull() || picture.width() < m_width)
        return false;
    m_images[std::size_t(index)] = cell(picture, 0);
    return true;
}

void ImageList::truncate(int count)
{
    if (count >= 0 && count < this->count())
        m_images.resize(std::size_t(count));
}

const QImage& ImageList::image(int index) const
{
    static const QImage none;
    return index >= 0 && index < count() ? m_images[std::size_t(index)] : none;
}

bool ImageList::draw(Surface& dc, int index, POINT topLeft) const
{
    auto* painted = dynamic_cast<PainterSurface*>(&dc);
    if (!painted || index < 0 || index >= count())
        return false;
    return painted->drawImage(topLeft, m_images[std::size_t(index)]);
}

} // namespace platform
