/*
 * Shows a zoomable, scrollable design area through two buffers of the client's size. The back
 * buffer holds the background for the current zoom, scroll position and extents; painting copies
 * it to the front buffer, adds the overlay and copies the result to the window. Changes to the
 * view go through Rebuild, which repaints the background afterwards. Scroll sizes come before the
 * origin, and the origin before the background, since each step uses the one before.
 */
#include "desktop/view/EmbView.h"

#include "desktop/ImageSurface.h"
#include "desktop/WindowSurface.h"
#include "desktop/lists/EmbListCtrl.h"
#include "model/draw/Zoomed.h"
#include "system/Rounding.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int ZOOM_STEP = 10; // per notch of the wheel with Ctrl held

} // namespace

CEmbView::CEmbView(platform::Window* parent, platform::Resolution screen)
    : platform::ScrollView(parent)
    , m_screen(screen)
{
}

CEmbView::~CEmbView()
{
    // The list is looked up by handle, and its link is cleared if it still names this view; a list
    // since linked to another view keeps that link.
    auto* list = dynamic_cast<CEmbListCtrl*>(platform::Window::fromHandle(m_linkedList));
    if (list && list->GetLinkedView() == handle())
        list->SetLinkedView(0);
}

bool CEmbView::HasDocument() const { return false; }

void CEmbView::DrawOverBuffer(platform::Surface&) {}

void CEmbView::OnInitialUpdate()
{
    UpdateScrollSizes();
    RedrawBuffer();
    invalidate();
}

// Redraw is off while f changes the view, so no half-changed state is shown. f has to leave scroll
// sizes and origin up to date, because the background is painted right after it.
template <class F>
void CEmbView::Rebuild(F f)
{
    setRedraw(false);
    f();
    RedrawBuffer();
    setRedraw(true);
    invalidate();
}

void CEmbView::UpdateScrollSizes()
{
    platform::SurfaceMapping metric(m_screen);
    metric.mode = platform::MappingMode::Metric;
    // Zoom applies to the design lengths but not to the margins, which are added as pixels. At 254
    // dpi, extents of 1000 and 1000 at zoom 50 give 1000 pixels plus margins.
    const int width = metric.toDeviceLengthX(ClampToInt(Zoomed(std::int64_t(m_areaLeft) + m_areaRight, m_zoom)));
    const int height = metric.toDeviceLengthY(ClampToInt(Zoomed(std::int64_t(m_areaTop) + m_areaBottom, m_zoom)));
    const platform::Size total {ClampToInt(std::int64_t(width) + m_marginLeft + m_marginRight),
        ClampToInt(std::int64_t(height) + m_marginTop + m_marginBottom)};
    setScrollSizes(total);
    // Comes after setting the scroll sizes, as scroll bars may change the client size read there.
    ComputeOrigin(total);
}

void CEmbView::ComputeOrigin(platform::Size total)
{
    const platform::Size client = clientSize();
    std::int64_t x = (m_centerInWindow ? std::max(client.cx, total.cx) : total.cx) / 2;
    std::int64_t y = (m_centerInWindow ? std::max(client.cy, total.cy) : total.cy) / 2;
    // Moves the origin from the middle of the total to the middle of the area. With margins 40 and
    // 20 around 440 pixels the total is 500: 250 + 10 = 260, which is 40 + 220.
    if (m_marginLeft != m_marginRight)
        x += (std::int64_t(m_marginLeft) - m_marginRight) / 2;
    if (m_marginTop != m_marginBottom)
        y += (std::int64_t(m_marginTop) - m_marginBottom) / 2;
    m_origin = {ClampToInt(x), ClampToInt(y)};
}

POINT CEmbView::GetDesignOrigin() const
{
    const POINT scroll = scrollPosition();
    // Scroll offset is taken off, so the result is in client pixels.
    return {ClampToInt(std::int64_t(m_origin.x) - scroll.x), ClampToInt(std::int64_t(m_origin.y) - scroll.y)};
}

void CEmbView::SetAreaExtents(int left, int top, int right, int bottom)
{
    Rebuild([&] {
        m_areaLeft = std::max(left, 0);
        m_areaTop = std::max(top, 0);
        m_areaRight = std::max(right, 0);
        m_areaBottom = std::max(bottom, 0);
        UpdateScrollSizes();
    });
}

void CEmbView::SetZoom(int percent)
{
    const int zoom = std::clamp(percent, ZOOM_MIN, ZOOM_MAX);
    // An unchanged zoom, including a request beyond a limit already reached, costs no rebuild.
    if (zoom == m_zoom)
        return;
    const platform::Size client = clientSize();
    const std::int64_t cx = client.cx / 2;
    const std::int64_t cy = client.cy / 2;
    const POINT scroll = scrollPosition();
    std::int64_t x = scroll.x;
    std::int64_t y = scroll.y;
    // The point under the window centre keeps its place.
    if (m_centerInWindow || scroll.x != 0)
        x = (scroll.x + cx) * zoom / m_zoom - cx;
    if (m_centerInWindow || scroll.y != 0)
        y = (scroll.y + cy) * zoom / m_zoom - cy;
    Rebuild([&] {
        m_zoom = zoom;
        UpdateScrollSizes();
        const platform::ScrollModel& model = scrollModel();
        // Bars are looked at after the sizes are updated, since the new zoom can add or remove
        // them; a direction without a bar goes to 0.
        if (model.hasHorizontalBar() || model.hasVerticalBar())
            scrollToPosition({model.hasHorizontalBar() ? ClampToInt(x) : 0, model.hasVerticalBar() ? ClampToInt(y) : 0});
    });
}

