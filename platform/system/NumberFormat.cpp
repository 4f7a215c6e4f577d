/*
 * Formats a double by handing std::to_chars a buffer that doubles until the digits fit, then pads
 * on the left.
 */
#include "system/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace platform {

std::string formatFixed(double value, int precision, int width)
{
    std::string text = "nan";
    if (!std::isnan(value)) {
        text.resize(32);
        for (;;) {
            const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                std::chars_format::fixed, precision < 0 ? 0 : precision);
            if (result.ec == std::errc()) {
                text.resize(std::size_t(result.ptr - text.data()));
                break;
            }
            // to_chars fails only when the buffer is too short; for 1e300 it grows from 32 through
            // 64, 128 and 256 to 512.
            text.resize(text.size() * 2);
        }
    }
    if (width > int(text.size()))
        text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

} // namespace platform
