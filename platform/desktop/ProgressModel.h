#pragma once
// The logic of a progress bar without a window: a range and a position kept inside it.

namespace platform {

class ProgressModel {
public:
    // An empty or reversed range becomes low..low; the position is clamped into it.
    void setRange(int low, int high);
    int low() const { return m_low; }
    int high() const { return m_high; }
    // Clamped to the range; the position before.
    int setPosition(int position);
    int position() const { return m_position; }
    // The filled part, 0 to 1.
    double fraction() const;

private:
    int m_low = 0;
    int m_high = 100;
    int m_position = 0;
};

} // namespace platform
