// The back buffer: background, hoop area, picture, grid and hoop outline.

#include "desktop/view/EmbView.h"

#include "desktop/ImageSurface.h"
#include "model/draw/Zoomed.h"
#include "system/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

void Line(platform::Surface& dc, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    dc.moveTo({ClampToInt(x0), ClampToInt(y0)});
    dc.lineTo({ClampToInt(x1), ClampToInt(y1)});
}

// Lines at origin + k * step for k = 0, 1, ... while they lie short of the limit.
template <class DrawAt>
void Steps(double origin, double step, double limit, DrawAt drawAt)
{
    for (std::int64_t k = 0;; ++k) {
        const double at = origin + double(k) * step;
        if (step > 0 ? at >= limit : at <= limit)
            return;
        drawAt(RoundToInt(at));
    }
}

// Lines at origin + k * step for every whole k with the line inside [low, high]: the lattice
// of a grid aligned on the origin, without walking to it from afar.
template <class DrawAt>
void Lattice(std::int64_t origin, std::int64_t step, std::int64_t low, std::int64_t high, DrawAt drawAt)
{
    std::int64_t k = (low - origin) / step;
    if (origin + k * step < low)
        ++k;
    for (std::int64_t at = origin + k * step; at <= high; at += step)
        drawAt(at);
}

} // namespace

POINT CEmbView::OriginInBuffer(const platform::Surface& dc) const { return dc.toLogical(GetDesignOrigin()); }

RECT CEmbView::ZoomedArea(const platform::Surface& dc) const
{
    const POINT o = OriginInBuffer(dc);
    return {ClampToInt(o.x - Zoomed(m_areaLeft, m_zoom)), ClampToInt(o.y + Zoomed(m_areaTop, m_zoom)),
        ClampToInt(o.x + Zoomed(m_areaRight, m_zoom)), ClampToInt(o.y - Zoomed(m_areaBottom, m_zoom))};
}

void CEmbView::PaintBackground(platform::Surface& dc) const
{
    const platform::SurfaceState saved = dc.saveState();
    dc.setMappingMode(platform::MappingMode::Pixel);
    dc.setWindowOrigin({});
    dc.setViewportOrigin({});
    dc.fillRect({0, 0, dc.width(), dc.height()}, m_backgroundColor);
    if (scrollModel().hasScrollSizes()) {
        dc.setMappingMode(platform::MappingMode::Metric);
        if (m_areaColor != m_backgroundColor)
            FillHoopArea(dc, m_areaColor);
        if (m_showPicture && m_picture)
            DrawPicture(dc, *m_picture, m_picturePositionX, m_picturePositionY);
        DrawGrid(dc, m_gridInsideArea, m_gridPitchX, m_gridPitchY);
        DrawHoopFrame(dc);
    }
    dc.restoreState(saved);
}

void CEmbView::FillHoopArea(platform::Surface& dc, COLORREF color) const { dc.fillRect(ZoomedArea(dc), color); }

void CEmbView::DrawHoopFrame(platform::Surface& dc) const
{
    const platform::SurfaceState saved = dc.saveState();
    const RECT a = ZoomedArea(dc);
    dc.setPen(m_outlinePen);
    dc.moveTo({a.left, a.top});
    dc.lineTo({a.right, a.top});
    dc.lineTo({a.right, a.bottom});
    dc.lineTo({a.left, a.bottom});
    dc.lineTo({a.left, a.top});
    dc.restoreState(saved);
}

void CEmbView::DrawGrid(platform::Surface& dc, bool insideArea, int pitchX, int pitchY) const
{
    if (pitchX == 0 && pitchY == 0)
        return;
    const RECT a = ZoomedArea(dc);
    const POINT o = OriginInBuffer(dc);
    const platform::SurfaceState saved = dc.saveState();
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    if (insideArea) {
        // One step for both directions: the area's width over its number of pitches x,
        // unrounded; pitch y plays no part. A step that is not positive and finite (pitch x 0
        // or negative, an empty area) would never advance: nothing is drawn.
        const double pitches = double(std::int64_t(m_areaLeft) + m_areaRight) / pitchX;
        const double step = double(std::int64_t(a.right) - a.left) / pitches;
        if (pitchX <= 0 || !(step > 0) || !std::isfinite(step)) {
            dc.restoreState(saved);
            return;
        }
        dc.setPen(m_gridPen);
        // The lines through the origin are drawn by both passes.
        const auto horizontal = [&](std::int64_t y) { Line(dc, a.left, y, a.right, y); };
        const auto vertical = [&](std::int64_t x) { Line(dc, x, a.top, x, a.bottom); };
        Steps(o.y, step, a.top, horizontal);
        Steps(o.y, -step, a.bottom, horizontal);
        Steps(o.x, step, a.right, vertical);
        Steps(o.x, -step, a.left, vertical);
        dc.setPen(m_centerLinePen);
        Line(dc, o.x, a.top, o.x, a.bottom);
        Line(dc, a.left, o.y, a.right, o.y);
        dc.restoreState(saved);
        return;
    }
    // An axis whose step comes to nothing (or less) at this zoom has no lines; the other axis
    // and the centre lines are still drawn.
    const std::int64_t stepX = Zoomed(pitchX, m_zoom);
    const std::int64_t stepY = Zoomed(pitchY, m_zoom);
    // The whole buffer, in its logical units: top above bottom.
    const RECT b = dc.toLogical(RECT {0, 0, dc.width(), dc.height()});
    const std::int64_t left = std::min(b.left, b.right);
    const std::int64_t right = std::max(b.left, b.right);
    const std::int64_t bottom = std::min(b.top, b.bottom);
    const std::int64_t top = std::max(b.top, b.bottom);
    dc.setPen(m_gridPen);
    if (stepY > 0)
        Lattice(o.y, stepY, bottom, top, [&](std::int64_t y) { Line(dc, left, y, right, y); });
    if (stepX > 0)
        Lattice(o.x, stepX, left, right, [&](std::int64_t x) { Line(dc, x, top, x, bottom); });
    dc.setPen(m_centerLinePen);
    Line(dc, o.x, top, o.x, bottom);
    Line(dc, left, o.y, right, o.y);
    dc.restoreState(saved);
}

void CEmbView::DrawPicture(platform::Surface& dc, const platform::ImageSurface& image, int positionX, int positionY) const
{
    if (m_pictureSizeX == 0 || m_pictureSizeY == 0 || image.isNull())
        return;
    const std::int64_t width = Zoomed(m_pictureSizeX, m_zoom);
    const std::int64_t height = Zoomed(m_pictureSizeY, m_zoom);
    const POINT o = OriginInBuffer(dc);
    const std::int64_t cx = o.x + Zoomed(positionX, m_zoom);
    const std::int64_t cy = o.y + Zoomed(positionY, m_zoom);
    const std::int64_t left = cx - width / 2;
    const std::int64_t top = cy + height / 2;
    dc.copyFrom(image, {0, 0, image.width(), image.height()},
        {ClampToInt(left), ClampToInt(top), ClampToInt(left + width), ClampToInt(top - height)});
}
