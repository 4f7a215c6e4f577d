/*
 * Keeps a position inside an inclusive range, clamping it again whenever the range changes.
 */
#include "desktop/ScrollBarModel.h"

#include <algorithm>

namespace platform {

void ScrollBarModel::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // std::clamp needs its bounds in order; setRange(5, 2) gives 5..5.
    m_maximum = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_minimum, m_maximum);
}

bool ScrollBarModel::setPosition(int position)
{
    const int clamped = std::clamp(position, m_minimum, m_maximum);
    if (clamped == m_position)
        return false;
    m_position = clamped;
    return true;
}

} // namespace platform
