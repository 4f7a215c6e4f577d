// The canvas of a print: grid, hoop centre lines and the design in one of the two templates.

#include "desktop/print/EmbPrint.h"

#include "desktop/ImageSurface.h"
#include "desktop/MonochromeBitmap.h"
#include "model/draw/DrawCtrl.h"
#include "model/stitch/EmbData.h"
#include "system/Rounding.h"

#include <cstdint>

namespace {

constexpr platform::Pen GRID_PEN {platform::PenStyle::Solid, 2, RGB(220, 220, 220)};
constexpr platform::Pen CENTER_LINE_PEN {platform::PenStyle::Solid, 2, RGB(150, 150, 150)};
constexpr int COLOR_PEN_WIDTH = 2;
constexpr int PREVIEW_PEN_WIDTH = 1; // the preview shows pages small
constexpr int OUTLINE_PEN_WIDTH = 7; // the stitched area grows a little, closing small gaps
constexpr platform::Resolution SCREEN {platform::SCREEN_DPI, platform::SCREEN_DPI};

void Line(platform::Surface& dc, POINT a, POINT b)
{
    const POINT line[] = {a, b};
    dc.drawPolyline(line);
}

// The settings both templates share; the callers add the pen width and the blending.
CDrawCtrl PrintPainter()
{
    CDrawCtrl painter;
    painter.m_atNodePosition = false;
    painter.m_lightenNearWhite = true;
    return painter;
}

} // namespace

// Paints from back to front: the grid, the centre lines over it, then the design over both. The
// canvas size, hoop centre and design position must already be laid out, since everything here is
// placed by them.
void CEmbPrint::DrawCanvas(platform::Surface& canvas, const CEmbData& design, bool preview)
{
    const platform::SurfaceState saved = canvas.saveState();
    canvas.setMappingMode(platform::MappingMode::Metric);
    canvas.setWindowOrigin({});
    canvas.setViewportOrigin({});
    // With y up, the bottom of the canvas is at minus its height.
    const RECT whole {0, 0, m_canvasWidth, -m_canvasHeight};
    if (m_printGrid)
        DrawGrid(canvas, whole, m_hoopCenter, m_gridPitchX, m_gridPitchY);
    if (m_printCenterLines)
        DrawCenterLines(canvas, whole, m_hoopCenter);
    if (m_templateMode == TEMPLATE_COLOR) {
        CDrawCtrl painter = PrintPainter();
        painter.m_blendPercent = 0;
        painter.m_penWidth = preview ? PREVIEW_PEN_WIDTH : COLOR_PEN_WIDTH;
        // Moving the origin by the negated sum puts the design's own zero point at hoop centre
        // plus design position. With a hoop centre of (500, -400) and a position of (20, 10) the
        // origin is (-520, 390), and the zero point lands at (520, -390). It is set after the grid
        // and centre lines, which count from the canvas corner.
        canvas.setWindowOrigin({ClampToInt(-(std::int64_t(m_hoopCenter.x) + m_designPosition.x)),
            ClampToInt(-(std::int64_t(m_hoopCenter.y) + m_designPosition.y))});
        painter.DrawData(design, canvas, 100);
    } else if (m_templateMode == TEMPLATE_OUTLINE) {
        DrawOutline(canvas, design);
    }
    canvas.restoreState(saved);
}

// Draws the design with a thick pen on a scratch bitmap at screen resolution, turns that into a
// monochrome copy, and traces the edges of its dark areas onto the canvas.
void CEmbPrint::DrawOutline(platform::Surface& canvas, const CEmbData& design)
{
    platform::SurfaceMapping screen(SCREEN);
    screen.mode = platform::MappingMode::Metric;
    // One pixel more each way, so that a point on the far edge of the canvas still has a pixel.
    platform::ImageSurface bitmap(screen.toDeviceLengthX(m_canvasWidth) + 1, screen.toDeviceLengthY(m_canvasHeight) + 1, SCREEN);
    if (bitmap.isNull())
        return;
    bitmap.setMappingMode(platform::MappingMode::Metric);
    // The same origin as in the colour template, so both templates put the design at the same
    // place.
    bitmap.setWindowOrigin({ClampToInt(-(std::int64_t(m_hoopCenter.x) + m_designPosition.x)),
        ClampToInt(-(std::int64_t(m_hoopCenter.y) + m_designPosition.y))});
    CDrawCtrl painter = PrintPainter();
    painter.m_blendColor = RGB(0, 0, 0);
    painter.m_blendPercent = 100;
    painter.m_penWidth = OUTLINE_PEN_WIDTH;
    painter.DrawData(design, bitmap, 100);

    const platform::MonochromeBitmap mono = platform::monochromeCopy(bitmap);
    // When the raster is refused nothing is traced, and the canvas keeps just the grid and centre
    // lines.
    if (MakeRaster(mono.bits, mono.width, mono.height, mono.bytesPerRow))
        TraceEdges(canvas, 0, 0);
    // The sizes are reset together with the cells, because MarkEdges and TraceEdges compare their
    // product with the raster's length.
    m_raster = {};
    m_rasterWidth = m_rasterHeight = 0;
}

void CEmbPrint::DrawGrid(platform::Surface& dc, const RECT& rect, POINT hoopCenter, int pitchX, int pitchY) const
{
    if (pitchX == 0 && pitchY == 0)
        return;
    const platform::SurfaceState saved = dc.saveState();
    dc.setPen(GRID_PEN);
    // An axis without a positive pitch has no lines (it would never advance).
    if (pitchY > 0) {
        // The remainder gives the first line, chosen so that one line runs through the hoop
        // centre. With the top at 0, a centre at -450 and a pitch of 100 it is -50, and the lines
        // follow at -150, -250, -350 and -450.
        for (std::int64_t y = rect.top + (std::int64_t(hoopCenter.y) - rect.top) % pitchY; y > rect.bottom; y -= pitchY)
            Line(dc, {rect.left, int(y)}, {rect.right, int(y)});
    }
    if (pitchX > 0) {
        // The same along x, counting upwards: a centre at 330 with a pitch of 100 starts at 30 and
        // reaches 330 on the fourth line.
        for (std::int64_t x = rect.left + (std::int64_t(hoopCenter.x) - rect.left) % pitchX; x < rect.right; x += pitchX)
            Line(dc, {int(x), rect.top}, {int(x), rect.bottom});
    }
    dc.restoreState(saved);
}

// Each line is tested by itself, so a hoop centre beyond one side can still give the other line. A
// centre exactly on the border counts as outside.
void CEmbPrint::DrawCenterLines(platform::Surface& dc, const RECT& rect, POINT hoopCenter) const
{
    const platform::SurfaceState saved = dc.saveState();
    dc.setPen(CENTER_LINE_PEN);
    if (hoopCenter.y < rect.top && hoopCenter.y > rect.bottom)
        Line(dc, {rect.left, hoopCenter.y}, {rect.right, hoopCenter.y});
    if (hoopCenter.x > rect.left && hoopCenter.x < rect.right)
        Line(dc, {hoopCenter.x, rect.top}, {hoopCenter.x, rect.bottom});
    dc.restoreState(saved);
}
