/*
 * Keeps low <= position <= high after each change, which fraction relies on.
 */
#include "desktop/ProgressModel.h"

#include <algorithm>

namespace platform {

void ProgressModel::setRange(int low, int high)
{
    m_low = low;
    // Set before the clamp, which needs low <= high.
    m_high = std::max(low, high);
    m_position = std::clamp(m_position, m_low, m_high);
}

int ProgressModel::setPosition(int position)
{
    const int before = m_position;
    m_position = std::clamp(position, m_low, m_high);
    return before;
}

double ProgressModel::fraction() const
{
    // Converted before subtracting, so a very wide range cannot overflow int; 25 in 0 to 100 gives
    // 0.25.
    return m_high == m_low ? 0.0 : (double(m_position) - m_low) / (double(m_high) - m_low);
}

} // namespace platform
