#pragma once
// The picture parameters of a svp file's extension block, stored as read and written back.

#include <cstdint>

constexpr int PICTURE_PARAMETERS_SIZE = 52;

struct tagPictureParameters {
    std::int32_t first = 100;
    std::int32_t second = 100;
    std::int32_t nx = 0; // designs across
    std::int32_t ny = 0; // designs down
    std::int32_t unitFlag = -1; // -1 no parameters, 1 sizes in millimetres
    double editWidth = 0.0; // the whole arrangement
    double editHeight = 0.0;
    double singleWidth = 0.0; // one design
    double singleHeight = 0.0;
};
