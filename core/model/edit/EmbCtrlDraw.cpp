// Drawing of the nodes and of the selection frames, and the hit test of the frame's handles.

#include "model/edit/EmbCtrl.h"

#include "model/draw/Zoomed.h"
#include "model/edit/EditTracker.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"
#include "system/Rounding.h"
#include "system/Surface.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int TRACKER_HIT_SIZE = 24; // pixels: handles are easier to grab than to see
constexpr int TRACKER_INSET = 8; // pixels the hit rectangle lies inside the drawn frame
constexpr COLORREF FRAME_COLOR = RGB(0, 255, 0);

// Transparent background, the metric mapping and the design origin at a device pixel; the
// returned state puts the surface back.
platform::SurfaceState SetUpDesign(platform::Surface& dc, int originX, int originY)
{
    // Saved before anything is changed; callers must hand this state back to restoreState when
    // they have finished drawing.
    const platform::SurfaceState saved = dc.saveState();
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    if (dc.mappingMode() != platform::MappingMode::Metric)
        dc.setMappingMode(platform::MappingMode::Metric);
    dc.setViewportOrigin({originX, originY});
    return saved;
}

} // namespace

void CEmbCtrl::Draw(platform::Surface& dc, int zoom, int originX, int originY)
{
    if (zoom <= 0)
        return;
    const platform::SurfaceState saved = SetUpDesign(dc, originX, originY);
    // List order is drawing order, so later nodes cover earlier ones.
    for (const auto& node : m_nodes) {
        if (const CEmbGroup* group = node->AsGroup())
            m_painter.DrawGroup(*group, dc, zoom);
        else if (const CEmbData* data = node->AsData())
            m_painter.DrawData(*data, dc, zoom);
    }
    dc.restoreState(saved);
}

// Besides drawing, this records the current node's frame for HitTestTracker, so it has to run
// before the handles can be hit at their present place.
void CEmbCtrl::DrawSelection(platform::Surface& dc, int zoom, int originX, int originY)
{
    if (zoom <= 0)
        return;
    const platform::SurfaceState saved = SetUpDesign(dc, originX, originY);
    dc.setPen({platform::PenStyle::Solid, 1, FRAME_COLOR});
    for (const auto& node : m_nodes) {
        if (!node->IsSelected())
            continue;
        const RECT r = node->GetRect();
        // The margin is added before zooming, so the gap grows with the design. As y points up, it
        // is added to the top and taken from the bottom.
        const std::int64_t m = m_frameMargin;
        const RECT logical {ClampToInt(Zoomed(r.left - m, zoom)), ClampToInt(Zoomed(r.top + m, zoom)),
            ClampToInt(Zoomed(r.right + m, zoom)), ClampToInt(Zoomed(r.bottom - m, zoom))};
        const bool current = node.get() == m_current;
        const CEditTracker tracker(dc.toDevice(logical),
            current ? CEditTracker::SOLID_LINE | CEditTracker::RESIZE_OUTSIDE : CEditTracker::SOLID_LINE);
        tracker.Draw(dc);
        // Stored in device pixels. If the node moves without a redraw, the hit test still works
        // with the old frame.
        if (current)
            m_trackerRect = tracker.m_rect;
    }
    dc.restoreState(saved);
}

int CEmbCtrl::HitTestTracker(bool keepSelection, int x, int y)
{
    if (!m_current)
        return platform::RectTracker::HIT_NOTHING;
    // This tracker only puts the edges in order, so that the width and height below do not come
    // out negative.
    const RECT frame = platform::RectTracker(m_trackerRect, 0).normalizedRect();
    const std::int64_t width = std::int64_t(frame.right) - frame.left;
    const std::int64_t height = std::int64_t(frame.bottom) - frame.top;
    // Limited to half the size so that opposite edges cannot cross: a frame 100 pixels wide
    // shrinks by 8 on each side to 84, one 10 wide by 5 on each side to 0.
    const std::int64_t insetX = std::min<std::int64_t>(width / 2, TRACKER_INSET);
    const std::int64_t insetY = std::min<std::int64_t>(height / 2, TRACKER_INSET);
    platform::RectTracker tracker({ClampToInt(frame.left + insetX), ClampToInt(frame.top + insetY),
                                      ClampToInt(frame.right - insetX), ClampToInt(frame.bottom - insetY)},
        platform::RectTracker::SOLID_LINE | platform::RectTracker::RESIZE_OUTSIDE);
    tracker.m_handleSize = TRACKER_HIT_SIZE;
    const int hit = tracker.hitTest({x, y});
    // Returns whatever was hit, edges and interior included, and leaves the selection alone.
    if (keepSelection)
        return hit;
    // The corner codes run without a gap from HIT_TOP_LEFT to HIT_BOTTOM_LEFT, so two comparisons
    // single them out. Any other hit is reported as nothing before the selection is touched.
    if (hit < platform::RectTracker::HIT_TOP_LEFT || hit > platform::RectTracker::HIT_BOTTOM_LEFT)
        return platform::RectTracker::HIT_NOTHING;
    for (auto& node : m_nodes) {
        if (node.get() != m_current)
            node->SetSelected(false);
    }
    return hit;
}
