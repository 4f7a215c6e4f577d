/*
 * Draws by converting logical coordinates to device pixels and handing them to one QPainter, which
 * painter() opens when first needed and endPainting() closes. A drawing call fetches the painter,
 * gives up when there is none, then applies the pen, brush or background it uses. The pen and
 * brush last applied are remembered to spare repeated Qt calls, so code that sets either on the
 * painter directly must reset m_appliedPenWidth or m_brushApplied. Copies read another
 * PainterSurface through its sourcePixels() and that surface's own mapping.
 */
#include "desktop/PainterSurface.h"

#include "desktop/QtText.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

Qt::PenStyle ToPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Null: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QFont::StyleHint ToStyleHint(FontFamily family)
{
    switch (family) {
    case FontFamily::Swiss: return QFont::SansSerif;
    case FontFamily::Roman: return QFont::Serif;
    case FontFamily::Modern: return QFont::TypeWriter;
    case FontFamily::DontCare: break;
    }
    return QFont::AnyStyle;
}

} // namespace

PainterSurface::PainterSurface(int width, int height, Resolution resolution)
    : Surface(width, height, resolution)
{
}

// The painter is destroyed here, after the members of the derived class. A subclass that owns its
// paint device must therefore call endPainting() in its own destructor, while the device still
// exists.
PainterSurface::~PainterSurface() = default;

const QImage* PainterSurface::sourcePixels() const { return nullptr; }

QPainter* PainterSurface::painter() const
{
    if (m_painter && m_painter->isActive())
        return m_painter.get();
    QPaintDevice* device = paintDevice();
    if (!device)
        return nullptr;
    if (!m_painter)
        m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(device))
        return nullptr;
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // begin() gives the painter a default pen and brush. Without these resets applyPen and
    // applyBrush would take their last values as still applied and leave the defaults in place.
    m_appliedPenWidth = -1;
    m_brushApplied = false;
    return m_painter.get();
}

bool PainterSurface::isPainting() const { return m_painter && m_painter->isActive(); }

void PainterSurface::endPainting() const
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

