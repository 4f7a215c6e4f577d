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
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value);
    if (rounded <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(rounded);
}
