/*
 * Lays a design out over printer pages and renders it once into an off-screen canvas.
 * BeginPrinting updates the design's extents, lets Layout set the page grid, canvas size and hoop
 * centre, and then draws the canvas at those sizes, so the steps cannot change places. The canvas
 * is stored only when all of this succeeds, and EndPrinting frees it. Lengths are in metric
 * logical units with y growing upwards, and sums are made in 64 bits before they are clamped to
 * int.
 */
#include "desktop/print/EmbPrint.h"

#include "desktop/ImageSurface.h"
#include "desktop/print/PageTiling.h"
#include "model/stitch/EmbData.h"
#include "system/Rounding.h"

#include <algorithm>
#include <cstdint>

// Holds one layout and one canvas, so starting another job on it replaces those of the job before.
CEmbPrint g_EmbPrint;

namespace {

// The canvas is rendered at the printer's resolution up to this many dots per inch and
// stretched onto the page: at 1200 dpi a hoop-sized canvas would not fit in memory.
constexpr int CANVAS_MAX_DPI = 300;
// A canvas larger than this is refused rather than attempted (a hoop-sized one at 300 dpi takes
// about 40 MB).
constexpr std::int64_t CANVAS_MAX_BYTES = std::int64_t(256) << 20;
// At 4 bytes a pixel the limit above allows 67,108,864 pixels, for example 8192 x 8192.
constexpr std::int64_t CANVAS_BYTES_PER_PIXEL = 4;
// The canvas is this much larger than the design or the page, each way.
constexpr int CANVAS_GROWTH = 10;

int LogicalLength(int pixels, int dpi)
{
    return platform::mulDivRound(pixels, platform::METRIC_UNITS_PER_INCH, dpi);
}

} // namespace

CEmbPrint::CEmbPrint() = default;

CEmbPrint::~CEmbPrint() = default;

// A rectangle of all zeros stands for no design; GetPageCount follows the same rule and answers
// one page.
bool CEmbPrint::HasDesign() const { return m_designRect != RECT {}; }

int CEmbPrint::UsableWidth(int pageWidth) const { return ClampToInt(std::int64_t(pageWidth) - PAGE_MARGIN); }

// The header and footer take from the height only; the margin is taken off both directions.
int CEmbPrint::UsableHeight(int pageHeight) const
{
    return ClampToInt(std::int64_t(pageHeight) - m_headerHeight - m_footerHeight - PAGE_MARGIN);
}

int CEmbPrint::GetPageCount(int pageWidth, int pageHeight, const RECT& designRect) const
{
    if (designRect == RECT {})
        return 1;
    const int w = ClampToInt(std::int64_t(designRect.right) - designRect.left);
    const int h = ClampToInt(std::int64_t(designRect.top) - designRect.bottom);
    const std::int64_t pages
        = std::int64_t(PagesAlong(w, UsableWidth(pageWidth))) * PagesAlong(h, UsableHeight(pageHeight));
    return ClampToInt(pages);
}

void CEmbPrint::Layout(const CEmbData& design, int pageWidth, int pageHeight)
{
    // The rectangle is stored relative to the design's centre and the centre is kept apart: a left
    // edge at 100 with the centre at 300 becomes -200.
    const RECT placed = design.GetRect();
    const POINT position = design.GetCenter();
    m_designRect = {ClampToInt(std::int64_t(placed.left) - position.x), ClampToInt(std::int64_t(placed.top) - position.y),
        ClampToInt(std::int64_t(placed.right) - position.x), ClampToInt(std::int64_t(placed.bottom) - position.y)};
    m_designPosition = position;
    const RECT& r = m_designRect;
    const std::int64_t w = std::int64_t(r.right) - r.left;
    const std::int64_t h = std::int64_t(r.top) - r.bottom;
    const int uw = UsableWidth(pageWidth);
    const int uh = UsableHeight(pageHeight);
    m_pageColumns = PagesAlong(ClampToInt(w), uw);
    m_pageRows = PagesAlong(ClampToInt(h), uh);

    // The canvas covers at least the usable part of one page and grows with a larger design.
    const std::int64_t cw = std::max<std::int64_t>(uw, w);
    const std::int64_t ch = std::max<std::int64_t>(uh, h);
    // The hoop centre is measured from the canvas's top left corner, so its y is negative. With a
    // canvas 2,000 wide it starts at x = 1000. A design reaching 300 either side of position 900
    // would end at 1200 from the hoop centre, beyond 1000, so the centre moves to 100 and the
    // design spans 700 to 1300, the middle of the canvas.
    std::int64_t centerX = cw / 2;
    std::int64_t centerY = -(ch / 2);
    // A design that sticks out of the canvas about the hoop centre is centred on the canvas.
    if (r.left + std::int64_t(position.x) < -(cw / 2) || r.right + std::int64_t(position.x) > cw / 2)
        centerX = cw / 2 - position.x - (std::int64_t(r.left) + r.right) / 2;
    if (r.top + std::int64_t(position.y) > ch / 2 || r.bottom + std::int64_t(position.y) < -(ch / 2))
        centerY = -(ch / 2) - position.y - (std::int64_t(r.top) + r.bottom) / 2;
    m_hoopCenter = {ClampToInt(centerX), ClampToInt(centerY)};
    m_canvasWidth = ClampToInt(cw + CANVAS_GROWTH);
    m_canvasHeight = ClampToInt(ch + CANVAS_GROWTH);
}

bool CEmbPrint::BeginPrinting(CEmbData* design, const platform::Surface& printer, bool preview)
{
    // Dropped first, so a call that fails leaves no canvas of an earlier design behind.
    m_canvas.reset();
    if (!design || !design->IsUsable() || printer.width() <= 0 || printer.height() <= 0)
        return false;
    design->UpdateExtents();
    const platform::Resolution dpi = printer.resolution();
    Layout(*design, LogicalLength(printer.width(), dpi.x), LogicalLength(printer.height(), dpi.y));

    // A 1200 dpi printer gets a 300 dpi canvas, while a 203 dpi one keeps its own resolution.
    const platform::Resolution canvasDpi {std::min(dpi.x, CANVAS_MAX_DPI), std::min(dpi.y, CANVAS_MAX_DPI)};
    platform::SurfaceMapping metric(canvasDpi);
    metric.mode = platform::MappingMode::Metric;
    // Kept in 64 bits so that the product in the size check below cannot overflow before it is
    // compared. A refusal there leaves the new layout in place, but no canvas.
    const std::int64_t width = std::int64_t(metric.toDeviceLengthX(m_canvasWidth)) + 1;
    const std::int64_t height = std::int64_t(metric.toDeviceLengthY(m_canvasHeight)) + 1;
    if (width * height * CANVAS_BYTES_PER_PIXEL > CANVAS_MAX_BYTES)
        return false;
    auto canvas = std::make_unique<platform::ImageSurface>(int(width), int(height), canvasDpi);
    if (canvas->isNull())
        return false;
    canvas->setMappingMode(platform::MappingMode::Metric);
    DrawCanvas(*canvas, *design, preview);
    m_canvas = std::move(canvas);
    return true;
}

// Only the canvas is freed; the layout values stay, and a second call does nothing.
void CEmbPrint::EndPrinting() { m_canvas.reset(); }