// The device width is compared as well as the pen, because a change of mapping can alter the width
// in pixels while the logical pen stays the same.
void PainterSurface::applyPen(QPainter& p) const
{
    const int width = mapping().penWidth(pen().width);
    if (m_appliedPenWidth == width && m_appliedPen == pen())
        return;
    QPen qpen(ToColor(pen().color));
    qpen.setStyle(ToPenStyle(pen().style));
    qpen.setWidth(width);
    // The width is already in device pixels; a cosmetic pen keeps it whatever transform the
    // painter has.
    qpen.setCosmetic(true);
    // Wide pens have round ends and joins, as the system's pens do.
    if (width > 1) {
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
    p.setPen(qpen);
    m_appliedPen = pen();
    m_appliedPenWidth = width;
}

void PainterSurface::applyBrush(QPainter& p) const
{
    if (m_brushApplied && m_appliedBrush == brush())
        return;
    if (brush().style == BrushStyle::Null)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(ToColor(brush().color));
    m_appliedBrush = brush();
    m_brushApplied = true;
}

// Opaque mode also paints the gaps of dotted and dashed lines and the ground behind text. Nothing
// is remembered here, so this may be called at any time.
void PainterSurface::applyBackground(QPainter& p) const
{
    p.setBackgroundMode(backgroundMode() == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(ToColor(backgroundColor()));
}

// Accepts corners in either order: device edges 10 and 20, or 20 and 10, both give x 10 and width
// 10, which is pixels 10 to 19.
QRect PainterSurface::deviceRect(const RECT& logical) const
{
    const RECT d = toDevice(logical);
    const int left = std::min(d.left, d.right);
    const int top = std::min(d.top, d.bottom);
    // Taken in 64 bits, as the difference of two ints may not fit in one: edges at -2000000000 and
    // 2000000000 are 4000000000 apart, which is then capped at INT32_MAX.
    const std::int64_t width = std::int64_t(std::max(d.left, d.right)) - left;
    const std::int64_t height = std::int64_t(std::max(d.top, d.bottom)) - top;
    return QRect(left, top, int(std::min<std::int64_t>(width, INT32_MAX)), int(std::min<std::int64_t>(height, INT32_MAX)));
}

void PainterSurface::drawPolyline(std::span<const POINT> points)
{
    // Fewer than two points make no line, and the painter is not even opened for them.
    QPainter* p = points.size() >= 2 ? painter() : nullptr;
    if (!p)
        return;
    m_points.resize(points.size());
    const SurfaceMapping& m = mapping();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const POINT d = m.toDevice(points[i]);
        m_points[i] = QPoint(d.x, d.y);
    }
    applyPen(*p);
    applyBackground(*p);
    p->drawPolyline(m_points.data(), int(std::min<std::size_t>(m_points.size(), INT32_MAX)));
}

void PainterSurface::drawRectangle(const RECT& rect)
{
    QPainter* p = painter();
    const QRect r = deviceRect(rect);
    if (!p || r.width() <= 0 || r.height() <= 0)
        return;
    applyPen(*p);
    applyBrush(*p);
    applyBackground(*p);
    // The outline lies on the rectangle's pixels, right and bottom edges excluded.
    p->drawRect(r.adjusted(0, 0, -1, -1));
}

void PainterSurface::drawEllipse(const RECT& rect)
{
    QPainter* p = painter();
    const QRect r = deviceRect(rect);
    if (!p || r.width() <= 0 || r.height() <= 0)
        return;
    applyPen(*p);
    applyBrush(*p);
    applyBackground(*p);
    // With a one-pixel pen, QPainter's outline covers one pixel more than the size it is given. A
    // box from 10 to 20 is therefore drawn with width 9 and covers columns 10 to 19.
    p->drawEllipse(r.adjusted(0, 0, -1, -1));
}

void PainterSurface::fillRect(const RECT& rect, COLORREF color)
{
    QPainter* p = painter();
    const QRect r = deviceRect(rect);
    if (!p || r.isEmpty())
        return;
    // Covers exactly the pixels of r, so nothing is taken off the size, and leaves the painter's
    // pen and brush as they were.
    p->fillRect(r, ToColor(color));
}

QFont PainterSurface::deviceFont() const
{
    QFont qfont(toQString(font().face));
    qfont.setStyleHint(ToStyleHint(font().family), QFont::NoAntialias);
    qfont.setWeight(QFont::Weight(std::clamp(font().weight, 1, 1000)));
    // QFont takes only positive pixel sizes; for a height that maps to zero or less the font keeps
    // its default size.
    const int pixels = mapping().toDeviceLengthY(font().height);
    if (pixels > 0)
        qfont.setPixelSize(pixels);
    return qfont;
}

void PainterSurface::drawText(POINT topLeft, std::u16string_view text)
{
    QPainter* p = text.empty() ? nullptr : painter();
    if (!p)
        return;
    const QFont qfont = deviceFont();
    p->setFont(qfont);
    p->setPen(ToColor(textColor()));
    m_appliedPenWidth = -1; // the pen above was the text's
    applyBackground(*p);
    const POINT d = toDevice(topLeft);
    const QFontMetrics metrics(qfont, paintDevice());
    // QPainter places text by its baseline, so the ascent is added to the top: a top at 100 with
    // an ascent of 12 gives a baseline at 112.
    p->drawText(QPoint(d.x, d.y + metrics.ascent()), toQString(text));
}

// Measures with the font used for drawing but without the painter, so asking for a width does not
// start painting.
int PainterSurface::textWidth(std::u16string_view text) const
{
    const QFontMetrics metrics(deviceFont(), paintDevice());
    const int pixels = metrics.horizontalAdvance(toQString(text));
    if (mappingMode() == MappingMode::Pixel)
        return pixels;
    // Back from pixels to logical units: a text as wide as resolution().x pixels measures
    // METRIC_UNITS_PER_INCH.
    return mulDivRound(pixels, METRIC_UNITS_PER_INCH, resolution().x);
}

bool PainterSurface::copyFrom(const Surface& source, const RECT& from, const RECT& to)
{
    const auto* painted = dynamic_cast<const PainterSurface*>(&source);
    const QImage* pixels = painted ? painted->sourcePixels() : nullptr;
    QPainter* p = pixels ? painter() : nullptr;
    if (!p)
        return false;
    const QRect target = deviceRect(to);
    const QRect origin = painted->deviceRect(from);
    // An empty rectangle leaves nothing to draw but still counts as success; false is kept for a
    // source that cannot be read or a target that cannot be painted.
    if (!target.isEmpty() && !origin.isEmpty())
        p->drawImage(target, *pixels, origin);
    return true;
}

bool PainterSurface::copyTransparentFrom(const Surface& source, const RECT& from, const RECT& to, COLORREF transparent)
{
    const auto* painted = dynamic_cast<const PainterSurface*>(&source);
    const QImage* pixels = painted ? painted->sourcePixels() : nullptr;
    QPainter* p = pixels ? painter() : nullptr;
    if (!p)
        return false;
    const QRect target = deviceRect(to);
    const QRect wanted = painted->deviceRect(from);
    const QRect origin = wanted.intersected(pixels->rect());
    if (target.isEmpty() || origin.isEmpty())
        return true;
    // Pixels beyond the source are left out, and the target shrinks with them.
    const double sx = double(target.width()) / wanted.width();
    const double sy = double(target.height()) / wanted.height();
    // Say wanted starts at x -10 with width 40, and the target at 100 with width 80, so sx is 2.
    // If the source holds the 30 columns from 0 on, they land at 100 + 10 * 2 = 120 with width 60.
    const QRectF placed(target.x() + (origin.x() - wanted.x()) * sx, target.y() + (origin.y() - wanted.y()) * sy,
        origin.width() * sx, origin.height() * sy);
    // Works on a copy, so the source keeps its pixels, and in a format with alpha, so that a pixel
    // set to 0 becomes fully transparent. The key is compared without alpha.
    QImage part = pixels->copy(origin).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ToColor(transparent).rgb() & RGB_MASK;
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
        }
    }
    p->drawImage(placed, part);
    return true;
}

bool PainterSurface::drawImage(POINT topLeft, const QImage& picture)
{
    QPainter* p = painter();
    if (!p)
        return false;
    const POINT at = toDevice(topLeft);
    p->drawImage(QPoint(at.x, at.y), picture);
    return true;
}

} // namespace platform
