#pragma once
// Numbers as text without the locale, in printf's fixed notation ("%W.Pf"), into a string that
// grows to fit: 1e300 gives its 301 digits, NaN and the infinities give "nan", "inf", "-inf".

#include <string>

namespace platform {

// value with precision digits after the point, padded on the left with spaces to width.
std::string formatFixed(double value, int precision, int width = 0);

} // namespace platform
