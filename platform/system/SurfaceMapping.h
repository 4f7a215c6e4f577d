#pragma once
// How a drawing surface maps logical units to device pixels. Every backend converts through
// this one type, so all of them round alike: half away from zero, as the system's device
// contexts do.

#include "system/Rounding.h"
#include "system/types.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

enum class MappingMode : std::uint8_t {
    Pixel, // one logical unit is one device pixel, y down
    Metric, // one logical unit is 0.1 mm, y up
};

// Tenths of a millimetre in an inch: the metric mapping's logical units per inch.
constexpr int METRIC_UNITS_PER_INCH = 254;
// Screens count as this many pixels per inch.
constexpr int SCREEN_DPI = 96;

// Device pixels per inch, per axis (a printer may differ between the two).
struct Resolution {
    int x = SCREEN_DPI;
    int y = SCREEN_DPI;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

// Resolutions are taken within 1..MAX_DPI, so that every product below fits 64 bits.
constexpr int MAX_DPI = 1 << 16;

// value * num / den rounded half away from zero; |value| < 2^34, 0 < num, den <= MAX_DPI. The
// result is clamped to 32 bits.
constexpr std::int32_t mulDivRound(std::int64_t value, std::int64_t num, std::int64_t den)
{
    const std::int64_t product = value * num;
    const std::int64_t quotient = ((product < 0 ? -product : product) * 2 + den) / (2 * den);
    return ClampToInt(product < 0 ? -quotient : quotient);
}

class SurfaceMapping {
public:
    explicit SurfaceMapping(Resolution resolution = {})
        : m_resolution {std::clamp(resolution.x, 1, MAX_DPI), std::clamp(resolution.y, 1, MAX_DPI)}
    {
    }

    MappingMode mode = MappingMode::Pixel;
    POINT windowOrigin; // logical point that lands on the viewport origin
    POINT viewportOrigin; // in device pixels

    Resolution resolution() const { return m_resolution; }

    POINT toDevice(POINT logical) const
    {
        const std::int64_t dx = std::int64_t(logical.x) - windowOrigin.x;
        const std::int64_t dy = std::int64_t(logical.y) - windowOrigin.y;
        if (mode == MappingMode::Pixel)
            return {ClampToInt(dx + viewportOrigin.x), ClampToInt(dy + viewportOrigin.y)};
        return {ClampToInt(std::int64_t(viewportOrigin.x) + mulDivRound(dx, m_resolution.x, METRIC_UNITS_PER_INCH)),
            ClampToInt(std::int64_t(viewportOrigin.y) - mulDivRound(dy, m_resolution.y, METRIC_UNITS_PER_INCH))};
    }

    POINT toLogical(POINT device) const
    {
        const std::int64_t dx = std::int64_t(device.x) - viewportOrigin.x;
        const std::int64_t dy = std::int64_t(device.y) - viewportOrigin.y;
        if (mode == MappingMode::Pixel)
            return {ClampToInt(dx + windowOrigin.x), ClampToInt(dy + windowOrigin.y)};
        return {ClampToInt(std::int64_t(windowOrigin.x) + mulDivRound(dx, METRIC_UNITS_PER_INCH, m_resolution.x)),
            ClampToInt(std::int64_t(windowOrigin.y) - mulDivRound(dy, METRIC_UNITS_PER_INCH, m_resolution.y))};
    }

    // The corners of a rectangle; a metric rectangle's top (above its bottom) becomes the
    // smaller device y.
    RECT toDevice(const RECT& logical) const
    {
        const POINT a = toDevice(POINT {logical.left, logical.top});
        const POINT b = toDevice(POINT {logical.right, logical.bottom});
        return {a.x, a.y, b.x, b.y};
    }
    RECT toLogical(const RECT& device) const
    {
        const POINT a = toLogical(POINT {device.left, device.top});
        const POINT b = toLogical(POINT {device.right, device.bottom});
        return {a.x, a.y, b.x, b.y};
    }

    // Lengths without origin or direction, in pixels along each axis.
    int toDeviceLengthX(int logical) const { return deviceLength(logical, m_resolution.x); }
    int toDeviceLengthY(int logical) const { return deviceLength(logical, m_resolution.y); }

    // A pen of this logical width is never thinner than one device pixel.
    int penWidth(int logicalWidth) const { return std::max(1, toDeviceLengthX(logicalWidth)); }

private:
    int deviceLength(int logical, int dpi) const
    {
        const std::int64_t magnitude = std::llabs(std::int64_t(logical));
        if (mode == MappingMode::Pixel)
            return ClampToInt(magnitude);
        return mulDivRound(magnitude, dpi, METRIC_UNITS_PER_INCH);
    }

    Resolution m_resolution;
};

} // namespace platform
