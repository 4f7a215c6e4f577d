#pragma once
// Plane geometry of the generator: points, polylines and the distances between them.

#include <cmath>
#include <vector>

namespace fontgen {

struct Vec {
    double x = 0;
    double y = 0;
};

inline Vec operator+(Vec a, Vec b) { return { a.x + b.x, a.y + b.y }; }
inline Vec operator-(Vec a, Vec b) { return { a.x - b.x, a.y - b.y }; }
inline Vec operator*(Vec a, double k) { return { a.x * k, a.y * k }; }
inline double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double Length(Vec a) { return std::hypot(a.x, a.y); }
inline double Distance(Vec a, Vec b) { return Length(a - b); }
inline Vec Normalised(Vec a)
{
    const double length = Length(a);
    return length > 0 ? a * (1.0 / length) : Vec {};
}
// The left-hand normal of a direction (y up).
inline Vec LeftNormal(Vec d) { return { -d.y, d.x }; }

using Polyline = std::vector<Vec>;

double DistanceToSegment(Vec p, Vec a, Vec b);
double DistanceToPolyline(Vec p, const Polyline& line);
double PolylineLength(const Polyline& line);

// Smallest box around every point.
struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
    Vec Centre() const { return { (left + right) / 2, (bottom + top) / 2 }; }
};
Box BoundsOf(const std::vector<Polyline>& lines);

} // namespace fontgen
