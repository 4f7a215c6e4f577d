#pragma once
// Conversions to integers with the system's rounding: half away from zero. Values beyond the
// 32-bit range are clamped to it and NaN becomes 0, so no input makes the conversion undefined.

#include <cmath>
#include <cstdint>
#include <limits>

constexpr std::int32_t ClampToInt(std::int64_t value)
{
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(value < lo ? lo : value > hi ? hi : value);
}

inline std::int32_t RoundToInt(double value)
{
    // In range (every ordinary call): truncate and step by the fraction, which is what
    // std::round gives, without its cost on the flattening and drawing paths.
    if (value > -2147483648.5 && value < 2147483647.5) {
        const std::int64_t truncated = std::int64_t(value);
        const double fraction = value - double(truncated);
        return std::int32_t(truncated + (fraction >= 0.5) - (fraction <= -0.5));
    }
    if (std::isnan(value))
        return 0;
    return value < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
}
