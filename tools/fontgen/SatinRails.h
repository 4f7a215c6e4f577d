#pragma once
// The two rails of the satin columns along a stroke.

#include "Geometry.h"

#include <vector>

namespace fontgen {

struct RailPair {
    Vec left; // on the stroke's left-hand side
    Vec right;
};

// One column is a run of rail pairs, one at every point of the stroke; joints are mitred (at
// most two half-widths out). With splitCorners, a corner sharper than 100 degrees ends the
// column with a flat end and starts the next one there. A closed stroke is mitred where it
// closes too. halfWidths holds one value per point.
std::vector<std::vector<RailPair>> SatinColumns(const Polyline& stroke, const std::vector<double>& halfWidths,
    bool splitCorners);

// Whether the stroke ends where it starts.
bool IsClosed(const Polyline& stroke);

} // namespace fontgen
