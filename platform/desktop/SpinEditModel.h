#pragma once
// A digits-only edit with an up-down control, without a window: the edit takes only decimal
// digits (so a typed sign or letter is refused), and the up-down steps the number it shows by one
// within its range. What the edit holds is left to its owner to check: it may be empty or lie
// outside the range.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SpinEditModel {
public:
    SpinEditModel(int minimum, int maximum);

    const std::u16string& text() const { return m_text; }
    // False (the text unchanged) for text with anything but digits.
    bool setText(std::u16string_view text);
    // The number shown; none for an empty text or one past 32 bits.
    std::optional<int> value() const;
    void setValue(int value);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // One up or down from the number shown, kept in the range; a text without a number starts
    // from the range's end it moves away from. True when the text changed.
    bool stepUp() { return step(1); }
    bool stepDown() { return step(-1); }

private:
    bool step(int delta);

    int m_minimum;
    int m_maximum;
    std::u16string m_text;
};

} // namespace platform
