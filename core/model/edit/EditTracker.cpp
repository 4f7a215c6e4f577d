/*
 * Draws the selection frame and its round corner handles directly in device pixels. Draw saves the
 * surface state, resets mapping and origins, paints what the style flags ask for and restores the
 * state at the end, so any new exit from it must restore too.
 */
#include "model/edit/EditTracker.h"

#include "system/Rounding.h"
#include "system/Surface.h"

#include <cstdint>

namespace {

constexpr unsigned CORNER_HANDLES = 0x0F;

} // namespace

unsigned CEditTracker::handleMask() const { return CORNER_HANDLES; }

void CEditTracker::Draw(platform::Surface& dc) const
{
    const platform::SurfaceState saved = dc.saveState();
    dc.setMappingMode(platform::MappingMode::Pixel);
    dc.setWindowOrigin({});
    dc.setViewportOrigin({});
    const RECT r = normalizedRect();
    if (m_style & SOLID_LINE) {
        dc.setBrush({platform::BrushStyle::Null, 0});
        // Widening to 64 bits before the one-pixel step lets coordinates at the int limits clamp
        // instead of overflowing.
        dc.drawRectangle({ClampToInt(std::int64_t(r.left) - 1), ClampToInt(std::int64_t(r.top) - 1),
            ClampToInt(std::int64_t(r.right) + 1), ClampToInt(std::int64_t(r.bottom) + 1)});
    }
    if (m_style & RESIZE_OUTSIDE) {
        dc.setPen({platform::PenStyle::Solid, 1, RGB(0, 0, 0)});
        dc.setBrush({platform::BrushStyle::Solid, RGB(255, 255, 255)});
        // The mask holds the corners only: each handle box, grown by its size towards the
        // inside, is a circle of twice the handle size about its corner.
        const std::int64_t n = m_handleSize;
        for (int handle = HIT_TOP_LEFT; handle <= HIT_BOTTOM_LEFT; ++handle) {
            const RECT box = handleRect(handle);
            const bool right = handle == HIT_TOP_RIGHT || handle == HIT_BOTTOM_RIGHT;
            const bool bottom = handle == HIT_BOTTOM_RIGHT || handle == HIT_BOTTOM_LEFT;
            // Each box grows only towards the rectangle's inside: with n = 6, a top-right box
            // spanning 100..106 across becomes 94..106, centred on 100.
            dc.drawEllipse({ClampToInt(box.left - (right ? n : 0)), ClampToInt(box.top - (bottom ? n : 0)),
                ClampToInt(box.right + (right ? 0 : n)), ClampToInt(box.bottom + (bottom ? 0 : n))});
        }
    }
    dc.restoreState(saved);
}
