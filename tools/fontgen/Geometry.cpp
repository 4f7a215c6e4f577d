/*
 * Measures distances, lengths and bounds for the glyph code, with fixed results for degenerate
 * lines.
 */
#include "Geometry.h"

#include <algorithm>
#include <limits>

namespace fontgen {

double DistanceToSegment(Vec p, Vec a, Vec b)
{
    const Vec ab = b - a;
    const double lengthSquared = Dot(ab, ab);
    // Both ends coincide, and the division below would be by zero.
    if (lengthSquared == 0)
        return Distance(p, a);
    // The clamp keeps the nearest point on the segment: from (0, 0) to (10, 0), a point at x = 15
    // gives t = 1.5, cut to 1, and is measured from the end.
    const double t = std::clamp(Dot(p - a, ab) / lengthSquared, 0.0, 1.0);
    return Distance(p, a + ab * t);
}

double DistanceToPolyline(Vec p, const Polyline& line)
{
    if (line.size() == 1)
        return Distance(p, line.front());
    // An empty line keeps this value and so is never the nearest.
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < line.size(); ++i)
        nearest = std::min(nearest, DistanceToSegment(p, line[i - 1], line[i]));
    return nearest;
}

double PolylineLength(const Polyline& line)
{
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += Distance(line[i - 1], line[i]);
    return length;
}

Box BoundsOf(const std::vector<Polyline>& lines)
{
    constexpr double far = std::numeric_limits<double>::max();
    Box box { far, far, -far, -far };
    for (const Polyline& line : lines) {
        for (const Vec& p : line) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.bottom = std::min(box.bottom, p.y);
            box.top = std::max(box.top, p.y);
        }
    }
    // Without points the box is still inside out, and a zero box is returned.
    if (box.left > box.right)
        return {};
    return box;
}

} // namespace fontgen
