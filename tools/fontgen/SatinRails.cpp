/*
 * Turns a centre line with a half-width at every point into pairs of rail points for satin
 * stitching. SatinColumns works out the segment directions, then gives smooth joints a mitred pair
 * and free ends a square one. Sharp corners inside the stroke are mitred too, or split it into
 * separate columns, as splitCorners says.
 */
#include "SatinRails.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace fontgen {

namespace {

constexpr double CLOSED_DISTANCE = 0.5;
// Directions turning by more than this (an inner angle under 100 degrees) make a corner.
const double CORNER_TURN_COS = std::cos(80.0 * std::numbers::pi / 180.0);
constexpr double MITRE_LIMIT = 2.0; // half-widths

RailPair Flat(Vec p, Vec direction, double halfWidth)
{
    const Vec n = LeftNormal(direction) * halfWidth;
    return { p + n, p - n };
}

RailPair Mitred(Vec p, Vec in, Vec out, double halfWidth)
{
    const Vec nOut = LeftNormal(out);
    const Vec bisector = Normalised(LeftNormal(in) + nOut);
    // The divisor is the cosine of half the turn, so a right angle reaches 1.41 half-widths. The
    // limit of 2 keeps sharper corners from growing long spikes.
    const double reach = std::min(halfWidth / std::max(Dot(bisector, nOut), 1e-9), MITRE_LIMIT * halfWidth);
    return { p + bisector * reach, p - bisector * reach };
}

bool IsCorner(Vec in, Vec out) { return Dot(in, out) < CORNER_TURN_COS; }

} // namespace

bool IsClosed(const Polyline& stroke)
{
    return stroke.size() >= 3 && Distance(stroke.front(), stroke.back()) < CLOSED_DISTANCE;
}

std::vector<std::vector<RailPair>> SatinColumns(const Polyline& stroke, const std::vector<double>& halfWidths,
    bool splitCorners)
{
    std::vector<std::vector<RailPair>> columns;
    if (stroke.size() < 2)
        return columns;
    const std::size_t n = stroke.size();
    std::vector<Vec> directions;
    for (std::size_t i = 0; i + 1 < n; ++i)
        directions.push_back(Normalised(stroke[i + 1] - stroke[i]));
    const bool closed = IsClosed(stroke);

    columns.emplace_back();
    for (std::size_t i = 0; i < n; ++i) {
        // On a closed stroke the first and last points borrow each other's segment, so a smooth
        // seam is mitred like any other joint.
        std::optional<Vec> in, out;
        if (i > 0)
            in = directions[i - 1];
        else if (closed)
            in = directions.back();
        if (i + 1 < n)
            out = directions[i];
        else if (closed)
            out = directions.front();
        // halfWidths needs an entry for each point of the stroke.
        const double w = halfWidths[i];
        const bool inside = i > 0 && i + 1 < n;
        if (in && out && (!IsCorner(*in, *out) || (inside && !splitCorners))) {
            columns.back().push_back(Mitred(stroke[i], *in, *out, w));
            continue;
        }
        // The corner point ends one column and starts the next, each cut square to its own
        // segment.
        if (in && out && inside && splitCorners) {
            columns.back().push_back(Flat(stroke[i], *in, w));
            columns.emplace_back();
            columns.back().push_back(Flat(stroke[i], *out, w));
            continue;
        }
        // Reached by end points: those of an open stroke, and those of a closed one whose seam is
        // a corner.
        columns.back().push_back(Flat(stroke[i], i + 1 < n ? directions[i] : directions[i - 1], w));
    }
    return columns;
}

} // namespace fontgen
