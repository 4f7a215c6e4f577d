#pragma once
// The shapes of the pattern motifs, each one stroke within the square -1..1 (y up), starting
// and ending at its leftmost point where it is closed.

#include "Geometry.h"

#include <span>

namespace fontgen {

using ShapeMaker = Polyline (*)();

// Circle, diamond, square, triangles, polygons, stars, heart, cross, leaf, wave, zigzag,
// scallop, chevron, arrow, flower, spiral, crescent, teardrop, hourglass, half moon.
std::span<const ShapeMaker> MotifShapes();

} // namespace fontgen
