/*
 * Works out how large a design's preview area is, at what resolution it is drawn, and where a
 * stitch pattern starts. For a design, PreviewHalfSize feeds PreviewSquareOf, whose side and dpi
 * describe the surface that DrawPreviewDesign then draws on.
 */
#include "drawing/PreviewDrawing.h"

#include "model/draw/DrawCtrl.h"
#include "model/hoop/HoopGeometry.h"
#include "model/stitch/EmbData.h"
#include "stx/StxFile.h"
#include "system/Rounding.h"

#include <algorithm>

namespace {

// Codes above this are no hoop the preview shows.
constexpr int PREVIEW_LAST_HOOP = 43;
constexpr int PREVIEW_MIN_HALF = 140;

constexpr int STX_ORIGIN_X = 50;
constexpr int STX_ORIGIN_Y = 6;
constexpr int STX_NORMAL_WIDTH = 900;
constexpr int STX_WIDTH_STEP = 40;

} // namespace

void DrawPreviewDesign(const CEmbData& data, platform::Surface& dc)
{
    CDrawCtrl painter;
    painter.m_blendPercent = 0;
    painter.m_penWidth = 1;
    painter.m_atNodePosition = true;
    painter.m_blackTickMakerBlocks = true;
    painter.DrawData(data, dc, PREVIEW_ZOOM);
}

tagPreviewHalfSize PreviewHalfSize(int hoopCode, const CEmbData& data)
{
    // Negative codes from a file are no hoop either.
    if (hoopCode >= 0 && hoopCode <= PREVIEW_LAST_HOOP) {
        const tagHoopGeometry* hoop = FindHoopGeometry(hoopCode);
        return {hoop->width / 2, hoop->height / 2};
    }
    const RECT r = data.GetRect();
    // The area is centred on the origin with y upwards, so the farther edge decides: left -300 and
    // right 200 give 300. The 64-bit type keeps the negation of the smallest int from overflowing.
    const std::int64_t width = std::max({-std::int64_t(r.left), std::int64_t(r.right), std::int64_t(PREVIEW_MIN_HALF)});
    const std::int64_t height = std::max({std::int64_t(r.top), -std::int64_t(r.bottom), std::int64_t(PREVIEW_MIN_HALF)});
    return {ClampToInt(width), ClampToInt(height)};
}

tagPreviewSquare PreviewSquareOf(const tagPreviewHalfSize& half, int dpi)
{
    const std::int64_t larger = std::max(half.width, half.height);
    const auto sideAt = [larger](int d) {
        return std::max(1, platform::mulDivRound(larger, d, platform::METRIC_UNITS_PER_INCH));
    };
    dpi = std::clamp(dpi, 1, platform::MAX_DPI);
    int side = sideAt(dpi);
    if (side > PREVIEW_MAX_SQUARE) {
        // A half size of 5000 at 96 dpi gives 1890 pixels; 96 * 1024 / 1890 lowers the dpi to 52,
        // where the side is 1024. Rounding can still leave the side too large, which the loop
        // corrects.
        dpi = std::max<int>(1, std::int64_t(dpi) * PREVIEW_MAX_SQUARE / side);
        while (dpi > 1 && sideAt(dpi) > PREVIEW_MAX_SQUARE)
            --dpi;
        side = std::min(sideAt(dpi), PREVIEW_MAX_SQUARE);
    }
    return {side, dpi};
}

POINT StxPreviewOrigin(const CStxFile& stx)
{
    POINT origin {STX_ORIGIN_X, STX_ORIGIN_Y};
    const int width = stx.GetAutoStitchWidth();
    // A width of 500 moves x from 50 to 60, one of 1300 to 40; differences under 40 truncate to no
    // move.
    if (width != STX_NORMAL_WIDTH)
        origin.x += (STX_NORMAL_WIDTH - width) / STX_WIDTH_STEP;
    const auto points = stx.Points();
    const auto lowest = std::min_element(points.begin(), points.end(),
        [](const POINT& a, const POINT& b) { return a.y < b.y; });
    // A lowest point at -2^30 at most, so the origin stays in range.
    if (lowest != points.end() && lowest->y < 0)
        origin.y -= lowest->y;
    return origin;
}
