#pragma once
// A scroll bar control without a window: a range, a position inside it, and what the user did
// to it (a line or a page either way, a drag of the thumb, the top or the bottom). The owner
// decides how far each action moves and sets the position; the bar only keeps it in range.

namespace platform {

enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };

class ScrollBarModel {
public:
    // An empty range (maximum below minimum) becomes the single position minimum.
    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }
    // Clamped to the range; true when the position changed.
    bool setPosition(int position);

private:
    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
};

} // namespace platform
