// One page of a print: its part of the canvas, the centre mark and the cut lines.

#include "desktop/print/EmbPrint.h"

#include "desktop/ImageSurface.h"
#include "desktop/print/PageTiling.h"
#include "system/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Canvas copies go in bands of at most this height.
constexpr int BAND_HEIGHT = 1000;

// The centre mark: a 40 mm cross with an arrowhead at its upper end, about the hoop centre.
struct tagSegment {
    POINT from;
    POINT to;
};
// The order of the two ends matters: DrawCenterMark puts a dot at the first one when it lies on
// the page.
constexpr tagSegment MARK_SEGMENTS[] = {
    {{0, 400}, {0, -400}},
    {{-400, 0}, {400, 0}},
    {{0, 400}, {10, 340}},
    {{0, 400}, {-10, 340}},
};
// Drawn under the 6 wide black pen, this leaves 7 units of white on each side, so the mark stands
// out from the stitches.
constexpr platform::Pen MARK_HALO_PEN {platform::PenStyle::Solid, 20, RGB(255, 255, 255)};
constexpr platform::Pen MARK_PEN {platform::PenStyle::Solid, 6, RGB(0, 0, 0)};
constexpr int MARK_DOT_RADIUS = 6;

// Cut lines lie in the middle of the overlap, the thinnest the device draws.
constexpr platform::Pen CUT_PEN {platform::PenStyle::Dash, 0, RGB(0, 0, 0)};
// On an area 1900 wide the next page starts at canvas position 1800. The trailing line is then at
// 1900 - 51 = 1849 and the neighbour's leading line at 1800 + 50 = 1850, so the two cuts meet.
constexpr int CUT_INSET_LEADING = 50;
constexpr int CUT_INSET_TRAILING = 51;

POINT Offset(POINT p, POINT by)
{
    return {ClampToInt(std::int64_t(p.x) + by.x), ClampToInt(std::int64_t(p.y) + by.y)};
}

bool StrictlyInside(POINT p, const RECT& area)
{
    return p.x > area.left && p.x < area.right && p.y < area.top && p.y > area.bottom;
}

// The bottom is the lower bound because y points up. The area must not be inverted, as std::clamp
// needs its lower bound first.
POINT ClampInto(POINT p, const RECT& area)
{
    return {std::clamp(p.x, area.left, area.right), std::clamp(p.y, area.bottom, area.top)};
}

// Compares the bounding box of the segment with the area; a segment that just touches the border
// is not outside.
bool WhollyOutside(POINT a, POINT b, const RECT& area)
{
    return std::max(a.x, b.x) < area.left || std::min(a.x, b.x) > area.right || std::max(a.y, b.y) < area.bottom
        || std::min(a.y, b.y) > area.top;
}

void Line(platform::Surface& dc, POINT a, POINT b)
{
    const POINT line[] = {a, b};
    dc.drawPolyline(line);
}

// The length copied along one axis from a source offset: what the canvas holds there when the
// page is longer; else the page, plus the margin when that reaches the canvas's end.
std::int64_t CopyLength(std::int64_t page, std::int64_t canvas, std::int64_t source, std::int64_t index)
{
    // A page of 1900 at source 0 on a canvas of 1905 gets 1910, as that reaches the end; DrawPage
    // then cuts it to the 1905 the canvas holds, and the last 5 units go into the margin.
    if (page > canvas - source)
        return canvas - source;
    return page + PAGE_MARGIN >= canvas - index * page ? page + PAGE_MARGIN : page;
}

} // namespace