POINT CEmbView::ClientToDesign(int x, int y) const
{
    const POINT scroll = scrollPosition();
    platform::SurfaceMapping metric(m_screen);
    metric.mode = platform::MappingMode::Metric;
    // Undoes the drawing steps in reverse: pixels from the origin first, then logical units, then
    // zoom. At zoom 50 a logical 30 becomes design 60.
    const POINT logical = metric.toLogical(POINT {ClampToInt(std::int64_t(x) + scroll.x - m_origin.x),
        ClampToInt(std::int64_t(y) + scroll.y - m_origin.y)});
    return {ClampToInt(std::int64_t(logical.x) * 100 / m_zoom), ClampToInt(std::int64_t(logical.y) * 100 / m_zoom)};
}

RECT CEmbView::ClientToDesignRect(const RECT& client) const
{
    // Both corners are mapped as given and not sorted, so top and bottom follow the direction of
    // the design's y axis.
    const POINT a = ClientToDesign(client.left, client.top);
    const POINT b = ClientToDesign(client.right, client.bottom);
    return {a.x, a.y, b.x, b.y};
}

void CEmbView::RecreateBuffers()
{
    const platform::Size client = clientSize();
    // An empty client area keeps the existing buffers.
    if (client.cx <= 0 || client.cy <= 0)
        return;
    if (client != m_bufferSize) {
        // Both old buffers are released before new ones are made, so two pairs are not held at
        // once.
        m_frontBuffer.reset();
        m_backBuffer.reset();
        m_frontBuffer = std::make_unique<platform::ImageSurface>(client.cx, client.cy, m_screen);
        m_backBuffer = std::make_unique<platform::ImageSurface>(client.cx, client.cy, m_screen);
        m_bufferSize = client;
        // A centred origin depends on the client size, so it moves with a resize. Before the first
        // scroll sizes are set there is no total to compute it from.
        if (m_centerInWindow && scrollModel().hasScrollSizes())
            ComputeOrigin(scrollModel().total());
    }
    const RECT all {0, 0, client.cx, client.cy};
    m_frontBuffer->fillRect(all, RGB(255, 255, 255));
    m_backBuffer->fillRect(all, RGB(255, 255, 255));
    RedrawBuffer();
}

void CEmbView::RedrawBuffer()
{
    // There is no back buffer until the first non-empty client size, so earlier rebuilds pass
    // through here without painting.
    if (m_backBuffer)
        PaintBackground(*m_backBuffer);
}

void CEmbView::OnDraw(platform::Surface& dc)
{
    if (!HasDocument() || !m_frontBuffer || !m_backBuffer)
        return;
    const RECT all {0, 0, m_bufferSize.cx, m_bufferSize.cy};
    // Starting from the stored background lets the overlay change without repainting what lies
    // under it, and the window receives one finished picture.
    m_frontBuffer->copyFrom(*m_backBuffer, all, all);
    DrawOverBuffer(*m_frontBuffer);
    dc.copyFrom(*m_frontBuffer, all, all);
}

void CEmbView::OnEraseBkgnd(platform::Surface& dc)
{
    const platform::Size client = clientSize();
    const platform::Size total = scrollModel().total();
    const POINT scroll = scrollPosition();
    const int right = ClampToInt(std::int64_t(total.cx) - scroll.x);
    const int bottom = ClampToInt(std::int64_t(total.cy) - scroll.y);
    if (right < client.cx)
        dc.fillRect({std::max(right, 0), 0, client.cx, client.cy}, m_backgroundColor);
    // The bottom strip ends where the right strip begins, so the corner is not filled twice. With
    // a total of 500 by 300 in a client of 800 by 600, they are 500 to 800 at full height and 0 to
    // 500 below 300.
    if (bottom < client.cy)
        dc.fillRect({0, std::max(bottom, 0), std::clamp(right, 0, client.cx), client.cy}, m_backgroundColor);
}

bool CEmbView::onScrollBy(int dx, int dy)
{
    if (!platform::ScrollView::onScrollBy(dx, dy))
        return false;
    // Nothing but the scroll position changed, yet the back buffer is painted for one position and
    // has to be redone.
    Rebuild([] {});
    return true;
}

bool CEmbView::onMouseWheel(bool control, int delta, POINT point)
{
    if (!control)
        return platform::ScrollView::onMouseWheel(control, delta, point);
    // A delta of zero counts as zooming in.
    SetZoom(m_zoom + (delta >= 0 ? ZOOM_STEP : -ZOOM_STEP));
    return true;
}

void CEmbView::onClientSize(int, int) { RecreateBuffers(); }

void CEmbView::onPaint(platform::WindowSurface& dc)
{
    // Erasing goes first because OnDraw's copy covers the buffer's whole area; the fill stays
    // visible when OnDraw returns early.
    OnEraseBkgnd(dc);
    OnDraw(dc);
}
