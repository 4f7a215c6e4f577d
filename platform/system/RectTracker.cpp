/*
 * Places resize handles around a rectangle and finds which one lies under a point. The
 * calculations start from the normalized rectangle, so one dragged inside out behaves the same.
 * handleMask decides which handles exist, handleRect places them and hitTest combines the two.
 * Sums are done in 64 bits and clamped at the end, so extreme coordinates do not overflow.
 */
#include "system/RectTracker.h"

#include "system/Rounding.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Right and bottom exclusive, as the platform's rectangles are.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

} // namespace

RECT RectTracker::normalizedRect() const
{
    return {std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom), std::max(m_rect.left, m_rect.right),
        std::max(m_rect.top, m_rect.bottom)};
}

unsigned RectTracker::handleMask() const
{
    const RECT r = normalizedRect();
    const std::int64_t minimum = 3 * std::int64_t(m_handleSize);
    // The low four bits are the corners. With a handle size of 4 the minimum is 12: a width of 13
    // adds the top and bottom handles, 12 does not.
    unsigned mask = 0x0F;
    if (std::int64_t(r.right) - r.left > minimum)
        mask |= (1u << HIT_TOP) | (1u << HIT_BOTTOM);
    if (std::int64_t(r.bottom) - r.top > minimum)
        mask |= (1u << HIT_LEFT) | (1u << HIT_RIGHT);
    return mask;
}

RECT RectTracker::handleRect(int handle) const
{
    const RECT r = normalizedRect();
    // A negative size counts as 0 and gives empty boxes, which no point can hit.
    const std::int64_t n = std::max(m_handleSize, 0);
    // For left 0, right 100 and n 4 this is 48, so the box spans 48 to 52.
    const std::int64_t midX = (std::int64_t(r.left) + r.right) / 2 - n / 2;
    const std::int64_t midY = (std::int64_t(r.top) + r.bottom) / 2 - n / 2;
    std::int64_t x = 0;
    std::int64_t y = 0;
    switch (handle) {
    case HIT_TOP_LEFT: x = r.left - n; y = r.top - n; break;
    case HIT_TOP_RIGHT: x = r.right; y = r.top - n; break;
    case HIT_BOTTOM_RIGHT: x = r.right; y = r.bottom; break;
    case HIT_BOTTOM_LEFT: x = r.left - n; y = r.bottom; break;
    case HIT_TOP: x = midX; y = r.top - n; break;
    case HIT_RIGHT: x = r.right; y = midY; break;
    case HIT_BOTTOM: x = midX; y = r.bottom; break;
    case HIT_LEFT: x = r.left - n; y = midY; break;
    default: return {};
    }
    return {ClampToInt(x), ClampToInt(y), ClampToInt(x + n), ClampToInt(y + n)};
}

int RectTracker::hitTest(POINT point) const
{
    if (m_style & RESIZE_OUTSIDE) {
        const unsigned mask = handleMask();
        // Ascending order tests corners 0 to 3 before edges 4 to 7.
        for (int handle = 0; handle < HANDLE_COUNT; ++handle) {
            if ((mask & (1u << handle)) && Contains(handleRect(handle), point))
                return handle;
        }
    }
    return Contains(normalizedRect(), point) ? HIT_MIDDLE : HIT_NOTHING;
}

} // namespace platform
