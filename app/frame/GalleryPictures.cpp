/*
 * Draws each gallery as one transparent strip of equal cells, cell i starting at i * itemWidth,
 * with a caption in the bottom 12 pixels and the picture in the space above it. Both strips begin
 * with the same blank image and finish each cell with the same caption step. The hoop strip goes
 * over its rows twice, first to find the scale they share and then to draw.
 */
#include "frame/GalleryPictures.h"

#include "desktop/Strings.h"
#include "model/hoop/HoopGeometry.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int TEXT_HEIGHT = 12;
constexpr int MARGIN = 4;
const QColor HOOP_COLOR(0x5A, 0x6E, 0x8C);
const QColor AREA_COLOR(0xFF, 0xFF, 0xFF);
const QColor TEXT_COLOR(0x20, 0x20, 0x20);

QImage BlankStrip(int count, int itemWidth, int height)
{
    // An image of width 0 would be null and could not be painted on, so an empty list still gives
    // a strip one pixel wide.
    QImage strip(std::max(1, count * itemWidth), height, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    return strip;
}

void DrawCaption(QPainter& painter, const QRect& item, const QString& text)
{
    // The small font and the pen stay set on the painter afterwards, so a caller that draws more
    // text has to set its own font again, as the font strip does for each item.
    QFont font = painter.font();
    font.setPixelSize(TEXT_HEIGHT - 3);
    painter.setFont(font);
    painter.setPen(TEXT_COLOR);
    const QRect line(item.left(), item.bottom() - TEXT_HEIGHT, item.width(), TEXT_HEIGHT);
    painter.drawText(line, Qt::AlignCenter, painter.fontMetrics().elidedText(text, Qt::ElideRight, item.width()));
}

} // namespace

QImage HoopGalleryStrip(const std::vector<machine_hoop_info>& rows, int itemWidth, int height)
{
    QImage strip = BlankStrip(int(rows.size()), itemWidth, height);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    // One scale for every item, so the hoops compare by size.
    int largest = 1;
    for (const machine_hoop_info& row : rows) {
        if (const tagHoopGeometry* hoop = FindHoopGeometry(int(row.hoopCode)))
            largest = std::max({largest, hoop->width, hoop->height});
    }
    // The square the largest hoop side fills: cells of 60 by 60 leave min(60, 48) - 8 = 40 pixels,
    // and with a largest side of 200 a hoop of 100 by 50 becomes 20 by 10.
    const int room = std::min(itemWidth, height - TEXT_HEIGHT) - 2 * MARGIN;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QRect item(int(i) * itemWidth, 0, itemWidth, height);
        // A row whose code has no geometry keeps its cell and gets the caption alone, so later
        // items stay in place.
        if (const tagHoopGeometry* hoop = FindHoopGeometry(int(rows[i].hoopCode))) {
            const double w = std::max(4.0, double(room) * hoop->width / largest);
            const double h = std::max(4.0, double(room) * hoop->height / largest);
            const QPointF centre(item.center().x() + 0.5, (height - TEXT_HEIGHT) / 2.0);
            const QRectF area(centre.x() - w / 2, centre.y() - h / 2, w, h);
            painter.setPen(QPen(HOOP_COLOR, 2.0));
            painter.setBrush(AREA_COLOR);
            painter.drawRoundedRect(area.adjusted(-2, -2, 2, 2), 3, 3);
            painter.setPen(QPen(HOOP_COLOR, 0.5, Qt::DotLine));
            painter.drawLine(QPointF(area.left(), centre.y()), QPointF(area.right(), centre.y()));
            painter.drawLine(QPointF(centre.x(), area.top()), QPointF(centre.x(), area.bottom()));
        }
        DrawCaption(painter, item, QString::fromStdU16String(platform::loadString(rows[i].sizeId)));
    }
    return strip;
}

QImage FontGalleryStrip(const std::vector<std::u16string>& names, int itemWidth, int height)
{
    QImage strip = BlankStrip(int(names.size()), itemWidth, height);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QRect item(int(i) * itemWidth, 0, itemWidth, height);
        QFont sample = painter.font();
        // Two thirds of the space above the caption: a height of 48 gives 36 * 2 / 3 = 24 pixels.
        sample.setPixelSize((height - TEXT_HEIGHT) * 2 / 3);
        painter.setFont(sample);
        painter.setPen(TEXT_COLOR);
        const QString name = QString::fromStdU16String(names[i]);
        painter.drawText(QRect(item.left(), 0, item.width(), height - TEXT_HEIGHT), Qt::AlignCenter, name.left(2));
        DrawCaption(painter, item, name);
    }
    return strip;
}
