/*
 * Computes the motif outlines as point lists, sampled from curves or written out as corners.
 * Polar, Polygon and Star supply round and regular shapes, and MotifShapes hands out the table of
 * maker functions. PatternFonts.cpp scales the results, leads a line to the first point and
 * numbers its glyphs by table position, so both the starting point and the table order matter to
 * it.
 */
#include "MotifShapes.h"

#include <cmath>
#include <numbers>

namespace fontgen {

namespace {

constexpr double PI = std::numbers::pi;

// Points of r(t) at angle t for t from a to b, n steps.
template <typename Radius>
Polyline Polar(Radius r, double a, double b, int n)
{
    // Both ends are included, so n steps give n + 1 points. With b below a the arc runs clockwise,
    // and r receives the unreduced angle, which Spiral needs to shrink over two turns.
    Polyline line;
    for (int i = 0; i <= n; ++i) {
        const double t = a + (b - a) * i / n;
        line.push_back({ r(t) * std::cos(t), r(t) * std::sin(t) });
    }
    return line;
}

// A regular polygon with a vertex at the left.
Polyline Polygon(int sides)
{
    Polyline line;
    for (int i = 0; i <= sides; ++i) {
        const double t = PI + 2 * PI * i / sides;
        line.push_back({ std::cos(t), std::sin(t) });
    }
    return line;
}

Polyline Star(int points)
{
    // Even steps are tips at radius 1, odd ones notches at 0.45. With five points the step facing
    // right (i = 5) is a notch, so the rightmost tips lie at x = 0.81; six points reach 1.
    Polyline line;
    for (int i = 0; i <= 2 * points; ++i) {
        const double t = PI + PI * i / points;
        const double r = i % 2 == 0 ? 1.0 : 0.45;
        line.push_back({ r * std::cos(t), r * std::sin(t) });
    }
    return line;
}

Polyline Circle() { return Polar([](double) { return 1.0; }, PI, 3 * PI, 24); }
Polyline Diamond() { return Polygon(4); }
Polyline Square() { return { { -1, 0 }, { -1, 1 }, { 1, 1 }, { 1, -1 }, { -1, -1 }, { -1, 0 } }; }
Polyline TriangleUp() { return { { -1, -0.8 }, { 0, 1 }, { 1, -0.8 }, { -1, -0.8 } }; }
Polyline TriangleDown() { return { { -1, 0.8 }, { 1, 0.8 }, { 0, -1 }, { -1, 0.8 } }; }
Polyline Hexagon() { return Polygon(6); }
Polyline Octagon() { return Polygon(8); }
Polyline Star5() { return Star(5); }
Polyline Star6() { return Star(6); }

Polyline Heart()
{
    // Starting at 1.5 pi puts the first point at x = -1. The 0.1 lift moves the bottom tip from
    // -17/16 to about -0.96, inside the square.
    Polyline line;
    for (int i = 0; i <= 32; ++i) {
        const double t = PI * 1.5 + 2 * PI * i / 32;
        const double x = std::pow(std::sin(t), 3);
        const double y = (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) / 16;
        line.push_back({ x, y + 0.1 });
    }
    return line;
}

Polyline Cross()
{
    const double a = 0.35;
    return { { -1, -a }, { -1, a }, { -a, a }, { -a, 1 }, { a, 1 }, { a, a }, { 1, a }, { 1, -a }, { a, -a }, { a, -1 },
        { -a, -1 }, { -a, -a }, { -1, -a } };
}

Polyline Leaf()
{
    Polyline line = Polar([](double) { return 1.0; }, PI, 2 * PI, 12);
    for (Vec& p : line)
        p.y = p.y * 0.6;
    Polyline top = Polar([](double) { return 1.0; }, 0, PI, 12);
    for (Vec& p : top)
        line.push_back({ p.x, p.y * 0.6 });
    return line;
}

Polyline Wave()
{
    Polyline line;
    for (int i = 0; i <= 16; ++i) {
        const double x = -1 + 2.0 * i / 16;
        line.push_back({ x, 0.8 * std::sin(PI * (x + 1)) });
    }
    return line;
}

Polyline Zigzag() { return { { -1, 0 }, { -0.6, 0.8 }, { -0.2, -0.8 }, { 0.2, 0.8 }, { 0.6, -0.8 }, { 1, 0 } }; }
Polyline Scallop() { return Polar([](double) { return 1.0; }, PI, 0, 16); }
Polyline Chevron() { return { { -1, -0.8 }, { 0, 0.8 }, { 1, -0.8 } }; }
Polyline Arrow() { return { { -1, 0 }, { 0.3, 0 }, { 0.3, 0.6 }, { 1, 0 }, { 0.3, -0.6 }, { 0.3, 0 } }; }
Polyline Flower() { return Polar([](double t) { return 0.3 + 0.7 * std::abs(std::cos(2 * t)); }, PI, 3 * PI, 48); }
// The radius falls from 1 at pi to 0.2 at 5 pi, so the path ends inside, at (-0.2, 0).
Polyline Spiral() { return Polar([](double t) { return 1 - (t - PI) / (5 * PI); }, PI, 5 * PI, 48); }

Polyline Crescent()
{
    Polyline line = Polar([](double) { return 1.0; }, PI / 2, 3 * PI / 2, 16);
    // Runs back up from the lower horn; its middle lies at x = -0.38 against -1 on the outer arc,
    // which gives the crescent its thickness.
    Polyline inner = Polar([](double) { return 0.8; }, 3 * PI / 2, PI / 2, 16);
    for (Vec& p : inner)
        line.push_back({ p.x * 0.6 + 0.1, p.y * 1.2 });
    line.push_back(line.front());
    return line;
}

Polyline Teardrop()
{
    Polyline line { { -1, 0 } };
    Polyline round = Polar([](double) { return 0.6; }, PI * 0.75, -PI * 0.75, 16);
    for (Vec& p : round)
        line.push_back({ p.x + 0.4, p.y });
    line.push_back({ -1, 0 });
    return line;
}

Polyline Hourglass() { return { { -1, 1 }, { 1, 1 }, { -1, -1 }, { 1, -1 }, { -1, 1 } }; }

Polyline HalfMoon()
{
    Polyline line = Polar([](double) { return 1.0; }, PI, 0, 16);
    line.push_back({ -1, 0 });
    return line;
}

// Position is part of a glyph's code: Heart at index 9 becomes 0x1A09 in satin and 0x1A20 in
// running stitch. An entry inserted in between shifts the codes that follow.
const ShapeMaker SHAPES[] = { Circle, Diamond, Square, TriangleUp, TriangleDown, Hexagon, Octagon, Star5, Star6,
    Heart, Cross, Leaf, Wave, Zigzag, Scallop, Chevron, Arrow, Flower, Spiral, Crescent, Teardrop, Hourglass, HalfMoon };

} // namespace

std::span<const ShapeMaker> MotifShapes() { return SHAPES; }

} // namespace fontgen
