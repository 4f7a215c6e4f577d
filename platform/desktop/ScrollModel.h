#pragma once
// The scrolling of a view, as the platform's scrolling views do it, without a window: a total
// size in pixels, the window's size, which scroll bars that leaves, the scroll position, and the
// page and line steps (a tenth of the total, a tenth of the page).

#include "system/types.h"

namespace platform {

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

class ScrollModel {
public:
    // The thickness of a bar where it is shown, in pixels.
    static constexpr int DEFAULT_BAR_THICKNESS = 16;

    explicit ScrollModel(int barThickness = DEFAULT_BAR_THICKNESS);

    // A total of zero (or less) on both axes is no scrolling at all.
    void setScrollSizes(Size total);
    bool hasScrollSizes() const { return m_total.cx > 0 || m_total.cy > 0; }
    Size total() const { return m_total; }
    Size page() const { return {m_total.cx / 10, m_total.cy / 10}; }
    Size line() const { return {page().cx / 10, page().cy / 10}; }

    // The window's whole client area, where the bars take their room.
    void setWindowSize(Size size);
    Size windowSize() const { return m_window; }
    // A bar is shown where the total does not fit, counting the room the other bar takes.
    bool hasHorizontalBar() const { return m_horizontal; }
    bool hasVerticalBar() const { return m_vertical; }
    int barThickness() const { return m_bar; }
    // The client area beside the bars.
    Size clientSize() const;

    POINT position() const { return m_position; }
    // The largest position, 0 on an axis without a bar.
    POINT maxPosition() const;
    // Clamped to 0..maxPosition; true when the position changed.
    bool scrollTo(POINT position);
    bool scrollBy(int dx, int dy);

private:
    void update();

    const int m_bar;
    Size m_total;
    Size m_window;
    bool m_horizontal = false;
    bool m_vertical = false;
    POINT m_position;
};

} // namespace platform
