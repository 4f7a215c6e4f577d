#pragma once
// Sewing areas of the hoops, by hoop code.

#include "system/types.h"

#include <cstdint>

struct tagHoopGeometry {
    std::int32_t width;
    std::int32_t height;
    // Distances from the hoop centre to each edge, in 0.1 mm.
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

constexpr int HOOP_CODE_COUNT = 46;
constexpr int HOOP_CODE_DEFAULT = 39;
// Read from a design file that carries no hoop code.
constexpr int HOOP_CODE_UNKNOWN = 65535;

extern const tagHoopGeometry HOOP_GEOMETRY[HOOP_CODE_COUNT];

// The row of a hoop code, or null for a code outside 0..45. Every code that comes from
// outside (files, documents, snapshots) is looked up through this.
const tagHoopGeometry* FindHoopGeometry(int hoopCode);

// Whether a rectangle in hoop coordinates (y up) lies inside the hoop's sewing area.
// False for an unknown hoop code.
bool HoopFits(int hoopCode, const RECT& rect);
