#pragma once
// cos and -sin of whole degrees 0..360, times 10000 and rounded half away from zero: the
// integer rotation of the extent computation.

#include <cstdint>

constexpr int TRIG_TABLE_SIZE = 361;
constexpr std::int32_t TRIG_ONE = 10000;

extern const std::int32_t g_CosTable[TRIG_TABLE_SIZE];
extern const std::int32_t g_NegSinTable[TRIG_TABLE_SIZE];
