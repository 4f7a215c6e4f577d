#include "StrokeCleanup.h"

#include <algorithm>
#include <limits>

namespace fontgen {

Polyline SimplifyStroke(const Polyline& stroke, double minSegment)
{
    if (stroke.size() < 2)
        return stroke;
    Polyline kept { stroke.front() };
    for (std::size_t i = 1; i + 1 < stroke.size(); ++i) {
        if (Distance(stroke[i], kept.back()) >= minSegment)
            kept.push_back(stroke[i]);
    }
    kept.push_back(stroke.back());
    return kept;
}

namespace {

bool LiesWithin(const Polyline& stroke, const Polyline& other, double tolerance)
{
    return std::all_of(stroke.begin(), stroke.end(),
        [&](const Vec& p) { return DistanceToPolyline(p, other) <= tolerance; });
}

} // namespace

std::vector<Polyline> DropDoubledStrokes(const std::vector<Polyline>& strokes, double tolerance)
{
    std::vector<bool> dropped(strokes.size(), false);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        for (std::size_t j = 0; j < strokes.size(); ++j) {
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
        at = next.back();
        ordered.push_back(std::move(next));
    }
    return ordered;
}

} // namespace fontgen
