#include "drawing/PreviewDrawing.h"

#include "model/draw/DrawCtrl.h"
#include "model/stitch/EmbData.h"
#include "stx/StxFile.h"

#include <algorithm>

namespace {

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

POINT StxPreviewOrigin(const CStxFile& stx)
{
    POINT origin {STX_ORIGIN_X, STX_ORIGIN_Y};
    const int width = stx.GetAutoStitchWidth();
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
