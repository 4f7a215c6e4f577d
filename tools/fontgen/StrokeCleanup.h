#pragma once
// Preparing strokes for sewing: short segments merged, doubled strokes dropped, strokes put in
// sewing order.

#include "Geometry.h"

#include <vector>

namespace fontgen {

// Drops every point nearer than minSegment to the point kept before it; the last point stays,
// so only the last segment may be shorter. A stroke that stays within minSegment of its
// start keeps its first and last point.
Polyline SimplifyStroke(const Polyline& stroke, double minSegment);

// Drops every stroke lying wholly within tolerance of another stroke that is kept: the
// parallel hairlines that draw the stems of the more complex fonts.
std::vector<Polyline> DropDoubledStrokes(const std::vector<Polyline>& strokes, double tolerance);

// The strokes nearest first: from start, each next stroke is the one with an end nearest to
// where the last one ended, turned to begin there.
std::vector<Polyline> OrderStrokes(std::vector<Polyline> strokes, Vec start);

} // namespace fontgen
