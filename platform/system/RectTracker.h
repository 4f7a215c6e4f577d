#pragma once
// The platform's rectangle tracker: a rectangle in device pixels (y down) with resize handles,
// and the test of which handle lies under a point. Drawing is left to its users, which draw
// through a surface.

#include "system/types.h"

namespace platform {

class RectTracker {
public:
    // Style flags.
    static constexpr unsigned SOLID_LINE = 1;
    static constexpr unsigned RESIZE_OUTSIDE = 16; // handles lie outside the rectangle

    // Hit codes: the corners, the edge midpoints, the inside.
    static constexpr int HIT_NOTHING = -1;
    static constexpr int HIT_TOP_LEFT = 0;
    static constexpr int HIT_TOP_RIGHT = 1;
    static constexpr int HIT_BOTTOM_RIGHT = 2;
    static constexpr int HIT_BOTTOM_LEFT = 3;
    static constexpr int HIT_TOP = 4;
    static constexpr int HIT_RIGHT = 5;
    static constexpr int HIT_BOTTOM = 6;
    static constexpr int HIT_LEFT = 7;
    static constexpr int HIT_MIDDLE = 8;
    static constexpr int HANDLE_COUNT = 8;

    // Handles are drawn 4 pixels wide unless a user asks for more: small enough not to cover
    // the stitches of a small design at low zoom, large enough to be seen.
    static constexpr int DEFAULT_HANDLE_SIZE = 4;

    RectTracker() = default;
    RectTracker(const RECT& rect, unsigned style)
        : m_rect(rect)
        , m_style(style)
    {
    }
    virtual ~RectTracker() = default;

    // Bit i set: handle i exists. Corners always; an edge's midpoint handle only when that
    // edge is longer than three handles, so that it never overlaps a corner.
    virtual unsigned handleMask() const;

    // The handle or part under the point; HIT_NOTHING outside. Handles win over the inside,
    // corners over edges.
    int hitTest(POINT point) const;

    // The rectangle with left <= right and top <= bottom.
    RECT normalizedRect() const;
    // The box of a handle (0..7): a square of the handle size, outside the rectangle at that
    // corner or edge midpoint. Right and bottom are exclusive.
    RECT handleRect(int handle) const;

    RECT m_rect;
    unsigned m_style = 0;
    int m_handleSize = DEFAULT_HANDLE_SIZE;
};

} // namespace platform
