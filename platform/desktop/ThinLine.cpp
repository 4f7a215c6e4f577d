#include "desktop/ThinLine_p.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

// floor(a / b) for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Steps along the major axis from i = lo to hi; the minor coordinate is the start's plus
// round(i * minor / major), rounded half up, kept as a quotient and a remainder.
template <class Plot>
void Walk(std::int64_t major, std::int64_t minorDelta, std::int64_t lo, std::int64_t hi, Plot plot)
{
    const std::int64_t den = 2 * major;
    const std::int64_t num = 2 * lo * minorDelta + major;
    // From the start (the usual case) the quotient is 0 and the remainder the major length.
    std::int64_t q = lo == 0 ? 0 : FloorDiv(num, den);
    std::int64_t r = num - q * den;
    for (std::int64_t i = lo; i <= hi; ++i) {
        plot(i, q);
        r += 2 * minorDelta;
        if (r >= den) {
            r -= den;
            ++q;
        } else if (r < 0) {
            r += den;
            --q;
        }
    }
}

} // namespace

void drawThinLine(uchar* bits, qsizetype bytesPerLine, int width, int height, QPoint from, QPoint to, QRgb color)
{
    const std::int64_t x0 = from.x(), y0 = from.y();
    const std::int64_t dx = std::int64_t(to.x()) - x0;
    const std::int64_t dy = std::int64_t(to.y()) - y0;
    const auto inside = [&](QPoint p) { return p.x() >= 0 && p.x() < width && p.y() >= 0 && p.y() < height; };
    // A segment between two pixels of the image stays on it: no pixel needs a check.
    const bool checked = !inside(from) || !inside(to);
    const auto set = [&](std::int64_t x, std::int64_t y) {
        if (!checked || (x >= 0 && x < width && y >= 0 && y < height))
            reinterpret_cast<QRgb*>(bits + y * bytesPerLine)[x] = color;
    };
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (major == 0) {
        set(x0, y0);
        return;
    }
    const std::int64_t step = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t start = xMajor ? x0 : y0;
    const std::int64_t limit = xMajor ? width : height;
    // The steps whose major coordinate start + step * i lies on the image.
    std::int64_t lo = step > 0 ? -start : start - (limit - 1);
    std::int64_t hi = step > 0 ? limit - 1 - start : start;
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, major);
    if (lo > hi)
        return;
    if (xMajor)
        Walk(major, dy, lo, hi, [&](std::int64_t i, std::int64_t q) { set(x0 + step * i, y0 + q); });
    else
        Walk(major, dx, lo, hi, [&](std::int64_t i, std::int64_t q) { set(x0 + q, y0 + step * i); });
}

} // namespace platform
