#pragma once
// Angles are whole degrees, clockwise. Every normalisation is a true modulo, so a negative
// angle or difference still lands in 0..359.

#include <cstdint>

constexpr int NormalizeAngle(std::int64_t degrees)
{
    const std::int64_t r = degrees % 360;
    return int(r < 0 ? r + 360 : r);
}

constexpr int HALF_TURN = 180;

// pi as the system writes it in its rotations.
constexpr double ANGLE_PI = 3.141592653589;

constexpr double DegreesToRadians(double degrees) { return degrees * ANGLE_PI / 180.0; }
