#pragma once
// The Resize and Rotate boxes of the ribbon: the typed text read as the value to apply.

#include <optional>
#include <string>
#include <string_view>

constexpr int RESIZE_BOX_LOW = 80;
constexpr int RESIZE_BOX_HIGH = 120;
constexpr int SPACE_SIZE_BOX_LOW = 1;
constexpr int SPACE_SIZE_BOX_HIGH = 40;

struct BoxValue {
    int value = 0;
    // The text the box shows instead of the typed one; empty when the typed text stays.
    std::u16string corrected;
};

// The whole text as a decimal integer with an optional sign and surrounding blanks; nothing for
// any other text and for a number outside int.
std::optional<int> ParseBoxInteger(std::u16string_view text);
// The scale in per cent, brought into 80..120.
std::optional<BoxValue> ResizeBoxValue(std::u16string_view text);
// The monogram space size in mm, brought into 1..40.
std::optional<BoxValue> SpaceSizeBoxValue(std::u16string_view text);
// The angle in degrees, brought into 0..359.
std::optional<BoxValue> RotateBoxValue(std::u16string_view text);
