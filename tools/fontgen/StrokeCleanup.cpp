/*
 * Three separate passes over polylines: one thins the points within a stroke, one removes strokes
 * that repeat others, and one chooses a sewing order and direction. Each returns new strokes and
 * keeps no state between calls, so a caller can run whichever it needs.
 */
#include "StrokeCleanup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fontgen {

Polyline SimplifyStroke(const Polyline& stroke, double minSegment)
{
    if (stroke.size() < 2)
        return stroke;
    Polyline kept { stroke.front() };
    for (std::size_t i = 1; i + 1 < stroke.size(); ++i) {
        // Measured from the last kept point, not the previous one, so short steps add up. With
        // minSegment 5, points at x = 0, 3, 6 and 9 keep 0, 6 and then 9 as the last point.
        if (Distance(stroke[i], kept.back()) >= minSegment)
            kept.push_back(stroke[i]);
    }
    kept.push_back(stroke.back());
    return kept;
}

namespace {

constexpr double SAMPLE_STEP = 0.5; // source units along a stroke when comparing it

// Every point along the stroke, not only its corners: a stem whose two ends touch the serifs
// of a bowl does not lie within the bowl.
bool LiesWithin(const Polyline& stroke, const Polyline& other, double tolerance)
{
    // A single point has no segment, so the loop below would test nothing and return true.
    if (stroke.size() == 1)
        return DistanceToPolyline(stroke.front(), other) <= tolerance;
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        const Vec a = stroke[i - 1], b = stroke[i];
        // A segment 1.2 long gets ceil(2.4) = 3 steps of 0.4. At least one step keeps the division
        // by steps valid when both points coincide.
        const int steps = std::max(1, int(std::ceil(Distance(a, b) / SAMPLE_STEP)));
        for (int k = 0; k <= steps; ++k) {
            if (DistanceToPolyline(a + (b - a) * (double(k) / steps), other) > tolerance)
                return false;
        }
    }
    return true;
}

} // namespace

std::vector<Polyline> DropDoubledStrokes(const std::vector<Polyline>& strokes, double tolerance)
{
    std::vector<bool> dropped(strokes.size(), false);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        for (std::size_t j = 0; j < strokes.size(); ++j) {
            // Skipping dropped strokes keeps one of two identical ones: the first goes because of
            // the second, which then has nothing left to match.
            if (i != j && !dropped[j] && LiesWithin(strokes[i], strokes[j], tolerance)) {
                dropped[i] = true;
                break;
            }
        }
    }
    std::vector<Polyline> kept;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (!dropped[i])
            kept.push_back(strokes[i]);
    }
    return kept;
}

std::vector<Polyline> OrderStrokes(std::vector<Polyline> strokes, Vec start)
{
    std::vector<Polyline> ordered;
    Vec at = start;
    while (!strokes.empty()) {
        std::size_t best = 0;
        bool reverse = false;
        double nearest = std::numeric_limits<double>::infinity();
        // Every stroke needs at least one point here. The strict comparisons give a tie to the
        // earlier stroke and to its front, so a closed stroke is not reversed.
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            const double toFront = Distance(at, strokes[i].front());
            const double toBack = Distance(at, strokes[i].back());
            if (toFront < nearest) {
                nearest = toFront;
                best = i;
                reverse = false;
            }
            if (toBack < nearest) {
                nearest = toBack;
                best = i;
                reverse = true;
            }
        }
        Polyline next = std::move(strokes[best]);
        strokes.erase(strokes.begin() + std::ptrdiff_t(best));
        if (reverse)
            std::reverse(next.begin(), next.end());
        // Read after the reversal, when back() is where the sewing ends, and before next is moved
        // away.
        at = next.back();
        ordered.push_back(std::move(next));
    }
    return ordered;
}

} // namespace fontgen
