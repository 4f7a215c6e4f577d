/*
 * Turns the text typed into a ribbon box into the number to apply, plus a replacement text when
 * that number differs from the typed one. Text that does not parse gives nothing; sizes are then
 * clamped to their range, while angles wrap round the circle.
 */
#include "frame/EditBoxValues.h"

#include <charconv>
#include <limits>

namespace {

constexpr int FULL_TURN = 360;

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::u16string NumberText(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::optional<BoxValue> ClampedBoxValue(std::u16string_view text, int low, int high)
{
    const std::optional<int> typed = ParseBoxInteger(text);
    if (!typed)
        return std::nullopt;
    if (*typed < low)
        return BoxValue {low, NumberText(low)};
    if (*typed > high)
        return BoxValue {high, NumberText(high)};
    return BoxValue {*typed, {}};
}

} // namespace

std::optional<int> ParseBoxInteger(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::string narrow;
    for (char16_t c : text) {
        // Refused before the cast to char, which would keep the low byte alone: U+0131 would pass
        // as the digit 1.
        if (c > 0x7F)
            return std::nullopt;
        narrow.push_back(char(c));
    }
    // from_chars accepts a minus but no plus, so one plus is dropped. "+-5" keeps it and fails,
    // instead of being read as -5.
    if (narrow.size() > 1 && narrow[0] == '+' && narrow[1] != '-')
        narrow.erase(0, 1);
    int value = 0;
    const char* end = narrow.data() + narrow.size();
    const auto [last, error] = std::from_chars(narrow.data(), end, value);
    if (narrow.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

std::optional<BoxValue> ResizeBoxValue(std::u16string_view text)
{
    return ClampedBoxValue(text, RESIZE_BOX_LOW, RESIZE_BOX_HIGH);
}

std::optional<BoxValue> SpaceSizeBoxValue(std::u16string_view text)
{
    return ClampedBoxValue(text, SPACE_SIZE_BOX_LOW, SPACE_SIZE_BOX_HIGH);
}

std::optional<BoxValue> RotateBoxValue(std::u16string_view text)
{
    const std::optional<int> typed = ParseBoxInteger(text);
    if (!typed)
        return std::nullopt;
    // The remainder takes the typed number's sign, so a turn is added before the second one: -90
    // becomes 270, 360 becomes 0.
    const int angle = ((*typed % FULL_TURN) + FULL_TURN) % FULL_TURN;
    if (angle == *typed)
        return BoxValue {angle, {}};
    return BoxValue {angle, NumberText(angle)};
}
