// The circle through three points of an arc command.

#include "model/lettering/Expand.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double MAX_RADIUS = 100000.0;
constexpr double QUOTIENT_LIMIT = 1.5e9;
constexpr double ANGLE_AGREEMENT = 1e7; // angles agree when their difference x this truncates to 0
constexpr double TWO_PI = 2 * std::numbers::pi;

// num / den, held to QUOTIENT_LIMIT in magnitude (also for den 0).
double Quotient(double num, double den)
{
    if (std::fabs(num) / QUOTIENT_LIMIT >= std::fabs(den))
        return (num < 0) != (den < 0) ? -QUOTIENT_LIMIT : QUOTIENT_LIMIT;
    return num / den;
}

// The angle of p about the centre, in 0..2 pi.
double AngleAbout(const tagExpandPoint& centre, const tagExpandPoint& p)
{
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    if (dx == 0)
        return dy >= 0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
    const double angle = std::atan2(dy, dx);
    return angle < 0 ? angle + TWO_PI : angle;
}

bool Agree(double a, double b)
{
    return std::trunc((a - b) * ANGLE_AGREEMENT) == 0;
}

// A difference of two angles in 0..2 pi, taken counter-clockwise into 0..2 pi.
double CounterClockwise(double difference)
{
    return difference < 0 ? difference + TWO_PI : difference;
}

} // namespace

bool CExpand::ArcThrough3Points(const tagExpandPoint& p0, const tagExpandPoint& p1,
    const tagExpandPoint& p2, tagExpandArc& arc)
{
    const double d0x = p0.x - p2.x;
    const double d0y = p0.y - p2.y;
    const double d1x = p1.x - p2.x;
    const double d1y = p1.y - p2.y;
    const double chordSquared = d0x * d0x + d0y * d0y;
    if (chordSquared == 0)
        return false;
    const double middleSquared = d1x * d1x + d1y * d1y;
    const double den = 2 * (d1y * d0x - d1x * d0y);
    const double u = Quotient(chordSquared * d1y - middleSquared * d0y, den);
    const double v = Quotient(middleSquared * d0x - chordSquared * d1x, den);
    arc.centre = { p2.x + u, p2.y + v };
    arc.radius = std::sqrt(u * u + v * v);

    if (arc.radius > MAX_RADIUS) {
        // The clamped circle still runs through both ends: its centre lies on their
        // perpendicular bisector, as far from the chord as that radius needs.
        const double chord = std::sqrt(chordSquared);
        const double halfChord = chord / 2;
        const tagExpandPoint middle { (p0.x + p2.x) / 2, (p0.y + p2.y) / 2 };
        const double normalX = -d0y / chord;
        const double normalY = d0x / chord;
        double distance = 0;
        arc.radius = halfChord;
        if (halfChord < MAX_RADIUS) {
            distance = std::sqrt(MAX_RADIUS * MAX_RADIUS - halfChord * halfChord);
            arc.radius = MAX_RADIUS;
        }
        const double side = normalX * (p1.x - middle.x) + normalY * (p1.y - middle.y);
        const double away = side >= 0 ? -distance : distance;
        arc.centre = { middle.x + away * normalX, middle.y + away * normalY };
    }

    const double a0 = AngleAbout(arc.centre, p0);
    const double a1 = AngleAbout(arc.centre, p1);
    const double a2 = AngleAbout(arc.centre, p2);
    if (Agree(a0, a1) || Agree(a1, a2) || Agree(a0, a2)) {
        // The short way from the first point to the last; a half turn keeps its direction.
        double sweep = a2 - a0;
        if (sweep > std::numbers::pi)
            sweep -= TWO_PI;
        else if (sweep < -std::numbers::pi)
            sweep += TWO_PI;
        arc.sweep = sweep;
    } else {
        const double toLast = CounterClockwise(a2 - a0);
        const double toMiddle = CounterClockwise(a1 - a0);
        arc.sweep = toMiddle < toLast ? toLast : toLast - TWO_PI;
    }
    arc.length = std::fabs(arc.sweep) * arc.radius;
    return true;
}
