/*
 * Works out which scroll bars a window needs and how far it can scroll. Both size setters end in
 * update(), which settles the bars before it clamps the position again, because maxPosition()
 * depends on the client size and that depends on the bars.
 */
#include "desktop/ScrollModel.h"

#include "system/Rounding.h"

#include <algorithm>
#include <cstdint>

namespace platform {

ScrollModel::ScrollModel(int barThickness)
    : m_bar(std::max(barThickness, 0))
{
}

void ScrollModel::setScrollSizes(Size total)
{
    m_total = {std::max(total.cx, 0), std::max(total.cy, 0)};
    update();
}

void ScrollModel::setWindowSize(Size size)
{
    m_window = {std::max(size.cx, 0), std::max(size.cy, 0)};
    update();
}

void ScrollModel::update()
{
    // With a 100x100 window, a 16 pixel bar and a total of 120x90, only the horizontal bar is
    // needed at first; it leaves 84 rows, so 90 then needs the vertical bar too.
    m_horizontal = hasScrollSizes() && m_total.cx > m_window.cx;
    m_vertical = hasScrollSizes() && m_total.cy > m_window.cy;
    // One bar takes room from the other axis, which may then need its bar too.
    if (m_horizontal && !m_vertical)
        m_vertical = m_total.cy > m_window.cy - m_bar;
    if (m_vertical && !m_horizontal)
        m_horizontal = m_total.cx > m_window.cx - m_bar;
    scrollTo(m_position);
}

Size ScrollModel::clientSize() const
{
    return {std::max(m_window.cx - (m_vertical ? m_bar : 0), 0), std::max(m_window.cy - (m_horizontal ? m_bar : 0), 0)};
}

POINT ScrollModel::maxPosition() const
{
    const Size client = clientSize();
    return {m_horizontal ? std::max(m_total.cx - client.cx, 0) : 0, m_vertical ? std::max(m_total.cy - client.cy, 0) : 0};
}

bool ScrollModel::scrollTo(POINT position)
{
    const POINT max = maxPosition();
    const POINT clamped {std::clamp(position.x, 0, max.x), std::clamp(position.y, 0, max.y)};
    if (clamped == m_position)
        return false;
    m_position = clamped;
    return true;
}

bool ScrollModel::scrollBy(int dx, int dy)
{
    // Added in 64 bits, so a large step cannot overflow int before scrollTo() clamps it.
    return scrollTo({ClampToInt(std::int64_t(m_position.x) + dx), ClampToInt(std::int64_t(m_position.y) + dy)});
}

} // namespace platform