// Works out the usable area of the page, finds its column and row, and copies the canvas from the
// matching offset. The mark and the cut lines come last, so that the copied picture does not cover
// them.
void CEmbPrint::DrawPage(platform::Surface& dc, int page, const RECT& pageRect) const
{
    const RECT area {pageRect.left, ClampToInt(std::int64_t(pageRect.top) - m_headerHeight),
        ClampToInt(std::int64_t(pageRect.right) - PAGE_MARGIN),
        ClampToInt(std::int64_t(pageRect.bottom) + m_footerHeight + PAGE_MARGIN)};
    const std::int64_t pw = std::int64_t(area.right) - area.left;
    const std::int64_t ph = std::int64_t(area.top) - area.bottom;
    if (page < 1 || pw <= 0 || ph <= 0 || m_pageColumns < 1)
        return;
    // Pages run along a row before the next row starts: with 3 columns, page 5 is column 1, row 1,
    // both counted from 0.
    const int column = (page - 1) % m_pageColumns;
    const int row = (page - 1) / m_pageColumns;
    if (row >= m_pageRows)
        return;
    // Each page advances by its usable size less the overlap; with 1900 usable, column 2 starts at
    // 3600. The row offset is negative because the canvas runs downwards from 0.
    const std::int64_t sx = (pw - PAGE_OVERLAP) * column;
    const std::int64_t sy = -(ph - PAGE_OVERLAP) * row;
    const std::int64_t cw = m_canvasWidth;
    const std::int64_t ch = m_canvasHeight;

    if (m_canvas) {
        // Nothing is read beyond the canvas: the paper there stays white.
        const std::int64_t copyWidth = std::min(CopyLength(pw, cw, sx, column), cw - sx);
        const std::int64_t copyHeight = std::min(CopyLength(ph, ch, -sy, row), ch + sy);
        // A height of 2500 goes in bands of 1000, 1000 and 500. Both rectangles of a band have the
        // same size, so the copy keeps the true scale.
        for (std::int64_t done = 0; copyWidth > 0 && done < copyHeight; done += BAND_HEIGHT) {
            const std::int64_t band = std::min<std::int64_t>(BAND_HEIGHT, copyHeight - done);
            const RECT from {int(sx), int(sy - done), int(sx + copyWidth), int(sy - done - band)};
            const RECT to {area.left, ClampToInt(area.top - done), ClampToInt(area.left + copyWidth),
                ClampToInt(area.top - done - band)};
            dc.copyFrom(*m_canvas, from, to);
        }
    }
    if (m_printCenterMark) {
        // The shift is the one used for the copied picture, so the mark stays on the hoop centre
        // even when that lies on another page and just an arm of the cross reaches this one.
        const POINT center {ClampToInt(area.left + m_hoopCenter.x - sx), ClampToInt(area.top + m_hoopCenter.y - sy)};
        DrawCenterMark(dc, area, center);
    }
    DrawCutLines(dc, area, column, row);
}

void CEmbPrint::DrawCenterMark(platform::Surface& dc, const RECT& clip, POINT hoopCenter) const
{
    if (!HasDesign())
        return;
    struct {
        POINT from, to;
        bool shown;
        bool dot;
    } segments[std::size(MARK_SEGMENTS)];
    // Clipping is done once here and used by both pens. Clamping each end keeps an upright or
    // level line in place and shortens it to the page.
    for (std::size_t i = 0; i < std::size(MARK_SEGMENTS); ++i) {
        const POINT a = Offset(MARK_SEGMENTS[i].from, hoopCenter);
        const POINT b = Offset(MARK_SEGMENTS[i].to, hoopCenter);
        segments[i] = {ClampInto(a, clip), ClampInto(b, clip), !WhollyOutside(a, b, clip), StrictlyInside(a, clip)};
    }
    const platform::SurfaceState saved = dc.saveState();
    // All the white strokes come before the first black one; otherwise the halo of a later segment
    // would cut through a black line already drawn.
    for (const platform::Pen& pen : {MARK_HALO_PEN, MARK_PEN}) {
        dc.setPen(pen);
        for (const auto& s : segments) {
            if (s.shown)
                Line(dc, s.from, s.to);
        }
    }
    for (const auto& s : segments) {
        if (s.dot) {
            dc.drawEllipse({s.from.x - MARK_DOT_RADIUS, s.from.y + MARK_DOT_RADIUS, s.from.x + MARK_DOT_RADIUS,
                s.from.y - MARK_DOT_RADIUS});
        }
    }
    dc.restoreState(saved);
}

// A line is drawn only on a side with a neighbouring page, so a print of one page has none. Each
// line runs across the whole area.
void CEmbPrint::DrawCutLines(platform::Surface& dc, const RECT& area, int column, int row) const
{
    const platform::SurfaceState saved = dc.saveState();
    dc.setPen(CUT_PEN);
    if (column > 0)
        Line(dc, {area.left + CUT_INSET_LEADING, area.top}, {area.left + CUT_INSET_LEADING, area.bottom});
    if (row > 0)
        Line(dc, {area.left, area.top - CUT_INSET_LEADING}, {area.right, area.top - CUT_INSET_LEADING});
    if (column < m_pageColumns - 1)
        Line(dc, {area.right - CUT_INSET_TRAILING, area.top}, {area.right - CUT_INSET_TRAILING, area.bottom});
    if (row < m_pageRows - 1)
        Line(dc, {area.left, area.bottom + CUT_INSET_TRAILING}, {area.right, area.bottom + CUT_INSET_TRAILING});
    dc.restoreState(saved);
}
